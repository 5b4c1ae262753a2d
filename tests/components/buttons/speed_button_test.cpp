/*
 * Drives speed buttons with synchronous mouse, key and enter/leave events and checks their clicks,
 * down state, groups, repeat timer, double clicks, drags, painting and drop-down menu handling.
 * The fixture puts two 25×25 buttons, a and b, on one parent, and each OnClick appends its own
 * letter to clicks, so a test can read which button clicked and how often. Errors thrown by
 * handlers during event delivery are expected in the recording host's log rather than in the test.
 * Some tests switch to ClassicStyle or count paint events with PaintCounter to tell the themed and
 * classic looks apart.
 */
#include "components/buttons/image_speed_button.h"
#include "components/buttons/speed_button.h"
#include "tests/support/classic_style.h"
#include "tests/support/recording_ui_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Exposes the repeat step, which a test runs instead of waiting for the timer.
class RepeatingButton : public TWkImageSpeedButton {
public:
    using TWkImageSpeedButton::RepeatTimer;
    using TWkImageSpeedButton::RepeatTimerTick;
    using TWkImageSpeedButton::TWkImageSpeedButton;
};

// The event lives on the stack because sendEvent does not take ownership. A release carries no
// held buttons; any other type carries the left one.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class SpeedButton : public ::testing::Test {
protected:
    SpeedButton() {
        // At 25×25 the inside runs from 0 to 24 on each axis, and the release cases below rely on
        // that.
        for (RepeatingButton* button : {&a, &b}) {
            button->resize(25, 25);
            button->OnClick = TNotifyEvent::FromCallable(
                [this, button](QObject*) { clicks << (button == &a ? "a" : "b"); });
        }
    }
    void click(RepeatingButton& button, QPoint releaseAt = {10, 10}) {
        sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
        sendMouse(&button, QEvent::MouseButtonRelease, releaseAt);
    }

    // parent is built before a and b. As members, a and b are destroyed first and leave their
    // parent as they go, so parent never deletes them.
    QWidget parent;
    RepeatingButton a{&parent};
    RepeatingButton b{&parent};
    QStringList clicks;
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
};

TEST_F(SpeedButton, ClicksOnlyWhenReleasedInside) {
    // A press at (10, 10) is followed by a release at each point: (24, 24) is the last pixel
    // inside and clicks, while (25, 10) and (10, 25) lie one past the edge and do not.
    const struct {
        const char* name;
        QPoint release;
        bool clicks;
    } cases[] = {{"inside", {10, 10}, true},
                 {"last pixel", {24, 24}, true},
                 {"one pixel right", {25, 10}, false},
                 {"one pixel below", {10, 25}, false}};
    for (const auto& c : cases) {
        clicks.clear();
        click(a, c.release);
        EXPECT_EQ(clicks.size(), c.clicks ? 1 : 0) << c.name;
        EXPECT_EQ(a.State(), rbsUp) << c.name;
    }
}

TEST_F(SpeedButton, HandlerErrorOfAMouseClickIsReportedNotThrown) {
    // The click happens inside sendEvent, yet the error must end up in the host's log, with the
    // button back up, rather than escape into the test.
    a.OnClick = TNotifyEvent::FromCallable([](QObject*) { throw std::runtime_error("broken"); });
    click(a);
    EXPECT_EQ(host.log, QStringList{"exception: broken"});
    EXPECT_EQ(a.State(), rbsUp);
}

