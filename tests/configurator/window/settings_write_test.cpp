// The settings file in a program folder that cannot take it: the start and the close say so in
// a message box, and the old file keeps its bytes.

#include "tests/configurator/window/window_fixture.h"
#include "tests/support/small_tmpfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray OldSettings("English\nNoDebug\nCOM3\nfw.hex\n2\n1155\n22352\n");

class SettingsWriteTest : public WindowTest {
protected:
    // The message boxes that name the settings file and give the reason.
    int SettingsBoxes(const QString& path, const char* reason) {
        int count = 0;
        for (const QString& box : host.entries("messageBox:"))
            count += box.contains(path + "'") && box.contains(reason);
        return count;
    }
};

// The settings at start need no write (they hold what was read), yet a folder that could not
// take them is reported then, not only at the close.
TEST_F(SettingsWriteTest, StartAndCloseReportSettingsThatCannotBeWritten) {
    for (const Unwritable& condition : UnwritableKinds) {
        SCOPED_TRACE(condition.name);
        host.log.clear();
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        ASSERT_TRUE(PutFileBytes(fs.filePath("English.lng"), "Configuration\n"));
        const QString settings = fs.filePath("Brantuse.ini");
        ASSERT_TRUE(PutFileBytes(settings, OldSettings));
        ASSERT_TRUE(fs.makeUnwritable(condition));
        auto window = std::make_unique<TMForm>(fs.path());
        EXPECT_EQ(SettingsBoxes(settings, condition.reason), 1) << "at start";
        window->findChild<QCheckBox*>("DebugView")->setChecked(true);
        window->show();
        ASSERT_TRUE(window->close());
        EXPECT_EQ(SettingsBoxes(settings, condition.reason), 2) << "at the close";
        EXPECT_EQ(FileBytes(settings), OldSettings);
        window.reset();
    }
}

// Lets a reader stuck on a pipe go, by opening and closing its other end, when the start has not
// ended within a few seconds.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& pipe)
        : thread_([this, name = QFile::encodeName(pipe)] {
              std::unique_lock lock(mutex_);
              if (ended_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; }))
                  return;
              released_ = true;
              const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          }) {}
    // True when the watchdog had to let the reader go.
    bool stop() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
        return released_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;
};

// Something other than a regular file at the settings path is a settings file that cannot be
// read: the start goes on at once with no settings.
TEST_F(SettingsWriteTest, APipeAFolderOrADeviceForSettingsDoesNotHoldTheStart) {
    const QString settings = folder.filePath("Brantuse.ini");
    ASSERT_TRUE(PutFileBytes(folder.filePath("English.lng"), "Configuration\n"));
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"pipe",
         [&] {
             return ::mkfifo(QFile::encodeName(settings).constData(), 0644) == 0;
         }},
        {"folder",
         [&] {
             return QDir(folder.path()).mkdir("Brantuse.ini");
         }},
        {"device",
         [&] {
             return QFile::link("/dev/zero", settings);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        PipeWatchdog watchdog(settings);
        Open();
        EXPECT_FALSE(watchdog.stop()) << "the start waited for a writer";
        EXPECT_EQ(Find<QComboBox>("Translate")->currentIndex(), -1);
        EXPECT_EQ(form->State().FilterVid, 0);
        form.reset();
        QFile::remove(settings);
        QDir(folder.path()).rmdir("Brantuse.ini");
    }
}

} // namespace
