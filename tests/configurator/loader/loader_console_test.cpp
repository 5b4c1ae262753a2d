/*
 * Tests the loader console, a window that runs a loader program and shows its command line, its
 * output and a closing verdict. Each fixture test writes a shell script into a temporary folder
 * with loader(), starts it through /bin/sh with console.start, waits with waitForFinished and
 * compares console.text(). The fixture's RecordingUiHost, installed by ScopedUiHost for the
 * fixture's life, records message boxes, so a refused second start is checked without a dialog.
 * Further tests check that each way of closing stops the programs the script started, and how
 * CentredInside and the console's own placement keep it over its owner and inside the screen.
 */
#include "configurator/loader/loader_console.h"
#include "tests/configurator/files/qt_print.h"
#include "tests/support/recording_ui_host.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace {

class LoaderConsoleTest : public ::testing::Test {
protected:
    // A stand-in loader: a shell script with the given body.
    QString loader(const char* body) {
        // Every call writes the same file name, so a test that calls loader twice replaces the
        // earlier script; Truncate cuts off any longer earlier body.
        const QString path = dir.filePath("loader.sh");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QFile closes when script goes out of scope at return, so the bytes are on disk before
        // the shell opens the path.
        script.write(body);
        return path;
    }

    // Members are built in declaration order and destroyed in reverse, so the console goes first,
    // while the UI host is still installed, and the temporary folder is removed only after that.
    QTemporaryDir dir;
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
    LoaderConsole console;
};

// Standard output and standard error land in one text in the order they arrive, after a first line
// of "$ " plus the command and its arguments; exit 3 becomes the failure line with that status.
TEST_F(LoaderConsoleTest, UserSeesTheLoadersOutputAndItsFailure) {
    const QString script = loader("echo 'Waiting for Teensy device...'\n"
                                  "echo 'avrdude: ser_open(): cannot open port' >&2\n"
                                  "exit 3\n");
    ASSERT_TRUE(console.start("/bin/sh", {script}, dir.path()));
    // The window is shown at start, before the script has ended.
    EXPECT_TRUE(console.isVisible());
    ASSERT_TRUE(console.waitForFinished(10000));
    EXPECT_EQ(console.text(), "$ /bin/sh " + script + "\n" +
                                  "Waiting for Teensy device...\n"
                                  "avrdude: ser_open(): cannot open port\n"
                                  "The loader failed with exit status 3.\n");
    EXPECT_FALSE(console.running());
}

// cat copies standard input until its end, and wc -c then counts what is left; the loader
// finishing at all, with 0 bytes counted, shows its input is at an end from the start instead of
// held open.
TEST_F(LoaderConsoleTest, LoaderReadingStandardInputEndsAtOnce) {
    const QString script = loader("cat\necho \"read $(wc -c) more bytes\"\n");
    ASSERT_TRUE(console.start("/bin/sh", {script}, dir.path()));
    ASSERT_TRUE(console.waitForFinished(10000)) << "the loader waits for input";
    EXPECT_TRUE(console.text().contains("read 0 more bytes\nThe loader finished successfully.\n"))
        << console.text().toStdString();
}

TEST_F(LoaderConsoleTest, MissingProgramIsReportedInTheWindow) {
    // start reports true even for a program that does not exist; the failure only appears as a
    // line in the window.
    ASSERT_TRUE(console.start(dir.filePath("no-such-loader"), {}, dir.path()));
    console.waitForFinished(10000);
    EXPECT_TRUE(console.text().contains("The loader could not be started: "))
        << console.text().toStdString();
    EXPECT_FALSE(console.running());
}

// sleep 30 keeps the first loader running, so the second start must be refused with one message
// box and leave the text at the first command line only.
TEST_F(LoaderConsoleTest, SecondStartWhileRunningStartsNothing) {
    const QString script = loader("sleep 30\n");
    ASSERT_TRUE(console.start("/bin/sh", {script}, dir.path()));
    EXPECT_FALSE(console.start("/bin/sh", {script}, dir.path()));
    EXPECT_EQ(host.log,
              QStringList{"messageBox: Firmware loader | The firmware loader is still running."});
    EXPECT_EQ(console.text(), "$ /bin/sh " + script + "\n");
}

// A program's /proc entry is gone, or it waits only to be reaped by whoever adopted it.
bool Stopped(qint64 pid) {
    // Polls up to 100 times, 50 ms apart, so a program gets about five seconds to end.
    for (int tries = 0; tries < 100; ++tries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // The state letter follows the command name, which /proc writes in parentheses, so ") Z "
        // matches a zombie; a file that cannot be opened means the process is gone.
        if (!stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ")) {
            return true;
        }
        ::usleep(50000);
    }
    return false;
}

