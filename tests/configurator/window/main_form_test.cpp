/*
 * Tests for the main window TMForm through the WindowTest fixture. The settings file Brantuse.ini
 * is read line by line at start and written back on close: language, debug word, port, firmware
 * file, loader index, vendor id and product id. The tests also check start-up state and timers,
 * screen fitting, tab order, page order, caption placement and colour box widths, as well as the
 * control arrays that map numbered slots to named controls. Tests that loop over cases call
 * form.reset() after each one, so that the next Open() builds a fresh window that reads the files
 * just written. Small helpers create, write and read text files in the test folder.
 */
#include "components/combo/color_combo_box.h"
#include "configurator/window/screen_fit.h"
#include "tests/configurator/window/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

namespace {

// Creates an empty file. Only the file's existence matters to the form, for example for language
// files. An ASSERT failure here ends this helper only, not the calling test.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void WriteLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Joins the lines with '\n' and ends with a line break, so ReadLines gives back the same list.
    file.write(lines.join('\n').toUtf8() + '\n');
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // A final line break leaves an empty last item, which is dropped. "a\nb\n" gives {a, b}, and
    // an empty file gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // after the last line break
    }
    return lines;
}

// One settings file's lines together with the language, debug state and id filters the window
// should show after reading them.
struct SettingsCase {
    const char* name;
    QStringList lines;
    const char* language;
    bool debug;
    std::uint16_t vid;
    std::uint16_t pid;
};

