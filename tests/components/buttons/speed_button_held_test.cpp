// What the speed button holds but does not own, freed before the button uses it, and handlers
// that throw while the program's event loop runs the button.

#include "components/buttons/action_list.h"
#include "components/buttons/image_speed_button.h"
#include "tests/support/event_loop.h"
#include "tests/support/recording_ui_host.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Makes the protected RepeatTimer accessor public so a test can see whether the repeat timer still
// exists, and inherits the base button's constructors.
class TimedButton : public TWkImageSpeedButton {
public:
    using TWkImageSpeedButton::RepeatTimer;
    using TWkImageSpeedButton::TWkImageSpeedButton;
};

// Builds a left-button event at local (10, 10) on the heap and leaves it to the caller to own. A
// release reports no buttons held, because the button it describes has just been let go; every
// other type reports the left button held.
QMouseEvent* mouseEvent(QWidget* widget, QEvent::Type type) {
    const QPointF at(10, 10);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    return new QMouseEvent(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
}

void sendMouse(QWidget* widget, QEvent::Type type) {
    // sendEvent delivers at once and does not take the event, so the unique_ptr frees it after
    // delivery.
    std::unique_ptr<QMouseEvent> event(mouseEvent(widget, type));
    QCoreApplication::sendEvent(widget, event.get());
}

void postMouse(QWidget* widget, QEvent::Type type) {
    // postEvent takes ownership and delivers only when an event loop runs, so handlers called this
    // way run inside that loop.
    QCoreApplication::postEvent(widget, mouseEvent(widget, type));
}

QImage filledCell(QColor colour) {
    QImage cell(16, 16, QImage::Format_ARGB32);
    cell.fill(colour);
    return cell;
}

class SpeedButtonHeld : public ::testing::Test {
protected:
    SpeedButtonHeld() {
        // The cast gives the braced list one element type. Both buttons get the same size and
        // image index, so a grab of one can be compared pixel for pixel with the other.
        for (TWkImageSpeedButton* each : {static_cast<TWkImageSpeedButton*>(button), plain}) {
            each->resize(25, 25);
            each->SetImageIndex(0);
        }
        button->OnClick = TNotifyEvent::FromCallable([this](QObject*) { ++clicks; });
    }

    QWidget window;
    TimedButton* button = new TimedButton(&window);
    // Never given images or a menu: what the button looks like without them.
    TWkImageSpeedButton* plain = new TWkImageSpeedButton(&window);
    int clicks = 0;
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
};

TEST_F(SpeedButtonHeld, FreedImageListIsLetGoAndTheButtonPaintsWithoutIt) {
    auto* images = new TImageList(16, 16);
    images->AddImage(filledCell(Qt::red));
    button->SetImages(images);
    // The list is freed while the button still holds it, and Images() and the grab below read the
    // button afterwards.
    delete images;
    EXPECT_EQ(button->Images(), nullptr);
    EXPECT_EQ(button->grab().toImage(), plain->grab().toImage());
}

TEST_F(SpeedButtonHeld, ActionListLetsGoOfItsFreedImages) {
    TActionList list;
    auto* images = new TImageList(16, 16);
    images->AddImage(filledCell(Qt::blue));
    list.SetImages(images);
    auto* action = new QAction(QStringLiteral("go"), &list);
    // Freeing the images must clear the list's own pointer, so a button that takes the action
    // later gets no images through it.
    delete images;
    EXPECT_EQ(list.Images(), nullptr);
    button->SetAction(action);
    EXPECT_EQ(button->Images(), nullptr);
    // The action's text reaches the button as its caption, so the reference button needs the same
    // caption for the images to match.
    plain->SetCaption(action->text());
    EXPECT_EQ(button->grab().toImage(), plain->grab().toImage());
}

TEST_F(SpeedButtonHeld, FreedDropDownMenuIsForgottenAndTheButtonClicksAgain) {
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("one"));
    button->SetDropDownMenu(menu);
    delete menu;
    EXPECT_EQ(button->DropDownMenu(), nullptr);
    // With no menu left, the press is a plain press, and a press plus a release inside give
    // exactly one OnClick.
    sendMouse(button, QEvent::MouseButtonPress);
    sendMouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->grab().toImage(), plain->grab().toImage()) << "no drop-down mark";
}

