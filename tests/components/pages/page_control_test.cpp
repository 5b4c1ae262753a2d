// The page control: Ctrl+Tab, clicks on tabs, the border, hidden tabs, hints and the painter.

#include "components/pages/page_control.h"
#include "components/pages/tab_control_painter.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Stands in for drawing. Each DrawTab call appends one line of text and the image list it was
// given, so a test can compare which tabs were painted, in what order and with which flags.
class RecordingPainter final : public TWkTabControlPainter {
public:
    using TWkTabControlPainter::TWkTabControlPainter;
    QStringList drawn;
    QList<const TImageList*> lists;
    void DrawTab(TWkPageControl&, TCanvas&, const TImageList* images, int imageIndex,
                 const QString& caption, const TRect&, bool active, bool enabled) override {
        // Builds the line from the caption, then the flags. For example, the active enabled tab
        // "One" with image 1 gives "One active image 1", and a disabled tab with no image (index
        // -1) gives "Four disabled".
        drawn << caption + (active ? " active" : "") + (enabled ? "" : " disabled") +
                     (imageIndex >= 0 ? QStringLiteral(" image %1").arg(imageIndex) : QString());
        lists << images;
    }
};

// Holds the last hint that recordHint received. The hint tests clear it before each case, so a
// case that shows no hint through this route leaves empty fields.
THintInfo shownHint;
void recordHint(const THintInfo& info) {
    shownHint = info;
}

QImage Filled(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Builds a 400 by 300 window with one line edit at the top, outside the page control, and the
// control below it. The control has four pages, and each page holds its own line edit. Focus
// starts on the outside editor, so keys sent there reach the control only through its global
// handling.
class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        outside = new QLineEdit(&window);
        outside->setGeometry(0, 0, 100, 20);
        pages = new TWkPageControl(&window);
        pages->setGeometry(0, 30, 400, 270);
        // inside[i] is the editor on page i, so the vector's index matches the page index.
        for (const char* caption : {"One", "Two", "Three", "Four"}) {
            auto* page = new QWidget;
            inside.push_back(new QLineEdit(page));
            pages->addTab(page, QString::fromLatin1(caption));
        }
        window.show();
        outside->setFocus();
        // Lets the show and the layouts finish before any test reads tab rectangles or page
        // geometry.
        QApplication::processEvents();
    }

    // Shift+Tab is sent as Key_Backtab, the key Qt reports for it. sendEvent hands the event
    // straight to target, whatever widget has focus.
    void CtrlTab(QWidget* target, bool shift = false) {
        const Qt::KeyboardModifiers modifiers =
            Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier);
        QKeyEvent press(QEvent::KeyPress, shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // Presses and releases at the centre of the tab's rectangle in tab-bar coordinates. On the
    // release, the held-buttons argument is NoButton, because the button is up by then.
    void ClickTab(int index, Qt::MouseButton button = Qt::LeftButton) {
        QTabBar* bar = pages->tabBar();
        const QPointF at = bar->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }

    void Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // The wheel turns over tab 0. The delta is vertical: 120 is one notch, and the test cases use
    // -120 for a step down, which moves from page 0 to page 1.
    void Wheel(int delta) {
        QTabBar* bar = pages->tabBar();
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    }

    // The direct QStackedWidget child holds the pages, so its geometry is the area they fill.
    QRect PageArea() const {
        return pages->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)->geometry();
    }

    QWidget window;
    QLineEdit* outside = nullptr;
    TWkPageControl* pages = nullptr;
    std::vector<QLineEdit*> inside;
};

TEST_F(PageControlTest, GlobalCtrlTabStepsForwardAndCtrlShiftTabBack) {
    pages->SetHandleGlobalTab(true);
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 1);
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 2);
    CtrlTab(outside, true);
    EXPECT_EQ(pages->currentIndex(), 1);
    CtrlTab(outside, true);
    CtrlTab(outside, true);
    // From page 1, two steps back go 1 to 0, then 0 to 3.
    EXPECT_EQ(pages->currentIndex(), 3) << "wraps around";
}

// For both settings of the global switch, Ctrl+Tab sent to a page's editor or to the control
// itself must move exactly one page, not one step per handler that sees it.
TEST_F(PageControlTest, CtrlTabInsideTheControlStepsOnce) {
    for (bool global : {true, false}) {
        SCOPED_TRACE(global ? "global" : "platform");
        pages->SetHandleGlobalTab(global);
        pages->setCurrentIndex(0);
        CtrlTab(inside[0]);
        EXPECT_EQ(pages->currentIndex(), 1);
        CtrlTab(pages);
        EXPECT_EQ(pages->currentIndex(), 2);
        CtrlTab(inside[2], true);
        EXPECT_EQ(pages->currentIndex(), 1);
    }
}