TEST_F(WindowTest, StartAppliesTheSettingsFile) {
    Touch(folder.filePath("English.lng"));
    Touch(folder.filePath("Russian.lng"));
    // Line order: language, debug word, port, firmware file, loader index, vendor id, product id.
    const SettingsCase cases[] = {
        {"all lines",
         {"Russian", "Debug", "COM3", "fw.hex", "2", "1240", "4660"},
         "Russian",
         true,
         1240,
         4660},
        {"debug in lower case", {"English", "debug", "", "", "", "1", "2"}, "English", false, 1, 2},
        {"short file", {"English"}, "English", false, 0, 0},
        {"unknown language, bad ids",
         {"Klingon", "Debug", "", "", "", "x", "70000"},
         "",
         true,
         0,
         0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLines(folder.filePath("Brantuse.ini"), c.lines);
        TMForm& window = Open();
        EXPECT_EQ(Find<QComboBox>("Translate")->currentText().toStdString(), c.language);
        EXPECT_EQ(Find<QCheckBox>("DebugView")->isChecked(), c.debug);
        EXPECT_EQ(Find<QLineEdit>("DebugText")->isHidden(), !c.debug);
        EXPECT_EQ(window.State().FilterVid, c.vid);
        EXPECT_EQ(window.State().FilterPid, c.pid);
        EXPECT_TRUE(window.TmrGetRawData().isActive());
        // Destroys the window so the next case's Open() reads the new file.
        form.reset();
    }
}

TEST_F(WindowTest, CloseWritesTheSettingsFile) {
    Touch(folder.filePath("English.lng"));
    WriteLines(folder.filePath("Brantuse.ini"),
               {"English", "NoDebug", "COM7", "old.hex", "3", "1240", "4660"});
    TMForm& window = Open();
    Find<QLineEdit>("com_port")->setText("COM9");
    Find<QCheckBox>("DebugView")->setChecked(true);
    window.show();
    // close() must succeed, and it writes the settings while doing so.
    ASSERT_TRUE(window.close());
    EXPECT_EQ(ReadLines(folder.filePath("Brantuse.ini")),
              (QStringList{"English", "Debug", "COM9", "old.hex", "3", "1240", "4660"}))
        << "what the firmware page showed from the settings is written back";
}

TEST_F(WindowTest, StartShowsTheFirmwarePageSettings) {
    const struct {
        const char* name;
        QStringList lines;
        const char* port;
        const char* file;
        int loader;
    } cases[] = {
        {"all three",
         {"", "", "/dev/ttyACM0", "/home/u/fw 2.hex", "2"},
         "/dev/ttyACM0",
         "/home/u/fw 2.hex",
         2},
        {"empty lines keep the design values", {"", "", "", "", ""}, "COM1", "-", 0},
        {"a loader that is no number", {"", "", "COM4", "a.hex", "two"}, "COM4", "a.hex", 0},
        {"a loader past the list", {"", "", "COM4", "a.hex", "99"}, "COM4", "a.hex", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLines(folder.filePath("Brantuse.ini"), c.lines);
        Open();
        EXPECT_EQ(Find<QLineEdit>("com_port")->text().toStdString(), c.port);
        EXPECT_EQ(Find<QLineEdit>("FileFirm")->text().toStdString(), c.file);
        EXPECT_EQ(Find<QComboBox>("select_bootloader")->currentIndex(), c.loader);
        form.reset();
    }
}

// The test folder holds no settings or language files, so this shows the window's built-in
// defaults.
TEST_F(WindowTest, StartsWithoutSettingsLanguagesOrDevices) {
    TMForm& window = Open();
    // 1175 x 694 is the designed client size that ScreenFit works from below.
    EXPECT_EQ(window.size(), QSize(1175, 694));
    EXPECT_TRUE(window.TmrGetRawData().isActive());
    EXPECT_TRUE(window.TmrForVisual().isActive());
    EXPECT_TRUE(window.TmrPerSecond().isActive());
    EXPECT_EQ(window.TmrGetRawData().interval(), 100);
    EXPECT_EQ(window.TmrForVisual().interval(), 10);
    EXPECT_EQ(window.TmrPerSecond().interval(), 1000);
    EXPECT_EQ(Find<QTabWidget>("WkPageControl")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("Translate")->count(), 0);
    EXPECT_EQ(Find<QListWidget>("lstHID_DeviceList")->count(), 0);
    EXPECT_FALSE(Find<QCheckBox>("DebugView")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>("DebugText")->isHidden());
    const FormState& state = window.State();
    EXPECT_EQ(state.ReportLengths, (std::array<int, 5>{254, 246, 223, 169, 5}));
    EXPECT_EQ(state.FilterVid, 0);
    EXPECT_EQ(state.FilterPid, 0);
    EXPECT_EQ(state.ConfigDevice, nullptr);
    EXPECT_EQ(state.JoystickDevice, nullptr);
    EXPECT_EQ(state.SelectedCurve, 1);
    // Start-up must not log any exception through the host.
    EXPECT_TRUE(host.entries(QStringLiteral("exception")).isEmpty())
        << host.log.join('\n').toStdString();
}

// Tab goes from control to control; the scroller holding them is never a stop of its own.
TEST_F(WindowTest, TabNeverStopsOnTheScroller) {
    TMForm& window = Open();
    window.show();
    QApplication::setActiveWindow(&window);
    auto* scroller = window.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    Find<QWidget>("lstHID_DeviceList")->setFocus();
    // Each press goes to whichever widget has focus. After each one, focus must not rest on the
    // scroll area itself.
    for (int stop = 0; stop < 600; ++stop) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        ASSERT_NE(QApplication::focusWidget(), scroller) << "after " << stop + 1 << " tabs";
    }
}

TEST_F(WindowTest, ColourBoxesHaveTheirDesignWidths) {
    Open();
    const struct {
        const char* name;
        int width;
    } boxes[] = {{"led_color_01", 135},
                 {"led_color_10", 135},
                 {"led_color_init", 135},
                 {"joy_osi_clr_01", 38},
                 {"joy_osi_clr_02", 38}};
    for (const auto& box : boxes) {
        auto* combo = Find<TWkColorComboBox>(box.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->width(), box.width) << box.name;
        // The drop-down list opens exactly as wide as the box.
        EXPECT_EQ(combo->DroppedDownWidth(), box.width) << box.name;
    }
}

TEST(ScreenFit, TheDesignedSizeWhereItFitsElseTheScreensFreeArea) {
    // The same designed size as the window's own.
    const QSize content(1175, 694);
    const struct {
        const char* name;
        QSize frame;
        QRect available;
        QSize fitted;
    } cases[] = {
        {"room to spare", {0, 30}, {0, 0, 1920, 1050}, content},
        {"just fits", {2, 30}, {0, 0, 1177, 724}, content},
        // 1600 x 1000 at 150 %, less a panel.
        {"too small", {2, 30}, {0, 0, 1066, 640}, {1064, 610}},
        {"the frame counts", {2, 30}, {0, 0, 1176, 723}, {1174, 693}},
        {"on a second screen", {0, 0}, {1920, 0, 800, 600}, {800, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FittedClientSize(content, c.frame, c.available), c.fitted) << c.name;
    }
}

// On a screen too small for it the window stays inside the free area, and every control can
// still be scrolled to; where it fits it keeps its designed size.
TEST_F(WindowTest, WindowFitsTheScreenAndEveryControlCanBeReached) {
    TMForm& window = Open();
    window.show();
    QApplication::processEvents(); // lays the window out at its new size
    const QRect available = window.screen()->availableGeometry();
    // The frame size is the window's outer size minus its client size: borders plus title bar.
    const QSize frame = window.frameGeometry().size() - window.size();
    if (available.width() >= 1175 + frame.width() && available.height() >= 694 + frame.height()) {
        EXPECT_EQ(window.size(), QSize(1175, 694));
        // Where the window fits, its size is fixed, with the minimum equal to the maximum.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        return;
    }
    // Otherwise the whole frame, not only the client, must lie inside the free area.
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << "on a screen of " << available.width() << " x " << available.height();
    auto* scroller = window.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    QWidget* viewport = scroller->viewport();
    for (const char* name : {"USBDeview", "DebugView", "adc_error_10", "joy_osi_10_t_axis"}) {
        auto* control = Find<QWidget>(name);
        // Drags the scroll bars until the control's far corner shows.
        const QPoint farCorner = control->mapTo(scroller->widget(), control->rect().bottomRight());
        // Scrolls so that the far corner lands on the viewport's bottom-right pixel. Scroll bars
        // clamp values outside their range, so a control near the origin simply scrolls to 0.
        scroller->horizontalScrollBar()->setValue(farCorner.x() - viewport->width() + 1);
        scroller->verticalScrollBar()->setValue(farCorner.y() - viewport->height() + 1);
        // The control's rectangle in viewport coordinates must fit entirely inside the viewport.
        const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
        EXPECT_TRUE(viewport->rect().contains(place)) << name;
    }
}

// The button lists of a page are one list; each combo keeps its own choice from it.
TEST_F(WindowTest, ButtonCombosShareTheirPagesListAndKeepTheirOwnChoice) {
    Open();
    auto* first = Find<QComboBox>("osi_1_ms_btn");
    auto* second = Find<QComboBox>("osi_2_ms_btn_u");
    auto* otherPage = Find<QComboBox>("enc_01_l");
    // Both combos point to the very same model object.
    EXPECT_EQ(first->model(), second->model());
    EXPECT_NE(first->model(), otherPage->model()) << "a list belongs to its page";
    for (QComboBox* combo : {first, second, otherPage}) {
        // 97 items: "--" followed by the numbers 1 to 96, written with two digits, as "05" shows.
        ASSERT_EQ(combo->count(), 97) << combo->objectName().toStdString();
        EXPECT_EQ(combo->itemText(0), "--");
        EXPECT_EQ(combo->itemText(96), "96");
    }
    first->setCurrentIndex(5);
    second->setCurrentIndex(7);
    EXPECT_EQ(first->currentText(), "05");
    EXPECT_EQ(second->currentText(), "07");
    // The current choice is per combo, so setting the combos on another page leaves this one at
    // "--".
    EXPECT_EQ(otherPage->currentIndex(), 0);
}

TEST_F(WindowTest, PagesInTheirOrder) {
    Open();
    auto* pages = Find<QTabWidget>("WkPageControl");
    const char* names[] = {"TabOSI", "TabOSI_SF", "TabKNP", "TabLED", "TabFMW", "TabJoyStat"};
    ASSERT_EQ(pages->count(), 6);
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(pages->widget(index)->objectName().toStdString(), names[index]);
    }
}

// The matrix captions belong together: the heading stands over the rows and columns of pins it
// names, on the buttons page, and each row caption beside its own pins.
TEST_F(WindowTest, MatrixCaptionsStandOverTheMatrix) {
    Open();
    QWidget* buttonsPage = Find<QWidget>("TabKNP");
    // Checks that the control lies somewhere on the buttons page, then returns its geometry for
    // the placement checks.
    const auto placeOn = [&](const char* name) {
        auto* control = Find<QWidget>(name);
        EXPECT_TRUE(buttonsPage->isAncestorOf(control)) << name;
        return control->geometry();
    };
    const QRect heading = placeOn("lbl_dev_btn");
    const QRect rows = placeOn("lbl_dev_btn_r");
    const QRect columns = placeOn("lbl_dev_btn_c");
    const QRect firstRowPin = placeOn("hw_br_1");
    const QRect firstColumnPin = placeOn("hw_bc_1");
    EXPECT_LE(heading.bottom(), firstRowPin.top());
    // The gap between the heading and the first row pin is smaller than one pin's height.
    EXPECT_LT(firstRowPin.top() - heading.bottom(), firstRowPin.height()) << "right above";
    EXPECT_LE(heading.left(), rows.left());
    // A band 2000 wide at the first row pin's height is used, so only vertical overlap with the
    // caption counts.
    EXPECT_TRUE(rows.intersects(QRect(0, firstRowPin.top(), 2000, firstRowPin.height())));
    EXPECT_TRUE(columns.intersects(QRect(0, firstColumnPin.top(), 2000, firstColumnPin.height())));
    // The row caption ends at or before the row pins begin.
    EXPECT_LE(rows.right(), firstRowPin.left());
}

TEST_F(WindowTest, ListsLanguageFilesByName) {
    Touch(folder.filePath("English.lng"));
    Touch(folder.filePath("Russian.LNG"));
    // Shows that the name stops at the first dot, giving "Twice".
    Touch(folder.filePath("Twice.lng.lng"));
    Touch(folder.filePath("readme.txt"));
    Open();
    auto* translate = Find<QComboBox>("Translate");
    QStringList items;
    for (int i = 0; i < translate->count(); ++i) {
        items << translate->itemText(i);
    }
    items.sort();
    // The extension matches regardless of case, and readme.txt is left out. The list is sorted
    // first, because the order shown is not checked.
    EXPECT_EQ(items, (QStringList{"English", "Russian", "Twice"}));
    // No language line exists in the settings, so nothing is selected.
    EXPECT_EQ(translate->currentIndex(), -1) << "no language chosen in the settings";
}

// Every slot of every array holds the control its name gives.
TEST_F(WindowTest, ArraysHoldTheNamedControls) {
    TMForm& window = Open();
    const ControlArrays& a = window.Arrays();
    struct ArrayCase {
        const char* pattern;
        int width;
        int count;
        // Returns the array element for a slot numbered from 1.
        std::function<QWidget*(int)> slot;
    };
    const ArrayCase cases[] = {
        {"osi_%1_src", 1, 10,
         [&](int n) {
             return a.OsiSrc[n];
         }},
        {"osi_%1_src_port", 1, 10,
         [&](int n) {
             return a.OsiSrcPort[n];
         }},
        {"osi_%1_src_chnl", 1, 10,
         [&](int n) {
             return a.OsiSrcChnl[n];
         }},
        {"osi_%1_name", 1, 10,
         [&](int n) {
             return a.OsiName[n];
         }},
        {"osi_%1_filter", 1, 10,
         [&](int n) {
             return a.OsiFilter[n];
         }},
        {"osi_%1_dzl", 1, 10,
         [&](int n) {
             return a.OsiDzl[n];
         }},
        {"osi_%1_dzc", 1, 10,
         [&](int n) {
             return a.OsiDzc[n];
         }},
        {"osi_%1_dzh", 1, 10,
         [&](int n) {
             return a.OsiDzh[n];
         }},
        {"osi_%1_dzd", 1, 10,
         [&](int n) {
             return a.OsiDzd[n];
         }},
        {"osi_%1_acal", 1, 10,
         [&](int n) {
             return a.OsiAcal[n];
         }},
        {"osi_%1_acal_min", 1, 10,
         [&](int n) {
             return a.OsiAcalMin[n];
         }},
        {"osi_%1_acal_cen", 1, 10,
         [&](int n) {
             return a.OsiAcalCen[n];
         }},
        {"osi_%1_acal_max", 1, 10,
         [&](int n) {
             return a.OsiAcalMax[n];
         }},
        {"osi_%1_invert", 1, 10,
         [&](int n) {
             return a.OsiInvert[n];
         }},
        {"osi_%1_ms_step", 1, 10,
         [&](int n) {
             return a.OsiMsStep[n];
         }},
        {"osi_%1_ms_btn_d", 1, 10,
         [&](int n) {
             return a.OsiMsBtnD[n];
         }},
        {"osi_%1_ms_btn", 1, 10,
         [&](int n) {
             return a.OsiMsBtn[n];
         }},
        {"osi_%1_ms_btn_u", 1, 10,
         [&](int n) {
             return a.OsiMsBtnU[n];
         }},
        {"osi_%1_specfunc", 1, 10,
         [&](int n) {
             return a.OsiSpecfunc[n];
         }},
        {"osi_%1_prcsn", 1, 10,
         [&](int n) {
             return a.OsiPrcsn[n];
         }},
        {"joy_osi_%1_t", 2, 10,
         [&](int n) {
             return a.OsiValue[n];
         }},
        {"joy_osi_%1_t_axis", 2, 10,
         [&](int n) {
             return a.OsiAxisValue[n];
         }},
        {"joy_osi_raw_%1", 2, 8,
         [&](int n) {
             return a.StatRaw[n];
         }},
        {"joy_osi_min_%1", 2, 8,
         [&](int n) {
             return a.StatMin[n];
         }},
        {"joy_osi_max_%1", 2, 8,
         [&](int n) {
             return a.StatMax[n];
         }},
        {"joy_osi_stp_%1", 2, 8,
         [&](int n) {
             return a.StatStp[n];
         }},
        {"joy_osi_fps_%1", 2, 8,
         [&](int n) {
             return a.StatFps[n];
         }},
        {"osi_%1_zm_knp", 1, 6,
         [&](int n) {
             return a.ZmKnp[n];
         }},
        {"osi_%1_zm_del", 1, 6,
         [&](int n) {
             return a.ZmDel[n];
         }},
        {"osi_%1_zm_spd", 1, 6,
         [&](int n) {
             return a.ZmSpd[n];
         }},
        {"osi_%1_curve_s", 1, 6,
         [&](int n) {
             return a.CurveSym[n];
         }},
    };
    for (const ArrayCase& c : cases) {
        for (int n = 1; n <= c.count; ++n) {
            const QString name =
                QString::fromLatin1(c.pattern).arg(n, c.width, 10, QLatin1Char('0'));
            QWidget* control = c.slot(n);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_EQ(control->objectName(), name);
        }
    }
    for (int slot = 1; slot <= 6; ++slot) {
        for (int point = 1; point <= 9; ++point) {
            // The curve points form one flat array with 9 per slot, numbered from 1: slot 2, point
            // 1 is index 10, named osi_2_curve_01.
            QSpinBox* spin = a.CurvePoint[9 * (slot - 1) + point];
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->objectName(), QStringLiteral("osi_%1_curve_0%2").arg(slot).arg(point));
        }
    }
    EXPECT_EQ(a.StatRaw[9], nullptr) << "statistics use axes 1..8 only";
}

