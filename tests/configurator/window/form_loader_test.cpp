/*
 * Tests for the main form's firmware page, about box, status lamps, registry clearing and tool
 * buttons, run through the WiringTest fixture under the LoaderTest name. Each test calls Open() to
 * build the form, looks up controls by object name with Find, and then acts by clicking a button,
 * sending mouse events or calling a handler directly. It then checks the files written, the loader
 * console's text, or the lines in host.log, where dialogs, message boxes and shell opens are
 * recorded. host.log is cleared just before the action so that only the entries it causes are
 * compared. host.fileAnswers and host.shellResult set in advance what a file request or a shell
 * open returns.
 */
#include "components/edit/file_name_edit.h"
#include "components/image/image.h"
#include "configurator/files/text_file.h"
#include "configurator/loader/loader_console.h"
#include "configurator/loader/loader_script.h"
#include "configurator/loader/serial_ports.h"
#include "configurator/loader/tool_launchers.h"
#include "pictures/gif/gif_image.h"
#include "platform/win32/registry.h"
#include "tests/configurator/window/wiring_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

using LoaderTest = WiringTest;

// A stand-in loader that prints what it was given, then fails as a loader without its board does.
TEST_F(LoaderTest, StartFirmwareRunsTheScriptAndShowsItsOutputAndFailure) {
    // The form looks for the loader template in this folder; the test later expects command_file
    // to name arduino.cmd inside it.
    const QString loaderFolder = Path("Plexivane_arduino") + "/";
    ASSERT_TRUE(QDir().mkpath(loaderFolder));
    QString error;
    // The placeholders $file$, $CHIP$, $PORT$ and $PATH$ are filled in by the form. The expected
    // temp script keeps only the first two lines, so the third line must not reach it.
    ASSERT_TRUE(writeTextLines(loaderFolder + "arduino.cmd",
                               {"echo flashing $file$ into $CHIP$ on $PORT$ >&2",
                                "cd $PATH$ && exit 4", "not part of the script"},
                               &error));
    Open();
    // Index 2 is the loader whose template is arduino.cmd, as the command_file check below shows.
    Find<QComboBox>("select_bootloader")->setCurrentIndex(2);
    Find<QComboBox>("joy_hardware_mcu")->setCurrentText("atmega32u4");
    // The file field quotes a name holding a blank; the loader gets the name itself.
    const QString firmware = Path("my joy.hex");
    ASSERT_TRUE(writeTextLines(firmware, {":00000001FF"}, &error));
    Find<QLineEdit>("FileFirm")->setText("\"" + firmware + "\"");
    Find<QLineEdit>("com_port")->setText("/dev/ttyACM0");
    // Cleared after setup so that the final check sees only what the click logged.
    host.log.clear();

    Click("btnStartFirmware");

    EXPECT_EQ(Find<QLineEdit>("command_file")->text(), loaderFolder + "arduino.cmd");
    // Traced: $file$ becomes shellWord(firmware), quoted for the shell because "my joy.hex" has a
    // blank. $CHIP$ becomes atmega32u4 and $PORT$ becomes /dev/ttyACM0. $PATH$ becomes the loader
    // folder with its trailing slash.
    EXPECT_EQ(ReadLines("Plexivane_arduino/Plexivane_temp.cmd"),
              QStringList(
                  {"echo flashing " + shellWord(firmware) + " into atmega32u4 on /dev/ttyACM0 >&2",
                   "cd " + shellWord(loaderFolder) + " && exit 4"}));
    auto* console = form->Console();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    // Waits up to 10 s for the script to end before its text is read.
    ASSERT_TRUE(console->waitForFinished(10000));
    // The echo went to stderr but still shows in the console. The name appears without quotes
    // because the shell removed them. Exit status 4 adds the failure line.
    EXPECT_TRUE(console->text().endsWith("flashing " + firmware +
                                         " into atmega32u4 on /dev/ttyACM0\n"
                                         "The loader failed with exit status 4.\n"))
        << console->text().toStdString();
    // The failure is reported only in the console, never through a message box.
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join('\n').toStdString();
}