TEST_F(SpeedButton, PressShowsDownAndMovingOutsideShowsUp) {
    sendMouse(&a, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(a.State(), rbsDown);
    // (40, 10) lies outside the 25-wide button, so the button shows up while still pressed; coming
    // back to (5, 5) shows it down again.
    sendMouse(&a, QEvent::MouseMove, {40, 10});
    EXPECT_EQ(a.State(), rbsUp);
    sendMouse(&a, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(a.State(), rbsDown);
    sendMouse(&a, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(clicks, QStringList{"a"});
}

TEST_F(SpeedButton, GroupsKeepOneButtonDown) {
    a.SetDown(true);
    EXPECT_FALSE(a.Down()) << "down needs a group";

    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    // With both buttons in group 1, a is drawn in the exclusive state, and clicking b takes the
    // down state away from a.
    a.SetDown(true);
    EXPECT_EQ(a.State(), rbsExclusive);
    click(b);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_EQ(a.State(), rbsUp);
    EXPECT_EQ(clicks, QStringList{"b"});

    b.SetDown(false);
    EXPECT_TRUE(b.Down()) << "releasing needs AllowAllUp";
    a.SetAllowAllUp(true); // reaches the whole group
    EXPECT_TRUE(b.AllowAllUp());
    // AllowAllUp, set through a, now lets a click on the down b raise it.
    click(b);
    EXPECT_FALSE(b.Down());
}

TEST_F(SpeedButton, RepeatTimerClicksWhileHeldAndStopsOnRelease) {
    a.SetAllowTimer(true);
    sendMouse(&a, QEvent::MouseButtonPress, {10, 10});
    ASSERT_NE(a.RepeatTimer(), nullptr);
    EXPECT_TRUE(a.RepeatTimer()->isActive());
    // Holding starts the timer at 500. By the second tick it runs at 100, and each tick fires one
    // OnClick, so two ticks give two clicks.
    EXPECT_EQ(a.RepeatTimer()->interval(), 500);
    a.RepeatTimerTick();
    a.RepeatTimerTick();
    EXPECT_EQ(a.RepeatTimer()->interval(), 100);
    EXPECT_EQ(clicks.size(), 2);

    a.OnClick = TNotifyEvent::FromCallable([](QObject*) { throw std::runtime_error("stop"); });
    // Called directly, with no event loop around it, the tick lets the handler's error through,
    // yet the timer has still stopped.
    EXPECT_THROW(a.RepeatTimerTick(), std::runtime_error);
    EXPECT_FALSE(a.RepeatTimer()->isActive());

    a.OnClick = nullptr;
    // The release at (40, 40) is outside, so it does not click; turning AllowTimer off afterwards
    // removes the timer altogether.
    sendMouse(&a, QEvent::MouseButtonRelease, {40, 40});
    a.SetAllowTimer(false);
    EXPECT_EQ(a.RepeatTimer(), nullptr);
}

TEST_F(SpeedButton, ButtonClickShowsThePressThroughTheHost) {
    TWkButtonState during = rbsUp;
    // The sleep hook samples the state, which shows the button held down during the 20 sleep that
    // ButtonClick asks for and up again afterwards.
    host.onSleep = [&](unsigned) {
        during = a.State();
    };
    a.ButtonClick();
    EXPECT_EQ(host.log, QStringList{"sleep: 20"});
    EXPECT_EQ(during, rbsDown);
    EXPECT_EQ(a.State(), rbsUp);
    EXPECT_EQ(clicks, QStringList{"a"});

    b.SetGroupIndex(2);
    // A grouped button stays down after ButtonClick.
    b.ButtonClick();
    EXPECT_TRUE(b.Down());
    EXPECT_EQ(clicks, QStringList({"a", "b"}));

    a.setEnabled(false);
    a.ButtonClick();
    EXPECT_EQ(clicks.size(), 2);
}

// Qt delivers a double click as press, release, double click, release.
TEST_F(SpeedButton, DoubleClickClicksOnceUnlessTheButtonIsDown) {
    // Each case gives the group, AllowAllUp and the down state before a full double click, then
    // the OnClick count, OnDblClick count and down state expected after it. For example, "down
    // before" ends with 2 clicks, 1 double click and the button still down. Adding AllowAllUp lets
    // the first click raise the button, which gives 1 click, no double click and the button up.
    const struct {
        const char* name;
        int group;
        bool allowAllUp;
        bool downBefore;
        int clicks;
        int doubles;
        bool downAfter;
    } cases[] = {
        {"plain", 0, false, false, 1, 0, false},
        {"grouped, all up allowed", 1, true, false, 1, 0, true},
        {"grouped", 1, false, false, 1, 0, true},
        {"down before", 1, false, true, 2, 1, true},
        {"down before, all up allowed", 1, true, true, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatingButton button(&parent);
        button.resize(25, 25);
        button.SetGroupIndex(c.group);
        button.SetAllowAllUp(c.allowAllUp);
        button.SetDown(c.downBefore);
        int clicked = 0;
        int doubles = 0;
        button.OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicked; });
        button.OnDblClick = TNotifyEvent::FromCallable([&](QObject*) { ++doubles; });
        sendMouse(&button, QEvent::MouseButtonPress, {10, 10});
        sendMouse(&button, QEvent::MouseButtonRelease, {10, 10});
        sendMouse(&button, QEvent::MouseButtonDblClick, {10, 10});
        sendMouse(&button, QEvent::MouseButtonRelease, {10, 10});
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(doubles, c.doubles);
        EXPECT_EQ(button.Down(), c.downAfter);
        // AllowAllUp is switched on so that SetDown(false) is not refused and the button ends each
        // case up.
        button.SetAllowAllUp(true);
        button.SetDown(false);
    }
}

TEST_F(SpeedButton, LiveButtonsAreCounted) {
    // Counts are taken relative to before, because the fixture's a and b are already alive. A
    // parentless TWkCustomSpeedButton counts as well as an image button on a parent.
    const int before = TWkCustomSpeedButton::LiveButtonCount();
    auto* first = new TWkImageSpeedButton(&parent);
    {
        TWkCustomSpeedButton second;
        EXPECT_EQ(TWkCustomSpeedButton::LiveButtonCount(), before + 2);
    }
    EXPECT_EQ(TWkCustomSpeedButton::LiveButtonCount(), before + 1);
    delete first;
    EXPECT_EQ(TWkCustomSpeedButton::LiveButtonCount(), before);
}

// Counts the paints a button gets once the events are handled.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the paint through to the button, so counting does not change what is
    // drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(SpeedButton, AlignmentAndWordWrapPlaceTheCaptionAndRepaint) {
    a.resize(120, 40);
    a.SetCaption("Fire at will");
    parent.resize(200, 100);
    parent.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    a.installEventFilter(&counter);
    const QImage centred = a.grab().toImage();
    // The counter is zeroed after each grab, so only the repaint that a setter schedules is
    // counted.
    counter.paints = 0;

    a.SetAlignment(taLeftJustify);
    EXPECT_EQ(a.Alignment(), taLeftJustify);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    const QImage left = a.grab().toImage();
    EXPECT_NE(left, centred);
    EXPECT_EQ(a.ButtonGlyph().Alignment(), taLeftJustify) << "the painter lays it out";

    counter.paints = 0;
    a.SetAlignment(taLeftJustify);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "no change, no paint";

    // At 40 wide the caption does not fit on one line, and 60 high leaves room for wrapped lines.
    a.resize(40, 60);
    const QImage oneLine = a.grab().toImage();
    counter.paints = 0;
    a.SetWordWrap(true);
    EXPECT_TRUE(a.WordWrap());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_NE(a.grab().toImage(), oneLine) << "the caption wraps instead of being shortened";
    a.removeEventFilter(&counter);
    parent.hide();
}

TEST_F(SpeedButton, HotFontFollowsTheFontButWhatIsPreserved) {
    QFont font = a.font();
    font.setPixelSize(23);
    font.setBold(true);
    a.setFont(font);
    EXPECT_EQ(a.HotTrackFont().pixelSize(), 23);
    EXPECT_FALSE(a.HotTrackFont().bold()) << "style is preserved by default";
    a.SetHotTrackFontOptions(hoFollowFont);
    EXPECT_TRUE(a.HotTrackFont().bold());
    a.SetHotTrackFontOptions({});
    font.setPixelSize(31);
    a.setFont(font);
    EXPECT_EQ(a.HotTrackFont().pixelSize(), 23) << "without hoFollowFont nothing is copied";
}

TEST_F(SpeedButton, HotFontTakesThePitchUnlessItIsPreserved) {
    // With the default options, the font's fixed pitch is copied into the hot-track font and shows
    // as fpFixed; adding hoPreservePitch keeps fpDefault.
    const struct {
        const char* name;
        TWkTrackFontOptions options;
        bool fixed;
    } cases[] = {{"followed", DefaultTrackFontOptions, true},
                 {"preserved", DefaultTrackFontOptions | hoPreservePitch, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatingButton button(&parent);
        button.SetHotTrackFontOptions(c.options);
        QFont font = button.font();
        font.setFixedPitch(true);
        button.setFont(font);
        EXPECT_EQ(button.HotTrackFont().fixedPitch(), c.fixed);
        EXPECT_EQ(button.GetHotTrackFont().Pitch, c.fixed ? fpFixed : fpDefault);
    }
}

// a is dragged onto b, which takes it; presses start the drag instead of pressing a.
class SpeedButtonDrag : public SpeedButton {
protected:
    SpeedButtonDrag() {
        // b sits at x 100 beside a in the 200-wide parent, which is shown and made active before
        // any drag.
        parent.resize(200, 60);
        b.move(100, 0);
        parent.show();
        QApplication::setActiveWindow(&parent);
        a.SetDragMode(dmAutomatic);
        a.OnStartDrag =
            TStartDragEvent::FromCallable([this](QObject*, QObject*&) { log << "start"; });
        a.OnEndDrag = TEndDragEvent::FromCallable(
            [this](QObject*, QObject* to, int, int) { log << (to == &b ? "end on b" : "end"); });
        // b accepts a drag only when it comes from a, and OnEndDrag notes whether the drag ended
        // on b.
        b.OnDragOver =
            TDragOverEvent::FromCallable([this](QObject*, QObject* from, int, int, TDragState,
                                                bool& accept) { accept = from == &a; });
        b.OnDragDrop =
            TDragDropEvent::FromCallable([this](QObject*, QObject*, int, int) { log << "drop"; });
    }
    ~SpeedButtonDrag() override { QApplication::setActiveWindow(nullptr); }

    // Maps b's point (10, 10) into a's coordinates; with a at x 0 and b at x 100, this gives (110,
    // 10).
    QPoint overB() const { return a.mapFromGlobal(b.mapToGlobal(QPoint(10, 10))); }

    QStringList log;
};

TEST_F(SpeedButtonDrag, AutomaticDragTakesThePressInsteadOfTheButton) {
    sendMouse(&a, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(a.State(), rbsUp) << "not pressed";
    // Moving over b starts the drag and releasing there drops on b, which gives the order start,
    // drop, end with no click on a.
    sendMouse(&a, QEvent::MouseMove, overB());
    EXPECT_TRUE(a.Dragging());
    sendMouse(&a, QEvent::MouseButtonRelease, overB());
    EXPECT_FALSE(a.Dragging());
    EXPECT_EQ(log, QStringList({"start", "drop", "end on b"}));
    EXPECT_TRUE(clicks.isEmpty());

    a.SetDragMode(dmManual);
    click(a);
    EXPECT_EQ(clicks, QStringList{"a"});
}

TEST_F(SpeedButtonDrag, WhatADragHandlerThrowsIsReported) {
    a.OnEndDrag = TEndDragEvent::FromCallable(
        [](QObject*, QObject*, int, int) { throw std::runtime_error("end"); });
    sendMouse(&a, QEvent::MouseButtonPress, {10, 10});
    sendMouse(&a, QEvent::MouseMove, overB());
    // Escape sent to the parent cancels the drag, and the throwing OnEndDrag must be reported to
    // the host, not thrown out of sendEvent.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_NO_THROW(QApplication::sendEvent(&parent, &escape));
    EXPECT_FALSE(a.Dragging());
    EXPECT_EQ(host.log, QStringList{"exception: end"});
}

TEST_F(SpeedButtonDrag, FlatButtonThatDragsOnAPressKeepsItsLookWhenTheMouseComesAndGoes) {
    ClassicStyle classic;
    const struct {
        const char* name;
        TDragMode mode;
        int paints;
    } cases[] = {{"manual", dmManual, 2}, {"automatic", dmAutomatic, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a.SetFlat(true);
        a.SetDragMode(c.mode);
        QCoreApplication::processEvents();
        PaintCounter counter;
        a.installEventFilter(&counter);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), a.mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&a, &enter);
        QCoreApplication::processEvents();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&a, &leave);
        QCoreApplication::processEvents();
        a.removeEventFilter(&counter);
        EXPECT_EQ(counter.paints, c.paints);
    }
}

TEST_F(SpeedButton, PaintsTheGlyphOfItsState) {
    QImage cell(8, 8, QImage::Format_RGB32);
    cell.fill(Qt::red);
    cell.setPixel(0, 7, qRgb(0, 255, 0)); // bottom-left: the transparent colour
    TBitmap glyph;
    glyph.SetImage(cell);
    a.SetGlyph(glyph);
    a.SetLayout(blGlyphLeft);
    // A margin of 8 puts the glyph's left edge at x 8, so x 12 falls inside the 8-wide red cell.
    a.SetMargin(8);
    EXPECT_EQ(a.grab().toImage().pixel(12, 12), qRgb(255, 0, 0));
    a.setEnabled(false);
    const QRgb disabled = a.grab().toImage().pixel(12, 12);
    EXPECT_EQ(qRed(disabled), qGreen(disabled)) << "disabled glyphs are grey";

    TImageList list(8, 8);
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    list.AddImage(blue);
    b.SetImages(&list);
    b.SetImageIndex(0);
    b.SetLayout(blGlyphLeft);
    b.SetMargin(8);
    EXPECT_EQ(b.grab().toImage().pixel(12, 12), qRgb(0, 0, 255));
    // The list is a local that is destroyed before the fixture's b, so b is detached from it
    // first.
    b.SetImages(nullptr);
}

TEST_F(SpeedButton, GroupedButtonClickedDownLooksAsWhenSetDownFromCode) {
    for (const bool classic : {false, true}) {
        // The optional keeps ClassicStyle in force only during the classic pass and ends it with
        // that pass.
        std::optional<ClassicStyle> style;
        if (classic)
            style.emplace();
        a.SetGroupIndex(1);
        b.SetGroupIndex(2);
        // a goes down by a click and b by SetDown, in separate groups; both must reach the
        // exclusive state and paint alike.
        click(a);
        ASSERT_TRUE(a.Down());
        EXPECT_EQ(a.State(), rbsExclusive) << classic;
        b.SetDown(true);
        EXPECT_EQ(b.State(), rbsExclusive) << classic;
        const QImage clicked = a.grab().toImage();
        EXPECT_EQ(clicked, b.grab().toImage()) << classic;
        if (classic) {
            EXPECT_NE(clicked.pixel(10, 10), clicked.pixel(11, 10)) << "the checker fill";
        }
        b.ButtonClick(); // stays down: no AllowAllUp
        EXPECT_TRUE(b.Down());
        EXPECT_EQ(b.State(), rbsExclusive) << classic;
        // AllowAllUp is on only long enough to raise each button, and the groups are cleared, so
        // the next pass starts with plain up buttons.
        for (RepeatingButton* button : {&a, &b}) {
            button->SetAllowAllUp(true);
            button->SetDown(false);
            button->SetAllowAllUp(false);
            button->SetGroupIndex(0);
        }
    }
}

TEST_F(SpeedButton, ThemedFaceShowsTheParentsBackgroundNotItsColour) {
    QPalette green = parent.palette();
    green.setColor(QPalette::Window, QColor(0, 160, 0));
    parent.setPalette(green);
    a.SetFlat(true); // a flat button draws no panel while it is not hot
    a.SetColor(clRed);
    // Flat and not hot, the button draws no face, so (3, 3) shows the parent's green even though
    // Color is red. The classic face of a button that is not flat fills Color.
    EXPECT_EQ(a.grab().toImage().pixel(3, 3), qRgb(0, 160, 0));
    ClassicStyle classic;
    a.SetFlat(false);
    EXPECT_EQ(a.grab().toImage().pixel(12, 12), qRgb(255, 0, 0)) << "the classic face fills Color";
}

// A press outside an open menu closes it; Qt then hands the press on to the widget under it
// unless the menu carries WA_NoMouseReplay (only the desktop's mouse grab makes Qt do that, so
// the press is sent to the menu here as Qt's popup handling would send it).
TEST_F(SpeedButton, APressOnTheButtonThatClosesItsMenuIsNotHandedOn) {
    parent.resize(200, 200);
    // The button covers 50 to 74 on both of the parent's axes, so (60, 60) and (74, 74) hit it and
    // (30, 60) misses.
    a.move(50, 50);
    QMenu menu;
    menu.addAction("one");
    a.SetDropDownMenu(&menu);
    parent.show();
    // Builds the press in the menu's coordinates from a point on the parent and sends it straight
    // to the menu.
    const auto pressMenuAt = [&](QPoint inParent) {
        const QPointF global = parent.mapToGlobal(QPointF(inParent));
        QMouseEvent event(QEvent::MouseButtonPress, menu.mapFromGlobal(global), global,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &event);
    };
    const struct {
        const char* name;
        QPoint at;
        bool dropped;
    } cases[] = {{"on the button", {60, 60}, true},
                 {"beside the button", {30, 60}, false},
                 {"on the button's last pixel", {74, 74}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A press on the button opens its menu and starts menu tracking, and each case begins with
        // the attribute clear.
        sendMouse(&a, QEvent::MouseButtonPress, {10, 10});
        ASSERT_TRUE(menu.isVisible());
        EXPECT_TRUE(a.MenuTracking());
        EXPECT_FALSE(menu.testAttribute(Qt::WA_NoMouseReplay));
        pressMenuAt(c.at);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_FALSE(a.MenuTracking());
        // Only a press that lands on the button sets WA_NoMouseReplay, so that press is not handed
        // on to reopen the menu.
        EXPECT_EQ(menu.testAttribute(Qt::WA_NoMouseReplay), c.dropped);
    }
    EXPECT_TRUE(clicks.isEmpty()) << "a press that opens the menu does not click";
    parent.hide();
}

TEST(DropDownMenu, OpensAtTheCornerItsPositionAndAlignmentGive) {
    // Read the first argument as 40 wide and 20 high and the menu as 100 wide. Then dmpBottom with
    // paRight gives x = 41 − 100 = −59, paCenter gives (40 − 100) / 2 = −30, and dmpRight with
    // paRight gives −1 − 100 = −101.
    const struct {
        TWkDropDownMenuPos position;
        TPopupAlignment alignment;
        QPoint at;
    } cases[] = {
        {dmpBottom, paLeft, {-1, 20}},    {dmpBottom, paRight, {41 - 100, 20}},
        {dmpBottom, paCenter, {-30, 20}}, {dmpRight, paLeft, {40, -1}},
        {dmpRight, paRight, {-101, -1}},  {dmpRight, paCenter, {-30, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropDownMenuPoint({40, 20}, 100, c.position, c.alignment), c.at)
            << c.position << " " << c.alignment;
    }
}

} // namespace