// SetHandleGlobalTab is not called here, so the switch keeps its default.
TEST_F(PageControlTest, WithoutTheGlobalSwitchCtrlTabElsewhereLeavesThePage) {
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 0);
}

// With page 1 disabled, stepping goes 0 to 2 and then back from 2 to 0. A refusing OnChanging is
// asked once and keeps page 0. With every other page disabled, there is nowhere to step to.
TEST_F(PageControlTest, CtrlTabPassesOverDisabledPagesAndAsksFirst) {
    pages->SetHandleGlobalTab(true);
    pages->widget(1)->setEnabled(false);
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 2);
    CtrlTab(outside, true);
    EXPECT_EQ(pages->currentIndex(), 0);

    int asked = 0;
    pages->OnChanging = [&](TWkPageControl&, bool& allow) {
        ++asked;
        allow = false;
    };
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(asked, 1);

    for (int page = 1; page < 4; ++page)
        pages->widget(page)->setEnabled(false);
    pages->OnChanging = nullptr;
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 0) << "no other page can be shown";
}

// Each user action runs twice, refused and then allowed. The handler must be asked exactly once
// either way. Afterwards the current widget must match the index and be visible, so a refusal
// leaves the tab bar and the page stack in step.
TEST_F(PageControlTest, EveryPageChangeOfTheUserIsAskedFirst) {
    const struct {
        const char* name;
        int from;
        std::function<void()> change;
        int allowedTo;
    } cases[] = {
        {"Right on the tabs", 0, [this] { Key(pages->tabBar(), Qt::Key_Right); }, 1},
        {"Left on the tabs", 2, [this] { Key(pages->tabBar(), Qt::Key_Left); }, 1},
        {"wheel down", 0, [this] { Wheel(-120); }, 1},
        {"wheel up", 2, [this] { Wheel(120); }, 1},
        {"Ctrl+Tab inside", 0, [this] { CtrlTab(inside[0]); }, 1},
        {"Ctrl+Shift+Tab on the control", 2, [this] { CtrlTab(pages, true); }, 1},
    };
    for (const auto& c : cases) {
        for (bool allow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (allow ? ", allowed" : ", refused"));
            // Cleared so that resetting to c.from cannot be refused or counted.
            pages->OnChanging = nullptr;
            pages->setCurrentIndex(c.from);
            int asked = 0;
            pages->OnChanging = [&](TWkPageControl&, bool& allowChange) {
                ++asked;
                allowChange = allow;
            };
            c.change();
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(pages->currentIndex(), allow ? c.allowedTo : c.from);
            EXPECT_EQ(pages->currentWidget(), pages->widget(pages->currentIndex()));
            EXPECT_TRUE(pages->currentWidget()->isVisible());
        }
    }
}