// The console is a window of its own: closing the main window leaves the loader flashing in it,
// and the program ends when the console, the last window, is closed, which stops the loader.
TEST_F(LoaderTest, ClosingTheMainWindowLeavesTheLoaderRunningInItsConsole) {
    const QString loaderFolder = Path("Plexivane_teensy2") + "/";
    ASSERT_TRUE(QDir().mkpath(loaderFolder));
    QString error;
    // The sleep keeps the loader running well past the test's timers, so it is still running when
    // the main window closes.
    ASSERT_TRUE(writeTextLines(loaderFolder + "teensy2.cmd",
                               {"echo Waiting for Teensy device...", "sleep 300"}, &error));
    ASSERT_TRUE(writeTextLines(Path("joy.hex"), {":00000001FF"}, &error));
    Open();
    // Index 3 is the loader whose template is teensy2.cmd.
    Find<QComboBox>("select_bootloader")->setCurrentIndex(3);
    Find<QLineEdit>("FileFirm")->setText(Path("joy.hex"));
    // Shown so that close() is a real window close and the console is a second visible window.
    form->show();
    Click("btnStartFirmware");
    LoaderConsole* console = form->Console();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->running());

    bool consoleOutlivedTheWindow = false;
    // These timers fire only once exec() starts the event loop. At 0 ms the main window closes; at
    // 100 ms the state is sampled and then the console is closed.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer::singleShot(100, console, [&] {
        consoleOutlivedTheWindow = !form->isVisible() && console->isVisible() && console->running();
        console->close();
    });
    QTimer programDidNotEnd;
    programDidNotEnd.setSingleShot(true);
    // Safety net: if closing the console does not end the program within 10 s, exec() returns 2
    // and the check below fails instead of hanging.
    QObject::connect(&programDidNotEnd, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    programDidNotEnd.start(10000);
    // Exit code 0 means that closing the last window, the console, quit the application.
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(consoleOutlivedTheWindow);
    // Closing the console stopped the loader, so its process can be waited on here.
    EXPECT_TRUE(console->waitForFinished(10000));
    EXPECT_TRUE(console->text().contains("Waiting for Teensy device...\n"))
        << console->text().toStdString();
}

TEST_F(LoaderTest, StartFirmwareWithoutAFileOrTemplateStartsNothing) {
    Open();
    auto* file = Find<TWkFilenameEdit>("FileFirm");
    ASSERT_NE(file, nullptr);
    // The field starts with its design value "-", which the form treats as no file.
    EXPECT_EQ(file->text(), "-");
    EXPECT_EQ(file->Filter(), "Hex|*.hex");
    const QString firmware = Path("joy.hex");
    QString error;
    ASSERT_TRUE(writeTextLines(firmware, {":00000001FF"}, &error));
    // Each case pairs a file field text with a fragment that the single message box must contain.
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {"-", "No firmware file is chosen"},
        {"", "No firmware file is chosen"},
        {Path("none.hex"), "The firmware file \"" + Path("none.hex") + "\" does not exist"},
        {firmware, "'-'"}};
    for (const auto& c : cases) {
        file->setText(c.file);
        host.log.clear();
        Click("btnStartFirmware");
        // In every case no template is taken and no console run starts.
        EXPECT_EQ(Find<QLineEdit>("command_file")->text(), "-");
        ASSERT_EQ(host.log.size(), 1) << host.log.join('\n').toStdString();
        EXPECT_TRUE(host.log[0].startsWith("messageBox: ")) << host.log[0].toStdString();
        EXPECT_TRUE(host.log[0].contains(c.message)) << host.log[0].toStdString();
    }
    const auto* console = form->Console();
    // The console either was never created or was never shown.
    EXPECT_TRUE(!console || !console->isVisible());
}