// The script's own programs stop with it, whichever way its console goes: a loader waiting for
// its board is not left behind to flash one plugged in later.
TEST_F(LoaderConsoleTest, ClosingStopsTheLoaderAndTheProgramsItsScriptStarted) {
    // The shell starts sleep in the background, writes its process id from $! to waiting.pid and
    // waits for it, so the shell keeps running; stopping only the shell would leave the sleep
    // behind, which Stopped would then catch.
    const QString script = loader("sleep 300 &\necho $! > waiting.pid\nwait\n");
    const struct {
        const char* name;
        void (*end)(std::unique_ptr<LoaderConsole>&);
    } ways[] = {
        {"window manager's close",
         [](auto& closing) {
             // Closes through the console's QWindow, the way a window manager's close button
             // reaches it.
             closing->windowHandle()->close();
         }},
        {"close()",
         [](auto& closing) {
             closing->close();
         }},
        {"program ends",
         [](auto& closing) {
             // Destroys the console, leaving closing empty, so the checks after Stopped are
             // skipped for this way.
             closing.reset();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Removes the previous way's file so the wait below sees this run's process id and not the
        // last one.
        QFile::remove(dir.filePath("waiting.pid"));
        auto closing = std::make_unique<LoaderConsole>();
        ASSERT_TRUE(closing->start("/bin/sh", {script}, dir.path()));
        QFile pid(dir.filePath("waiting.pid"));
        // waitForFinished(50) serves as a 50 ms pause while the script runs; after 100 tries,
        // about five seconds, the open below fails the test.
        for (int tries = 0; tries < 100 && pid.size() == 0; ++tries) {
            closing->waitForFinished(50);
        }
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        const qint64 waiting = pid.readAll().trimmed().toLongLong();
        ASSERT_GT(waiting, 0);
        // Signal 0 sends nothing; kill returning 0 only proves the process exists.
        ASSERT_EQ(::kill(static_cast<pid_t>(waiting), 0), 0) << "the program is running";

        way.end(closing);

        EXPECT_TRUE(Stopped(waiting));
        if (closing) {
            EXPECT_FALSE(closing->isVisible());
            // A loader stopped by the close ends with the "stopped abnormally" line instead of an
            // exit status.
            EXPECT_TRUE(closing->waitForFinished(10000)) << "the loader is stopped";
            EXPECT_TRUE(closing->text().endsWith("The loader stopped abnormally.\n"))
                << closing->text().toStdString();
        }
    }
}

// A program the script left running after the loader ended still belongs to the console.
TEST_F(LoaderConsoleTest, ClosingAfterTheLoaderEndedStopsWhatItLeftRunning) {
    // The script exits right after starting the background sleep, so the loader has finished while
    // the sleep is still running; close() must still reach it.
    const QString script = loader("sleep 300 &\necho $! > left.pid\n");
    ASSERT_TRUE(console.start("/bin/sh", {script}, dir.path()));
    ASSERT_TRUE(console.waitForFinished(10000));
    QFile pid(dir.filePath("left.pid"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 left = pid.readAll().trimmed().toLongLong();
    ASSERT_EQ(::kill(static_cast<pid_t>(left), 0), 0) << "the program is running";
    console.close();
    EXPECT_TRUE(Stopped(left));
}

TEST(LoaderConsolePlace, CentredOnTheGivenPointAndInsideTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        const char* name;
        QSize size;
        QPoint centre;
        QRect screen;
        QRect place;
    } cases[] = {
        // QRect's centre of an even width or height lies half a pixel left of or above the middle.
        {"room all around", {700, 400}, {960, 540}, screen, {611, 341, 700, 400}},
        {"centre near the bottom right", {700, 400}, {1800, 1000}, screen, {1220, 680, 700, 400}},
        {"centre near the top left", {700, 400}, {100, 50}, screen, {0, 0, 700, 400}},
        {"centre off the screen", {700, 400}, {-500, 3000}, screen, {0, 680, 700, 400}},
        {"second screen", {700, 400}, {2000, 100}, {1920, 0, 1280, 1024}, {1920, 0, 700, 400}},
        {"larger than the screen", {2000, 1200}, {960, 540}, screen, {0, 0, 2000, 1200}},
    };
    for (const auto& c : cases) {
        // QRect's centre of a width of 700 lies 349 pixels right of its left edge, and of a height
        // of 400 lies 199 below its top. Centred at (960, 540) that gives (611, 341). At (1800,
        // 1000) the left would be 1451, but 1451 + 700 passes 1920, so the rectangle moves to
        // 1220; 801 + 400 passes 1080, so it moves to 680. A rectangle larger than the screen
        // starts at the screen's top left.
        EXPECT_EQ(CentredInside(c.size, c.centre, c.screen), c.place) << c.name;
    }
}

// The console opens over the centre of the window that owns it, inside the screen, also when
// that window stands partly off the screen.
TEST_F(LoaderConsoleTest, OpensOverItsWindowsCentreInsideTheScreen) {
    QWidget owner;
    // availableGeometry leaves out the room that desktop panels take, so that is the area the
    // console must stay in.
    const QRect area = owner.screen()->availableGeometry();
    // middle is half the area's size, centred in it, so a console centred on it has room on every
    // side.
    QRect middle(QPoint(0, 0), area.size() / 2);
    middle.moveCenter(area.center());
    const struct {
        const char* name;
        QRect ownerPlace;
        bool atTheBottomRight; // the console meets the screen's bottom and right edges
    } cases[] = {
        {"owner in the middle", middle, false},
        {"owner partly off at the bottom right",
         QRect(area.bottomRight() - QPoint(100, 80), QSize(400, 300)), true},
    };
    for (const auto& c : cases) {
        owner.setGeometry(c.ownerPlace);
        owner.show();
        // Built with owner as its parent, which is the window the console centres on.
        LoaderConsole opened(&owner);
        // /bin/true ends at once; only the window's placement matters here.
        ASSERT_TRUE(opened.start("/bin/true", {}, dir.path())) << c.name;
        ASSERT_TRUE(opened.waitForFinished(10000)) << c.name;
        // frameGeometry includes the window frame, so the check covers the whole window the user
        // sees and not just its contents.
        const QRect place = opened.frameGeometry();
        EXPECT_TRUE(area.contains(place)) << c.name;
        if (c.atTheBottomRight) {
            EXPECT_EQ(place.bottomRight(), area.bottomRight()) << c.name;
        } else {
            EXPECT_EQ(place.center(), owner.frameGeometry().center()) << c.name;
        }
    }
}

} // namespace
