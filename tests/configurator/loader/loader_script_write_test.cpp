// The loader script written on a file system that is full or read-only: the failure is shown in
// a message box, the old script keeps its bytes and no loader starts.

#include "configurator/loader/firmware_loader.h"
#include "configurator/loader/loader_console.h"
#include "tests/support/recording_ui_host.h"
#include "tests/support/small_tmpfs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The same loader kind goes to loaderFolder, loaderTemplatePath and the request, so all three name
// the same folder.
constexpr int Arduino = 2;
// Fifty copies of a 16-byte line make 800 bytes, so a write that cut the file short or replaced
// part of it fails the comparison below.
const QByteArray OldScript = QByteArray("echo old script\n").repeated(50);

TEST(LoaderScriptWrite, AFailedWriteKeepsTheOldScriptAndStartsNothing) {
    for (const Unwritable& condition : UnwritableKinds) {
        SCOPED_TRACE(condition.name);
        RecordingUiHost host;
        ScopedUiHost scopedHost(host);
        SmallTmpfs fs;
        // The small file system must be usable before any file is put on it.
        REQUIRE_SMALL_TMPFS(fs);
        const QString folder = loaderFolder(fs.path(), Arduino);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            PutFileBytes(loaderTemplatePath(fs.path(), Arduino, QString()), "echo $FILE$\n"));
        ASSERT_TRUE(PutFileBytes(fs.filePath("joy.hex"), ":00000001FF\n"));
        const QString script = folder + "Plexivane_temp.cmd";
        ASSERT_TRUE(PutFileBytes(script, OldScript));
        // The file system is made unwritable only after the template, hex file and old script are
        // in place, so only rewriting the script meets the condition.
        ASSERT_TRUE(fs.makeUnwritable(condition));
        LoaderConsole console;
        const FirmwareLoaderRequest request{
            fs.path(), Arduino, "-", "atmega32u4", fs.filePath("joy.hex"), "/dev/ttyACM0"};
        // The request's hex file and port exist as given; only the script write can fail here.
        EXPECT_FALSE(startFirmwareLoader(request, console));
        EXPECT_FALSE(console.isVisible());
        EXPECT_EQ(FileBytes(script), OldScript);
        const QStringList boxes = host.entries("messageBox:");
        // Exactly one message box is expected, and it must name both the script's path and the
        // condition's reason.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(script)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(condition.reason)) << boxes[0].toStdString();
    }
}

} // namespace