TEST_F(LoaderTest, FirmwareFileButtonBrowsesForHexFiles) {
    Open();
    // Queued answer for the next file request; the name has a blank so that quoting shows.
    host.fileAnswers.push_back(Path("my fw.hex"));
    Find<TWkFilenameEdit>("FileFirm")->DoClick();
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].filter, "Hex|*.hex");
    // The browse dialog starts from the field's current text.
    EXPECT_EQ(host.fileRequests[0].fileName, "-");
    // The chosen name contains a blank, so the field stores it in quotes.
    EXPECT_EQ(Find<QLineEdit>("FileFirm")->text(), "\"" + Path("my fw.hex") + "\"");
}

TEST_F(LoaderTest, GetPortsShowsTheMachinesPortList) {
    Open();
    auto* port = Find<QLineEdit>("com_port");
    port->setText("stale");
    // The click replaces whatever the field held with the machine's port list.
    Click("BtnGetCPorts");
    EXPECT_EQ(port->text(), GetComPortList());
}

TEST_F(LoaderTest, ClearRegistryReportsEveryKeyOfTheUnselectedController) {
    const QString oem = "CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\Joystick\\"
                        "OEM\\VID_&PID_";
    const QString input = "System\\CurrentControlSet\\Control\\MediaProperties\\PrivateProperties\\"
                          "DirectInput\\VID_&PID_";
    // The registry is kept under the test folder; the form's click finds the key created here, as
    // the OK line shows.
    Registry registry(folder.path());
    registry.setRootKey(RegistryRoot::LocalMachine);
    // A subkey is created so the key to remove is not empty; keyExists below checks that its
    // removal took the subkey too.
    ASSERT_TRUE(registry.createKey("SYSTEM\\" + oem + "\\Calibration"));
    Open();
    host.log.clear();

    Click("clear_reg");

    // Three attempts in this order: the current user's two keys, which do not exist and report
    // ERROR, then the local machine key, which exists and reports OK.
    EXPECT_EQ(host.log, QStringList({"showMessage: ERROR [HKEY_CURRENT_USER][System\\" + oem + "]",
                                     "showMessage: ERROR [HKEY_CURRENT_USER][" + input + "]",
                                     "showMessage: OK [HKEY_LOCAL_MACHINE][SYSTEM\\" + oem + "]"}));
    EXPECT_FALSE(registry.keyExists("SYSTEM\\" + oem));
}

TEST_F(LoaderTest, AboutBoxOpensModallyFromEachOfItsControls) {
    TMForm& window = Open();
    const struct {
        const char* picture;
        void (TMForm::*handler)(QObject*);
    } pictures[] = {{"img_red", &TMForm::img_redClick}, {"img_grn", &TMForm::img_grnClick}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.picture);
        auto* image = Find<TWkImage>(picture.picture);
        ASSERT_NE(image, nullptr);
        host.log.clear();
        // A click needs a press followed by a release. The release carries no pressed buttons
        // because the left button has just been let go.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(image, &event);
        }
        // Press and release together open the about dialog exactly once.
        EXPECT_EQ(host.log, QStringList({"dialog: Tavro2"}));
        ASSERT_TRUE(image->OnClick);
        host.log.clear();
        (window.*picture.handler)(image);
        EXPECT_EQ(host.log, QStringList({"dialog: Tavro2"}));
    }
    host.log.clear();
    Click("btn_about");
    EXPECT_EQ(host.log, QStringList({"dialog: Tavro2"}));
}