// Each case installs a RecordingUiHost for its own scope, and it logs the exception. The page must
// stay at 0. Then the same action, with no handler, must move the page, which shows the control
// still works. The final reset to 0 prepares the next case.
TEST_F(PageControlTest, AThrowingOnChangingIsReportedAndThePageStays) {
    const struct {
        const char* name;
        bool global;
        std::function<void()> change;
    } cases[] = {
        {"Right on the tabs", false,
         [this] {
             Key(pages->tabBar(), Qt::Key_Right);
         }},
        {"click on a tab", false,
         [this] {
             ClickTab(2);
         }},
        {"Ctrl+Tab on the control", false,
         [this] {
             CtrlTab(pages);
         }},
        {"Ctrl+Tab anywhere", true,
         [this] {
             CtrlTab(outside);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUiHost host;
        ScopedUiHost guard(host);
        pages->SetHandleGlobalTab(c.global);
        pages->OnChanging = [](TWkPageControl&, bool&) {
            throw std::runtime_error("changing failed");
        };
        c.change();
        EXPECT_EQ(host.log, QStringList{"exception: changing failed"});
        EXPECT_EQ(pages->currentIndex(), 0);
        pages->OnChanging = nullptr;
        c.change();
        EXPECT_NE(pages->currentIndex(), 0) << "the control goes on";
        pages->setCurrentIndex(0);
    }
}

TEST_F(PageControlTest, AnOnChangingThatFreesTheControlChangesNothingMore) {
    const struct {
        const char* name;
        bool global;
        std::function<void()> change;
    } cases[] = {
        {"click on a tab", false,
         [this] {
             // Only the press is sent. The handler runs during it and deletes the control, so
             // nothing touches the bar afterwards.
             QTabBar* bar = pages->tabBar();
             const QPointF at = bar->tabRect(2).center();
             QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(bar, &press);
         }},
        {"Ctrl+Tab anywhere", true,
         [this] {
             CtrlTab(outside);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh control is made for each case, because the handler destroys it. The fixture's
        // own control stays in the window. The QPointer then shows whether the delete happened.
        pages = new TWkPageControl(&window);
        pages->addTab(new QWidget, QStringLiteral("One"));
        pages->addTab(new QWidget, QStringLiteral("Two"));
        pages->addTab(new QWidget, QStringLiteral("Three"));
        pages->show();
        QApplication::processEvents();
        pages->SetHandleGlobalTab(c.global);
        const QPointer<TWkPageControl> watched(pages);
        // The handler is part of the control it frees: nothing of it is read after the delete.
        pages->OnChanging = [this](TWkPageControl& sender, bool&) {
            pages = nullptr;
            delete &sender;
        };
        c.change();
        EXPECT_TRUE(watched.isNull());
    }
}

// Left at page 0 has no page to go to, and A selects none, so the handler must not run at all.
TEST_F(PageControlTest, KeysThatChooseNoOtherPageAskNothing) {
    int asked = 0;
    pages->OnChanging = [&](TWkPageControl&, bool&) {
        ++asked;
    };
    pages->setCurrentIndex(0);
    Key(pages->tabBar(), Qt::Key_Left);
    Key(pages->tabBar(), Qt::Key_A);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(pages->currentIndex(), 0);
}

// A click on disabled page 2 is ignored. Right clicks select a page only after
// SetRightClickSelect(true).
TEST_F(PageControlTest, ClicksSelectOnlyEnabledPages) {
    pages->widget(2)->setEnabled(false);
    ClickTab(2);
    EXPECT_EQ(pages->currentIndex(), 0);
    ClickTab(3);
    EXPECT_EQ(pages->currentIndex(), 3);
    ClickTab(1, Qt::RightButton);
    EXPECT_EQ(pages->currentIndex(), 3) << "right clicks select only when asked to";
    pages->SetRightClickSelect(true);
    ClickTab(1, Qt::RightButton);
    EXPECT_EQ(pages->currentIndex(), 1);
}

// Setting the border to 0 grows the page area by 4 pixels on each side, so the standard border
// here is 4. After a resize, setting 4 again must shrink the area by exactly 4 per side. That
// shows the widening is not added again on each layout.
TEST_F(PageControlTest, TheBorderWidthGrowsThePages) {
    const QRect standard = PageArea();
    pages->SetClientBorderWidth(0);
    EXPECT_EQ(PageArea(), standard.adjusted(-4, -4, 4, 4));
    pages->resize(380, 260);
    QApplication::processEvents();
    const QRect resized = PageArea();
    pages->SetClientBorderWidth(4);
    EXPECT_EQ(PageArea(), resized.adjusted(4, 4, -4, -4)) << "widened once, not at every layout";
}

// Tab 2 is hidden on its own before all tabs are hidden. Showing all tabs again must restore each
// tab's own visibility: tab 1 shown, tab 2 still hidden.
TEST_F(PageControlTest, HidingAllTabsKeepsEachPagesOwnTab) {
    pages->setTabVisible(2, false);
    pages->setCurrentIndex(1);
    pages->SetHideAllTabs(true);
    EXPECT_FALSE(pages->tabBar()->isVisibleTo(pages));
    EXPECT_EQ(pages->currentIndex(), 1);
    pages->SetHideAllTabs(false);
    EXPECT_TRUE(pages->tabBar()->isVisibleTo(pages));
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    pages->SetHandleGlobalTab(true);
    CtrlTab(outside);
    EXPECT_EQ(pages->currentIndex(), 3) << "a hidden tab is passed over";
}

// Every page starts with StrongFocus. Hiding all tabs turns only the active page (2) to
// ClickFocus. Showing the tabs again leaves that change in place.
TEST_F(PageControlTest, HidingAllTabsTakesTheActivePageOutOfTheTabOrder) {
    for (int page = 0; page < 4; ++page)
        pages->widget(page)->setFocusPolicy(Qt::StrongFocus);
    pages->setCurrentIndex(2);
    pages->SetHideAllTabs(true);
    EXPECT_EQ(pages->widget(2)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(pages->widget(1)->focusPolicy(), Qt::StrongFocus);
    pages->SetHideAllTabs(false);
    EXPECT_EQ(pages->widget(2)->focusPolicy(), Qt::ClickFocus) << "not given back";
}

// Each case first gives page 0 a native window while memory reduction is off, then turns reduction
// on or off as the case says. The left page's window is released only when the user's change is
// allowed with reduction on. A refused change, or a change made from code, keeps it. Going back to
// page 0 must create the window again.
TEST_F(PageControlTest, ReduceMemoryUseLetsGoOfTheLeftPagesWindow) {
    const struct {
        const char* name;
        bool reduce;
        bool allow;
        std::function<void()> change;
        bool windowKept;
    } cases[] = {
        {"click, off", false, true, [this] { ClickTab(1); }, true},
        {"click", true, true, [this] { ClickTab(1); }, false},
        {"click refused", true, false, [this] { ClickTab(1); }, true},
        {"Ctrl+Tab", true, true, [this] { CtrlTab(outside); }, false},
        {"right click", true, true, [this] { ClickTab(1, Qt::RightButton); }, false},
        {"Right on the tabs", true, true, [this] { Key(pages->tabBar(), Qt::Key_Right); }, false},
        {"wheel", true, true, [this] { Wheel(-120); }, false},
        {"from code", true, true, [this] { pages->setCurrentIndex(1); }, true},
    };
    pages->SetHandleGlobalTab(true);
    pages->SetRightClickSelect(true);
    for (const auto& c : cases) {
        pages->SetReduceMemoryUse(false);
        pages->OnChanging = nullptr;
        pages->setCurrentIndex(0);
        QWidget* first = pages->widget(0);
        first->winId();
        ASSERT_NE(first->internalWinId(), 0u) << c.name;
        pages->SetReduceMemoryUse(c.reduce);
        // Captures c by reference, so the handler reads the allow flag of the case now running.
        pages->OnChanging = [&c](TWkPageControl&, bool& allow) {
            allow = c.allow;
        };
        c.change();
        EXPECT_EQ(pages->currentIndex(), c.allow ? 1 : 0) << c.name;
        EXPECT_EQ(first->internalWinId() != 0, c.windowKept) << c.name;

        ClickTab(0);
        EXPECT_EQ(pages->currentIndex(), 0) << c.name;
        EXPECT_TRUE(first->isVisible()) << c.name;
        EXPECT_NE(first->internalWinId(), 0u) << c.name << ": made again when shown";
    }
}

// The control's hint is "control". Only page 1 has a hint of its own. Both points are tab centres
// mapped into the control's coordinates. On tab 2, hsPreferChildren falls back to the control's
// hint, because page 2 has none.
TEST_F(PageControlTest, HintsComeFromTheChosenSource) {
    pages->setToolTip("control");
    pages->widget(1)->setToolTip("second page");
    const QPoint tab = pages->tabBar()->mapTo(pages, pages->tabBar()->tabRect(1).center());
    const QPoint otherTab = pages->tabBar()->mapTo(pages, pages->tabBar()->tabRect(2).center());
    struct Case {
        TWkHintSource source;
        QPoint at;
        const char* hint;
    };
    const Case cases[] = {
        {TWkHintSource::hsDefault, tab, "control"},
        {TWkHintSource::hsForceMain, tab, "control"},
        {TWkHintSource::hsForceChildren, tab, "second page"},
        {TWkHintSource::hsPreferChildren, tab, "second page"},
        {TWkHintSource::hsPreferChildren, otherTab, "control"},
        {TWkHintSource::hsPreferMain, tab, "control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        pages->SetHintSource(c.source);
        QHelpEvent help(QEvent::ToolTip, c.at, pages->mapToGlobal(c.at));
        QApplication::sendEvent(pages, &help);
        EXPECT_EQ(QToolTip::text(), c.hint);
        // Hidden so that the next case's QToolTip::text() shows only what that case produced.
        QToolTip::hideText();
    }
}

// recordHint captures the hint instead of a window showing it. When a page's hint is used,
// CursorRect is that page's tab rectangle in control coordinates, so the hint stays while the
// cursor is on the tab. When the control's own hint is used, CursorRect stays empty.
TEST_F(PageControlTest, APagesHintShowsWhileTheCursorStaysOnItsTab) {
    pages->SetHintWindowClass(&recordHint);
    pages->widget(1)->setToolTip("second page");
    const QRect tabRect = pages->tabBar()->tabRect(1);
    const QRect onControl(pages->tabBar()->mapTo(pages, tabRect.topLeft()), tabRect.size());
    const struct {
        const char* name;
        TWkHintSource source;
        const char* controlHint;
        const char* hint;
        QRect cursorRect;
    } cases[] = {
        {"prefer main, the control has none: the page's", TWkHintSource::hsPreferMain, "",
         "second page", onControl},
        {"prefer main, the control has one", TWkHintSource::hsPreferMain, "control", "control", {}},
        {"force children", TWkHintSource::hsForceChildren, "control", "second page", onControl},
        {"prefer children", TWkHintSource::hsPreferChildren, "", "second page", onControl},
        {"force main", TWkHintSource::hsForceMain, "control", "control", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shownHint = {};
        pages->setToolTip(c.controlHint);
        pages->SetHintSource(c.source);
        const QPoint at = onControl.center();
        QHelpEvent help(QEvent::ToolTip, at, pages->mapToGlobal(at));
        QApplication::sendEvent(pages, &help);
        EXPECT_EQ(shownHint.HintText, c.hint);
        EXPECT_EQ(shownHint.CursorRect, c.cursorRect);
    }
}

// The list holds red at 0 and blue at 1. Page 0 takes 1 (blue), page 2 takes 0 (red) and page 3
// takes 7, which is past the list. Page 1 keeps its default of -1. No icon appears before
// SetImages.
TEST_F(PageControlTest, TabsShowTheirPagesImages) {
    auto images = std::make_unique<TImageList>(16, 16);
    images->AddImage(Filled(Qt::red));
    images->AddImage(Filled(Qt::blue));
    pages->SetPageImageIndex(0, 1);
    pages->SetPageImageIndex(2, 0);
    pages->SetPageImageIndex(3, 7);
    EXPECT_TRUE(pages->tabIcon(0).isNull()) << "no image list yet";
    pages->SetImages(images.get());
    const auto shown = [this](int page) {
        return pages->tabIcon(page).pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    EXPECT_EQ(shown(0), QColor(Qt::blue));
    EXPECT_TRUE(pages->tabIcon(1).isNull());
    EXPECT_EQ(shown(2), QColor(Qt::red));
    EXPECT_TRUE(pages->tabIcon(3).isNull()) << "an index past the list shows nothing";
    EXPECT_EQ(pages->PageImageIndex(1), -1);
    EXPECT_EQ(pages->PageImageIndex(3), 7);

    images->Replace(1, Filled(Qt::green));
    EXPECT_EQ(shown(0), QColor(Qt::green)) << "a change of the list reaches the tabs";
    // Moving tab "One" to the end gives the order Two, Three, Four, One. Its image index 1 goes
    // with it to position 3.
    pages->tabBar()->moveTab(0, 3);
    EXPECT_EQ(pages->PageImageIndex(3), 1) << "the index moves with its page";

    auto* painter = new RecordingPainter;
    pages->SetTabPainter(painter);
    pages->tabBar()->grab();
    // The painter is called in tab order with the raw index, even 7, which shows no icon. Each
    // call gets the same image list.
    EXPECT_EQ(painter->drawn,
              QStringList({"Two", "Three image 0", "Four image 7", "One active image 1"}));
    EXPECT_EQ(painter->lists, QList<const TImageList*>(4, images.get()));
    delete painter;

    // Destroying the list clears the control's pointer to it. After UpdateTabImages, no tab has an
    // icon.
    images.reset();
    EXPECT_EQ(pages->Images(), nullptr);
    pages->UpdateTabImages();
    EXPECT_TRUE(pages->tabIcon(3).isNull());
}

// Hidden tab 1 is not painted, and disabled page 3 is painted with enabled false. SetTabPainter
// registers the control as the painter's client. Deleting the painter clears the control's
// TabPainter, and the last grab paints without it.
TEST_F(PageControlTest, APainterDrawsTheVisibleTabsUntilItGoes) {
    auto* painter = new RecordingPainter;
    pages->widget(3)->setEnabled(false);
    pages->setTabVisible(1, false);
    pages->SetTabPainter(painter);
    EXPECT_EQ(painter->Clients(), QList<TWkPageControl*>{pages});
    pages->tabBar()->grab();
    EXPECT_EQ(painter->drawn, QStringList({"One active", "Three", "Four disabled"}));
    delete painter;
    EXPECT_EQ(pages->TabPainter(), nullptr);
    pages->tabBar()->grab();
}

} // namespace
