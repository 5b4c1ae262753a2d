// The loader script written on a file system that is full or read-only: the failure is shown in
// a message box, the old script keeps its bytes and no loader starts.

#include "configurator/loader/firmware_loader.h"
#include "configurator/loader/loader_console.h"
#include "tests/support/recording_ui_host.h"
#include "tests/support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr int Arduino = 2;
const QByteArray OldScript = QByteArray("echo old script\n").repeated(50);

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(LoaderScriptWrite, AFailedWriteKeepsTheOldScriptAndStartsNothing) {
    const struct {
        const char* name;
        bool readOnly;
        const char* reason;
    } conditions[] = {
        {"full", false, "No space left on device"},
        {"read-only", true, "Read-only file system"},
    };
    for (const auto& condition : conditions) {
        SCOPED_TRACE(condition.name);
        RecordingUiHost host;
        ScopedUiHost scopedHost(host);
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        const QString folder = loaderFolder(fs.path(), Arduino);
        ASSERT_TRUE(QDir().mkpath(folder));
        Put(loaderTemplatePath(fs.path(), Arduino, QString()), "echo $FILE$\n");
        Put(fs.filePath("joy.hex"), ":00000001FF\n");
        const QString script = folder + "Plexivane_temp.cmd";
        Put(script, OldScript);
        ASSERT_TRUE(condition.readOnly ? fs.remountReadOnly() : fs.fill());
        LoaderConsole console;
        const FirmwareLoaderRequest request{
            fs.path(), Arduino, "-", "atmega32u4", fs.filePath("joy.hex"), "/dev/ttyACM0"};
        EXPECT_FALSE(startFirmwareLoader(request, console));
        EXPECT_FALSE(console.isVisible());
        EXPECT_EQ(Contents(script), OldScript);
        const QStringList boxes = host.entries("messageBox:");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(script)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(condition.reason)) << boxes[0].toStdString();
    }
}

} // namespace
