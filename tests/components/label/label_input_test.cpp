/*
 * Drives two labels on a shown page with mouse, key and context-menu events sent straight through
 * QApplication::sendEvent, and checks what the labels' handlers report and in what order. SetUp
 * builds both labels at fixed places. Mouse and Click build the events, and OverTarget turns
 * target points into source coordinates, because while a drag runs every pointer event still goes
 * to source. RecordMouse and RecordDrags hook handlers that append text lines to the shared log,
 * which each test compares with an expected list. Some tests install a RecordingUiHost through
 * ScopedUiHost to read what the label reports to the host, such as exceptions thrown by handlers
 * or opened links.
 */
#include "components/buttons/speed_button.h"
#include "components/label/label.h"
#include "tests/support/recording_ui_host.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Two labels on a shown page: the mouse, popup, action and drag paths of a label need a window
// that the pointer can be over.
class LabelInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.resize(300, 120);
        source = new TWkLabel(&page);
        // Auto-size is off so the fixed geometries stay put when captions change; the alignment
        // test below shows an auto-sized label changing width with its caption, which would move
        // the points OverTarget computes.
        source->SetAutoSize(false);
        source->setGeometry(10, 10, 80, 20);
        source->SetCaption(QStringLiteral("Source"));
        target = new TWkLabel(&page);
        target->SetAutoSize(false);
        target->setGeometry(150, 10, 80, 20);
        target->SetCaption(QStringLiteral("Target"));
        page.show();
        QApplication::setActiveWindow(&page);
        log.clear();
    }

    void Mouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // The local point is used as given and the global one is mapped from the receiving widget,
        // so a point outside the widget stays outside in both. button is the button that changed,
        // held is the state after the event, which is why releases pass Qt::NoButton.
        QMouseEvent event(type, at, to->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(to, &event);
    }
    void Click(QWidget* to, QPoint at) {
        Mouse(to, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(to, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // The point of target's (x, y) in source's coordinates, where source sees the pointer.
    QPoint OverTarget(int x = 5, int y = 5) {
        // Goes through screen coordinates. With the defaults, target's (5,5) is the page's
        // (155,15), and source sits at (10,10), so the result is (145,5).
        return source->mapFromGlobal(target->mapToGlobal(QPoint(x, y)));
    }

    void RecordMouse(TWkLabel* label) {
        // Each handler appends one line to log, and the tests compare these exact strings, so
        // changing a format changes every expected list.
        label->OnClick = TNotifyEvent::FromCallable([this](QObject*) { log << "click"; });
        label->OnDblClick = TNotifyEvent::FromCallable([this](QObject*) { log << "dblclick"; });
        const auto press = [this](const char* what) {
            return TMouseEvent::FromCallable(
                [this, what](QObject*, TMouseButton button, TMouseShiftState shift, int x, int y) {
                    // Produces "what button x,y[ double][ shift]". The button is written as its
                    // integer value, which the tests expect to be 0 for the left button and 1 for
                    // the right.
                    log << QStringLiteral("%1 %2 %3,%4%5%6")
                               .arg(QLatin1String(what))
                               .arg(int(button))
                               .arg(x)
                               .arg(y)
                               .arg(shift.Double ? " double" : "")
                               .arg(shift.Keys & Qt::ShiftModifier ? " shift" : "");
                });
        };
        label->OnMouseDown = press("down");
        label->OnMouseUp = press("up");
        label->OnMouseMove =
            TMouseMoveEvent::FromCallable([this](QObject*, TMouseShiftState shift, int x, int y) {
                // " left" comes from the held-button state, because a move event changes no
                // button.
                log << QStringLiteral("move %1,%2%3")
                           .arg(x)
                           .arg(y)
                           .arg(shift.Buttons & Qt::LeftButton ? " left" : "");
            });
    }

    void RecordDrags() {
        // With dmAutomatic, a press followed by a move starts a drag without any call from the
        // test.
        source->SetDragMode(dmAutomatic);
        source->OnEndDrag =
            TEndDragEvent::FromCallable([this](QObject*, QObject* to, int x, int y) {
                // "none" is what the tests expect when no control took the drop; those cases also
                // report 0,0.
                log << QStringLiteral("end %1 %2,%3")
                           .arg(to == target    ? "target"
                                : to == nullptr ? "none"
                                                : "other")
                           .arg(x)
                           .arg(y);
            });
        target->OnDragOver = TDragOverEvent::FromCallable(
            [this](QObject*, QObject* from, int, int, TDragState state, bool& accept) {
                // The state is logged as an integer; the tests expect 0 on entering, 2 on moving
                // within and 1 on leaving.
                log << QStringLiteral("over %1").arg(int(state));
                // Only drags that come from source are accepted.
                accept = from == source;
            });
        target->OnDragDrop =
            TDragDropEvent::FromCallable([this](QObject*, QObject* from, int x, int y) {
                log << QStringLiteral("drop %1 %2,%3")
                           .arg(from == source ? "source" : "?")
                           .arg(x)
                           .arg(y);
            });
    }

    // The page owns both labels as children, so they are freed with the fixture; a test that
    // deletes one itself must clear the matching pointer.
    QWidget page;
    TWkLabel* source = nullptr;
    TWkLabel* target = nullptr;
    QStringList log;
};

// A double click gives one click only: press, release, double-click, release yields click, then
// dblclick followed by a down flagged " double", and no second click. The right-button press and
// release log no click.
TEST_F(LabelInputTest, MouseEventsReachTheirHandlersAndADoubleClickIsNoSecondClick) {
    RecordMouse(source);
    // Shift is held on this press only, so " shift" shows in the first line and nowhere else.
    Mouse(source, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton,
          Qt::ShiftModifier);
    // The button is held, so the move reports " left" even though the event itself changes no
    // button.
    Mouse(source, QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
    Mouse(source, QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
    Mouse(source, QEvent::MouseButtonDblClick, {7, 8}, Qt::LeftButton, Qt::LeftButton);
    Mouse(source, QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
    Mouse(source, QEvent::MouseButtonPress, {2, 3}, Qt::RightButton, Qt::RightButton);
    Mouse(source, QEvent::MouseButtonRelease, {2, 3}, Qt::RightButton, Qt::NoButton);
    Mouse(source, QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(log,
              QStringList({"down 0 5,6 shift", "move 7,8 left", "up 0 7,8", "click", "dblclick",
                           "down 0 7,8 double", "up 0 7,8", "down 1 2,3", "up 1 2,3", "move 4,4"}));
}

// Each throwing handler is reported to the host as "exception: text". The up handler still runs
// after the down handler threw. The second pass shows that the label still turns a press and a
// release into a click.
TEST_F(LabelInputTest, AThrowingMouseHandlerIsReportedAndTheLabelGoesOn) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    const auto failing = [](const char* text) {
        return TMouseEvent::FromCallable([text](QObject*, TMouseButton, TMouseShiftState, int,
                                                int) { throw std::runtime_error(text); });
    };
    source->OnMouseDown = failing("down failed");
    source->OnMouseUp = failing("up failed");
    Click(source, {5, 5});
    // log stays empty in this pass, because RecordMouse has not run yet.
    EXPECT_EQ(host.log, (QStringList{"exception: down failed", "exception: up failed"}));

    RecordMouse(source);
    Click(source, {5, 5});
    EXPECT_EQ(log, (QStringList{"down 0 5,5", "up 0 5,5", "click"}));
}

TEST_F(LabelInputTest, ReleaseOutsideTheLabelIsNoClick) {
    RecordMouse(source);
    Mouse(source, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // (200,5) is outside source's 80x20 rectangle, so this is no click, even though source
    // receives both the press and the release.
    Mouse(source, QEvent::MouseButtonRelease, {200, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(log.contains("click"));
}

TEST_F(LabelInputTest, ContextPopupShowsThePopupMenuUnlessAHandlerTookIt) {
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    source->SetPopupMenu(&menu);
    TPoint seen{0, 0};
    bool take = true;
    source->OnContextPopup =
        TContextPopupEvent::FromCallable([&](QObject*, TPoint at, bool& handled) {
            seen = at;
            handled = take;
        });
    // Returns whether the label accepted the event; an event that is not accepted goes on to the
    // parent.
    const auto ask = [&](QContextMenuEvent::Reason reason, QPoint at) {
        QContextMenuEvent event(reason, at, source->mapToGlobal(at));
        QApplication::sendEvent(source, &event);
        return event.isAccepted();
    };

    // The handler sets handled, so the menu stays hidden and the handler receives the event's own
    // point.
    EXPECT_TRUE(ask(QContextMenuEvent::Mouse, {4, 5}));
    EXPECT_EQ(seen.X, 4);
    EXPECT_EQ(seen.Y, 5);
    EXPECT_FALSE(menu.isVisible()) << "the handler showed its own";

    take = false;
    // For a keyboard request the handler receives (-1,-1), not the event's (0,0), and since it
    // leaves handled false the menu is shown.
    EXPECT_TRUE(ask(QContextMenuEvent::Keyboard, {0, 0}));
    EXPECT_EQ(seen.X, -1);
    EXPECT_EQ(seen.Y, -1);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    source->SetPopupMenu(nullptr);
    // With no menu, and a handler that does not handle it, the label leaves the event unaccepted.
    EXPECT_FALSE(ask(QContextMenuEvent::Mouse, {4, 5})) << "left to the parent";
    {
        // The menu is destroyed while the label still names it, and PopupMenu must then return
        // null.
        QMenu gone;
        source->SetPopupMenu(&gone);
    }
    EXPECT_EQ(source->PopupMenu(), nullptr);
}

TEST_F(LabelInputTest, TheLabelShowsItsActionAndAClickTriggersIt) {
    auto* action = new QAction(QStringLiteral("&Read"), &page);
    action->setToolTip(QStringLiteral("Read the configuration"));
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    source->SetAction(action);
    // The caption keeps the action's text unchanged, including the ampersand.
    EXPECT_EQ(source->Caption(), QStringLiteral("&Read"));
    EXPECT_EQ(source->toolTip(), QStringLiteral("Read the configuration"));

    // Later changes to the action carry over to the label: its text, its enabled state and its
    // visibility.
    action->setText(QStringLiteral("&Write"));
    action->setEnabled(false);
    EXPECT_EQ(source->Caption(), QStringLiteral("&Write"));
    EXPECT_FALSE(source->isEnabled());
    action->setEnabled(true);
    action->setVisible(false);
    EXPECT_TRUE(source->isHidden());
    action->setVisible(true);

    // With no OnClick set, a click triggers the action once.
    Click(source, {5, 5});
    EXPECT_EQ(triggered, 1);
    source->OnClick = TNotifyEvent::FromCallable([&](QObject*) { log << "click"; });
    Click(source, {5, 5});
    EXPECT_EQ(triggered, 1) << "OnClick takes the action's place";
    EXPECT_EQ(log, QStringList({"click"}));

    // After the action is deleted, the label must drop its reference to it, and a click with
    // neither an action nor OnClick must still go through.
    delete action;
    EXPECT_EQ(source->Action(), nullptr);
    source->OnClick = {};
    Click(source, {5, 5});
}

// In bdRightToLeftReadingOnly mode, ".X" paints the same pixels as "X." in left-to-right mode,
// while ".X" in left-to-right mode differs, so the leading full stop is painted at the end.
// Reading-only mode does not mirror the alignment and does not follow the parent.
TEST_F(LabelInputTest, RightToLeftReadingPutsLeadingPunctuationAtTheEnd) {
    const auto shot = [&](const QString& caption, TBiDiMode mode) {
        source->SetCaption(caption);
        source->SetBiDiMode(mode);
        return source->grab().toImage();
    };
    const QImage ltr = shot(QStringLiteral("X."), bdLeftToRight);
    const QImage rtl = shot(QStringLiteral(".X"), bdRightToLeftReadingOnly);
    EXPECT_EQ(rtl, ltr);
    EXPECT_NE(shot(QStringLiteral(".X"), bdLeftToRight), ltr);
    EXPECT_FALSE(source->ParentBiDiMode());
    EXPECT_FALSE(source->UseRightToLeftAlignment());

    // Once ParentBiDiMode is set, BiDiMode follows the page: left-to-right until the page turns
    // right-to-left, then bdRightToLeft, with both alignment and reading mirrored.
    source->SetParentBiDiMode(true);
    EXPECT_EQ(source->BiDiMode(), bdLeftToRight);
    page.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(source->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(source->UseRightToLeftAlignment());
    EXPECT_TRUE(source->UseRightToLeftReading());
}

// An auto-sized right-aligned label keeps its right edge when the caption grows; mirrored for
// right-to-left alignment.
TEST_F(LabelInputTest, RightToLeftAlignmentMirrorsWhichEdgeAnAutoSizedLabelKeeps) {
    // Right justify in left-to-right mode keeps the right edge, and bdRightToLeft swaps which
    // justification keeps which edge. Reading-only mode mirrors no alignment, so left justify
    // still keeps the left edge.
    const struct {
        TAlignment alignment;
        TBiDiMode mode;
        bool keepsRight;
    } cases[] = {
        {taRightJustify, bdLeftToRight, true},
        {taLeftJustify, bdLeftToRight, false},
        {taLeftJustify, bdRightToLeft, true},
        {taRightJustify, bdRightToLeft, false},
        {taLeftJustify, bdRightToLeftReadingOnly, false},
    };
    for (const auto& c : cases) {
        auto* label = new TWkLabel(&page);
        label->SetCaption(QStringLiteral("A"));
        label->SetAlignment(c.alignment);
        label->SetBiDiMode(c.mode);
        label->Loaded();
        const QRect before = label->geometry();
        label->SetCaption(QStringLiteral("A much longer caption"));
        const QRect after = label->geometry();
        // ASSERT, because if the caption did not widen the label the edge check proves nothing. It
        // leaves the test early, and the page still frees the label.
        ASSERT_GT(after.width(), before.width());
        if (c.keepsRight)
            EXPECT_EQ(after.right(), before.right()) << c.alignment << " " << c.mode;
        else
            EXPECT_EQ(after.left(), before.left()) << c.alignment << " " << c.mode;
        delete label;
    }
}

TEST_F(LabelInputTest, HotTrackSettingsComeFromASpeedButtonOrAnotherLabel) {
    TWkCustomSpeedButton button(&page);
    // The button's font options are set empty, so the label's copy can be compared with a default
    // TWkTrackFontOptions.
    button.SetHotTrackFontOptions({});
    QFont bold;
    bold.setBold(true);
    bold.setPixelSize(20);
    button.SetHotTrackFont(bold, clRed);
    button.SetHotTrack(true);
    button.HotTrackOptions()->SetEnabled(true);
    button.HotTrackOptions()->SetColor(clLime);
    button.HotTrackOptions()->SetFrameVisible(true);

    // AssignHotTrack copies the flag, the font with its colour, the font options and the options
    // block. Assigning from a label carries the same values on.
    source->AssignHotTrack(button);
    EXPECT_TRUE(source->HotTrack());
    EXPECT_EQ(source->HotTrackFontOptions(), TWkTrackFontOptions{});
    EXPECT_EQ(source->HotTrackFont().Color, clRed);
    // The button's 20-pixel font comes back with Height -20.
    EXPECT_EQ(source->HotTrackFont().Height, -20);
    EXPECT_TRUE(source->HotTrackFont().Style & fsBold);
    EXPECT_TRUE(source->HotTrackOptions().Enabled());
    EXPECT_EQ(source->HotTrackOptions().Color(), clLime);
    EXPECT_TRUE(source->HotTrackOptions().FrameVisible());

    target->AssignHotTrack(*source);
    EXPECT_TRUE(target->HotTrack());
    EXPECT_EQ(target->HotTrackFont().Color, clRed);
    EXPECT_EQ(target->HotTrackOptions().Color(), clLime);
}

// A press alone starts no drag. The first move over target logs state 0 and the next one 2. The
// drop reaches target in target's own coordinates (6,7), and OnEndDrag names target with the same
// point.
TEST_F(LabelInputTest, AutomaticDragDropsOnATargetThatTakesIt) {
    RecordDrags();
    Mouse(source, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(source->Dragging()) << "waits for the pointer to move";
    Mouse(source, QEvent::MouseMove, OverTarget(5, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(source->Dragging());
    Mouse(source, QEvent::MouseMove, OverTarget(6, 7), Qt::NoButton, Qt::LeftButton);
    // Over a target that accepts, the cursor shows the move shape.
    EXPECT_EQ(source->cursor().shape(), Qt::DragMoveCursor);
    Mouse(source, QEvent::MouseButtonRelease, OverTarget(6, 7), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(log, QStringList({"over 0", "over 2", "drop source 6,7", "end target 6,7"}));
}

TEST_F(LabelInputTest, DragEndsWithoutTargetWhenRefusedCancelledOrNeverStarted) {
    RecordDrags();
    int clicks = 0;
    source->OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++clicks; });

    // Released over the page, which takes no drags.
    Mouse(source, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // (5,60) in source is (15,70) on the page, below both labels, where only the page lies.
    Mouse(source, QEvent::MouseMove, {5, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(source->cursor().shape(), Qt::ForbiddenCursor);
    Mouse(source, QEvent::MouseButtonRelease, {5, 60}, Qt::LeftButton, Qt::NoButton);
    // A drag that nobody took ends with none and 0,0, not with the release point.
    EXPECT_EQ(log, QStringList({"end none 0,0"}));

    // Escape over the target: it hears the drag leave.
    log.clear();
    Mouse(source, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Mouse(source, QEvent::MouseMove, OverTarget(), Qt::NoButton, Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The Escape key goes to the page, not to source, and still cancels the drag; target then logs
    // state 1.
    QApplication::sendEvent(&page, &escape);
    EXPECT_FALSE(source->Dragging());
    // A release after a cancel gives neither a drop nor a click.
    Mouse(source, QEvent::MouseButtonRelease, OverTarget(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"over 0", "over 1", "end none 0,0"}));
    EXPECT_EQ(clicks, 0);

    // A press released where it began is a click, not a drag.
    log.clear();
    // Without a move, dmAutomatic starts no drag, so only OnClick runs.
    Click(source, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.isEmpty());
}

// A handler that closes what the label belongs to frees the label inside its own event.
TEST_F(LabelInputTest, AHandlerMayFreeTheLabel) {
    RecordingUiHost host;
    ScopedUiHost guard(host);
    const struct {
        const char* name;
        void (*hook)(TWkLabel* label, std::function<void()> free);
        bool doubleClick;
    } cases[] = {
        {"OnClick",
         [](TWkLabel* l, std::function<void()> f) {
             l->OnClick = TNotifyEvent::FromCallable([f](QObject*) { f(); });
         },
         false},
        {"OnMouseUp",
         [](TWkLabel* l, std::function<void()> f) {
             l->OnMouseUp = TMouseEvent::FromCallable(
                 [f](QObject*, TMouseButton, TMouseShiftState, int, int) { f(); });
         },
         false},
        {"OnDblClick",
         [](TWkLabel* l, std::function<void()> f) {
             l->OnDblClick = TNotifyEvent::FromCallable([f](QObject*) { f(); });
         },
         true},
    };
    for (const auto& c : cases) {
        // The QPointer becomes null when the handler deletes the label, and the loop checks this
        // instead of touching a freed object.
        QPointer<TWkLabel> label = new TWkLabel(&page);
        label->setGeometry(10, 40, 60, 20);
        label->SetURL(QStringLiteral("https://example.org"));
        c.hook(label, [label] { delete label.data(); });
        const QEvent::Type press =
            c.doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
        QMouseEvent down(press, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &down);
        // The release is sent only if the label survived the press; in the OnClick and OnMouseUp
        // cases the release frees it.
        if (!label.isNull()) {
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5),
                           label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(label, &up);
        }
        EXPECT_TRUE(label.isNull()) << c.name;
    }
    // Each of the three labels carries a URL, yet the host must record exactly one shellOpen.
    EXPECT_EQ(host.entries(QStringLiteral("shellOpen")).size(), 1) << "the URL read before";
}

TEST_F(LabelInputTest, ADropHandlerMayFreeTheSource) {
    RecordDrags();
    // Frees source inside target's drop handler and clears the fixture pointer, so nothing else
    // uses it afterwards.
    target->OnDragDrop = TDragDropEvent::FromCallable([this](QObject*, QObject*, int, int) {
        delete source;
        source = nullptr;
    });
    QPointer<TWkLabel> watched = source;
    const QPoint over = OverTarget();
    Mouse(source, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Mouse(source, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    // The screen position is mapped from target at (5,5), the same screen point as over, because
    // OverTarget's defaults are 5,5.
    QMouseEvent release(QEvent::MouseButtonRelease, over, target->mapToGlobal(QPoint(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The event goes through the QPointer, which still points at the label up to this call and
    // must be null after it.
    QApplication::sendEvent(watched, &release);
    EXPECT_TRUE(watched.isNull());
}

} // namespace