TEST_F(WindowTest, EachTimerRestartsItselfAfterItsHandler) {
    TMForm& window = Open();
    struct TimerCase {
        const char* name;
        QTimer& timer;
        std::function<void()> handler;
    };
    const TimerCase cases[] = {
        {"raw data", window.TmrGetRawData(),
         [&] {
             window.TmrGetRawDataTimer();
         }},
        {"visual", window.TmrForVisual(),
         [&] {
             window.TmrForVisualTimer();
         }},
        {"per second", window.TmrPerSecond(),
         [&] {
             window.TmrPerSecondTimer();
         }},
    };
    auto* pages = Find<QTabWidget>("WkPageControl");
    // Pages 0, 4 and 5 are TabOSI, TabFMW and TabJoyStat, so each handler runs with different
    // pages in front.
    for (int page : {0, 4, 5}) {
        pages->setCurrentIndex(page);
        for (const TimerCase& c : cases) {
            SCOPED_TRACE(c.name);
            c.handler();
            // Each handler must leave its own timer running whichever page is showing.
            EXPECT_TRUE(c.timer.isActive());
        }
    }
}

TEST_F(WindowTest, ShowNoDeviceShowsTheRedStateWithoutADialog) {
    TMForm& window = Open();
    window.ShowNoDevice();
    // With no device, the read, write and restart buttons are disabled.
    EXPECT_FALSE(Find<QPushButton>("btnRead_MK")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnWrite_MK")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnRestart")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("img_red")->isHidden());
    EXPECT_TRUE(Find<QLabel>("img_grn")->isHidden());
    // The no-device state shows only the red lamp, with no message box.
    EXPECT_TRUE(host.entries(QStringLiteral("messageBox")).isEmpty());
}

TEST_F(WindowTest, DebugBoxShowsAndClearsTheDebugLine) {
    Open();
    auto* view = Find<QCheckBox>("DebugView");
    auto* text = Find<QLineEdit>("DebugText");
    view->setChecked(true);
    EXPECT_FALSE(text->isHidden());
    text->setText(QStringLiteral("d[5]"));
    // Unchecking the box both hides the debug line and empties it.
    view->setChecked(false);
    EXPECT_TRUE(text->isHidden());
    EXPECT_TRUE(text->text().isEmpty());
}

TEST_F(WindowTest, ClosingAlwaysSucceedsAndStopsTheTimersForGood) {
    TMForm& window = Open();
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.TmrGetRawData().isActive());
    EXPECT_FALSE(window.TmrForVisual().isActive());
    EXPECT_FALSE(window.TmrPerSecond().isActive());
    // Each close logs exactly one 100 ms pause through the host.
    EXPECT_EQ(host.entries(QStringLiteral("sleep: 100")).size(), 1) << "one pause per close";
    // A handler that runs after close must not restart its timer.
    window.TmrGetRawDataTimer();
    EXPECT_FALSE(window.TmrGetRawData().isActive()) << "a late tick restarts nothing";
}

} // namespace