TEST_F(SpeedButtonHeld, PopupClosedForTheMenuMayFreeTheMenuOrTheButton) {
    // Each case lets the aboutToHide handler free either the drop-down menu alone or the button as
    // well, in the middle of the button's own press.
    const struct {
        const char* name;
        bool freeButton;
    } cases[] = {{"its menu", false}, {"the button", true}};
    window.resize(200, 100);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* held = new TWkImageSpeedButton(&window);
        held->resize(25, 25);
        int heldClicks = 0;
        held->OnClick = TNotifyEvent::FromCallable([&](QObject*) { ++heldClicks; });
        // The guarded pointer turns null when held is deleted, so the test can tell whether the
        // button survived without touching freed memory.
        const QPointer<TWkImageSpeedButton> watched(held);
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("one"));
        held->SetDropDownMenu(menu);
        // A second popup is already open when the press arrives, so its aboutToHide handler runs
        // while the button is handling that press.
        QMenu open;
        open.addAction(QStringLiteral("open"));
        QObject::connect(&open, &QMenu::aboutToHide, [&] {
            if (c.freeButton)
                delete held;
            delete menu;
        });
        open.popup(window.mapToGlobal(QPoint(100, 50)));
        ASSERT_EQ(QApplication::activePopupWidget(), &open);
        sendMouse(held, QEvent::MouseButtonPress);
        EXPECT_EQ(watched.isNull(), c.freeButton);
        if (watched) {
            sendMouse(held, QEvent::MouseButtonRelease);
            EXPECT_EQ(heldClicks, 1) << "a plain press without the menu";
            delete held;
        }
    }
}

// Not every handler throws a std::exception.
TEST_F(SpeedButtonHeld, ThrowingDoubleClickHandlerIsReportedByTheLoop) {
    // A down button in a group without AllowAllUp fires OnDblClick on a double click and then
    // clicks once more. Here that handler throws an int, so the second click never comes.
    button->SetGroupIndex(1);
    button->SetDown(true);
    button->OnDblClick = TNotifyEvent::FromCallable([](QObject*) { throw 42; });
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        postMouse(button, type);
    // The loop must handle all four posted events even though one handler throws.
    ASSERT_TRUE(RunPostedEvents());
    EXPECT_EQ(host.log, QStringList{"exception: Unknown exception"});
    EXPECT_EQ(clicks, 1) << "the double click ends at its failing handler";
}

// Not every handler throws a std::exception.
TEST_F(SpeedButtonHeld, ThrowingClickHandlerOfTheAcceleratorIsReportedByTheLoop) {
    button->SetCaption(QStringLiteral("&Fire"));
    button->OnClick = TNotifyEvent::FromCallable([](QObject*) { throw 42; });
    window.show();
    QApplication::setActiveWindow(&window);
    // The Alt+F press is queued on a zero timer, so the press and the throwing click it triggers
    // run inside the loop that RunEventLoopUntil drives, not directly in the test body.
    QTimer::singleShot(0, &window,
                       [this] { QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier); });
    EXPECT_TRUE(RunEventLoopUntil([this] { return !host.log.isEmpty(); }));
    EXPECT_EQ(host.log, QStringList{"exception: Unknown exception"});
    QApplication::setActiveWindow(nullptr);
}

TEST_F(SpeedButtonHeld, RepeatHandlerThatStopsTheRepeatAndThrowsIsReportedByTheLoop) {
    button->SetAllowTimer(true);
    // The handler turns the timer off, which removes it, and then throws. The tick that called it
    // must therefore not use the timer after the handler returns.
    button->SetInitPause(1);
    button->OnClick = TNotifyEvent::FromCallable([this](QObject*) {
        button->SetAllowTimer(false);
        throw std::runtime_error("stopped");
    });
    postMouse(button, QEvent::MouseButtonPress);
    ASSERT_TRUE(RunEventLoopUntil([this] { return !host.log.isEmpty(); }));
    EXPECT_EQ(host.log, QStringList{"exception: stopped"});
    EXPECT_EQ(button->RepeatTimer(), nullptr);
    EXPECT_TRUE(RunPostedEvents()) << "the loop goes on";
    EXPECT_EQ(host.log.size(), 1) << "no tick after the timer went";
    // OnClick is cleared first, so the release that ends the press cannot throw again.
    button->OnClick = nullptr;
    postMouse(button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(RunPostedEvents());
}

} // namespace
