// The files read at fixed paths (settings, language, configuration records, and through the same
// reader the loader templates) are read only when they are regular files.

#include "configurator/files/language_file.h"
#include "configurator/files/record_file.h"
#include "configurator/files/settings_file.h"
#include "configurator/files/text_file.h"
#include "tests/configurator/files/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Reader = std::function<bool(const QString&, QString*)>;

// Each fixed-path reader is wrapped to a bool, so one loop can try every reader on every kind of
// non-regular file.
const struct {
    const char* name;
    Reader read;
} Readers[] = {
    {"settings",
     [](const QString& path, QString* error) {
         return readSettingsFile(path, error).has_value();
     }},
    {"language",
     [](const QString& path, QString* error) {
         return readLanguageFile(path, error).has_value();
     }},
    {"loader template",
     [](const QString& path, QString* error) {
         // The loader templates are read through readTextLines with the same 4096 limit the tests
         // use elsewhere.
         return readTextLines(path, 4096, error).has_value();
     }},
    {"record",
     [](const QString& path, QString* error) {
         return readRecordFile(path, error).has_value();
     }},
};

// A reader stuck on the pipe is let go by a writer that opens and closes it at once.
void releasePipe(const QString& path) {
    // Opening a FIFO for writing lets a reader blocked in its own open go on, and the close then
    // gives it end of file. O_NONBLOCK makes this open fail instead of wait when no reader is
    // there.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}

TEST(FixedPathReads, APipeAFolderOrADeviceIsAFileThatCannotBeRead) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A link to /dev/zero. A reader that followed the link without checking the file type would
    // read a character device that never ends.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("device")));
    for (const auto& reader : Readers) {
        for (const char* name : {"pipe", "folder", "device"}) {
            SCOPED_TRACE(std::string(reader.name) + " from a " + name);
            const QString path = dir.filePath(name);
            QString error;
            // Run on another thread so a read blocked on the pipe can be detected by the
            // five-second wait rather than hang the test.
            auto read = std::async(std::launch::async, [&] { return reader.read(path, &error); });
            const bool blocked =
                read.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
            // Releasing the pipe lets read.get() return, so a blocked reader fails the test
            // instead of hanging it.
            if (blocked)
                releasePipe(path);
            EXPECT_FALSE(blocked) << "the read waited for a writer";
            EXPECT_FALSE(read.get());
            // The error has to name the path it refused as well as give the reason.
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();
        }
    }
}

} // namespace