TEST_F(LoaderTest, TheStatusPicturesAreImagesOfTheGeneratedLamps) {
    Open();
    const struct {
        const char* name;
        bool red;
    } pictures[] = {{"img_red", true}, {"img_grn", false}};
    for (const auto& picture : pictures) {
        auto* image = Find<TWkImage>(picture.name);
        ASSERT_NE(image, nullptr) << picture.name;
        // The image must display a GIF graphic rather than some other picture type.
        const auto* gif = dynamic_cast<const TWkGIFImage*>(image->Displayed().Graphic());
        ASSERT_NE(gif, nullptr) << picture.name;
        EXPECT_EQ(gif->Width(), 113);
        EXPECT_TRUE(gif->Transparent());
        // (56, 80) lies in the middle column of the 113-pixel-wide lamp. The red lamp must be
        // redder than it is green there, and the green lamp the reverse.
        const QRgb middle = image->grab().toImage().pixel(56, 80);
        EXPECT_EQ(qRed(middle) > qGreen(middle), picture.red) << picture.name;
        // The lamp's corners are see-through: the group must paint its background under them.
        EXPECT_FALSE(image->testAttribute(Qt::WA_OpaquePaintEvent)) << picture.name;
    }
    auto* red = Find<TWkImage>("img_red");
    QWidget* group = red->parentWidget();
    // The group is grabbed over the lamp's rectangle with and without the lamp. Corner pixel (1,
    // 1) must match, which shows that the group's background shows through the transparent corner.
    const QImage withLamp = group->grab(red->geometry()).toImage();
    red->hide();
    const QImage withoutLamp = group->grab(red->geometry()).toImage();
    EXPECT_EQ(withLamp.pixel(1, 1), withoutLamp.pixel(1, 1));
}

// Each tool button runs its own handler, which opens its program when the tools folder holds it
// and does nothing at all when it does not.
TEST_F(LoaderTest, ToolButtonsOpenTheirProgramsFromTheToolsFolder) {
    const struct {
        const char* button;
        void (TMForm::*handler)();
        const char* program;
    } tools[] = {
        {"Direct_Input_Viewer", &TMForm::Direct_Input_ViewerClick, "DIView.exe"},
        {"USBDeview", &TMForm::USBDeviewClick, "USBDeview.exe"},
        {"DAZ_Button_Tester", &TMForm::DAZ_Button_TesterClick, "DAZ_BtnTester.exe"},
        {"DAZ_Joystick_Tester", &TMForm::DAZ_Joystick_TesterClick, "DAZ_JoyTester.exe"},
    };
    TMForm& window = Open();
    host.shellResult = false; // a tool that fails to start shows nothing either
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.button);
        host.log.clear();
        // The click and the direct handler call each run once. Without the program file neither of
        // them logs anything.
        Click(tool.button);
        (window.*tool.handler)();
        EXPECT_TRUE(host.log.isEmpty()) << host.log.join('\n').toStdString();

        ASSERT_TRUE(QDir().mkpath(Path("tools")));
        // An empty file is enough, because only its presence in the tools folder is checked.
        QFile program(Path("tools/") + tool.program);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        // The shell open is logged as the path followed by empty parameter and directory fields.
        const QString opened = "shellOpen: " + Path("tools/") + tool.program + " |  | ";
        Click(tool.button);
        (window.*tool.handler)();
        // Two identical entries are expected: one from the click and one from the direct call.
        EXPECT_EQ(host.log, QStringList({opened, opened}));
        // Removed so the tools folder is left as it was found before the next tool is tried.
        ASSERT_TRUE(program.remove());
    }
}

// The panels are looked up on the search path; the donation page always opens.
TEST_F(LoaderTest, PanelAndDonationButtonsRunTheirHandlers) {
    TMForm& window = Open();
    const struct {
        const char* button;
        void (TMForm::*handler)();
    } buttons[] = {
        {"btn_devmgmt", &TMForm::btn_devmgmtClick},
        {"Windows_Joysticks", &TMForm::Windows_JoysticksClick},
        {"BtnDonate", &TMForm::BtnDonateClick},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.button);
        host.log.clear();
        Click(button.button);
        // Whether a panel is found depends on the search path, so the click's log is taken as the
        // reference for the direct call.
        const QStringList clicked = host.log;
        host.log.clear();
        (window.*button.handler)();
        EXPECT_EQ(host.log, clicked);
    }
    host.log.clear();
    Click("BtnDonate");
    // The donation button opens the page address with empty parameter and directory fields.
    EXPECT_EQ(host.log, QStringList({"shellOpen: " + donationPageAddress() + " |  | "}));
}

} // namespace
