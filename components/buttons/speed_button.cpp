/*
 * Implements a windowless push button whose setters mostly store a value and repaint, while Down,
 * GroupIndex and AllowAllUp also notify the other speed buttons under the same parent. A left
 * press marks the button as pressing, may open its drop-down menu or start the repeat timer, and
 * the release finishes the press in finishPress, which toggles a grouped button and clicks when
 * the release lands inside. Every event passes through event(), so exceptions from handlers are
 * reported rather than thrown into Qt's event loop. The caption's mnemonic is held as a window
 * shortcut id, and liveButtons counts the buttons in existence.
 */
#include "components/buttons/speed_button.h"

#include "components/draw/themed_background.h"
#include "platform/ui/reported_step.h"
#include "platform/ui/ui_host.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

namespace {

// How long ButtonClick shows the pressed look.
constexpr unsigned PressShowMs = 20;

// Incremented by each constructor and decremented by the destructor; LiveButtonCount returns it.
int liveButtons = 0;

} // namespace

// Worked example for an 80x24 button and a 100-wide menu at the bottom: paLeft gives (-1, 24),
// paRight gives (80+1-100, 24) = (-19, 24) and paCenter gives (40-50, 24) = (-10, 24). In the
// other position, paLeft opens at the button's right edge (80, -1), paRight opens left of it at
// (-101, -1), and paCenter still opens below.
QPoint DropDownMenuPoint(QSize button, int menuWidth, TWkDropDownMenuPos position,
                         TPopupAlignment alignment) {
    const int w = button.width();
    const int h = button.height();
    if (position == dmpBottom) {
        switch (alignment) {
        case paLeft:
            return {-1, h};
        case paRight:
            return {w + 1 - menuWidth, h};
        case paCenter:
            return {w / 2 - menuWidth / 2, h};
        }
    }
    switch (alignment) {
    case paLeft:
        return {w, -1};
    case paRight:
        return {-1 - menuWidth, -1};
    case paCenter:
        return {w / 2 - menuWidth / 2, h};
    }
    return {};
}

TWkCustomSpeedButton::TWkCustomSpeedButton(QWidget* parent)
    : TWkExGraphicControl(parent), TWkPublishedDrag(this),
      FHotTrackOptions(new TWkHotTrackOptions(this)) {
    // Starts at 25x25 and takes no focus; mouse tracking feeds the hot state through the enter and
    // leave notifications.
    setGeometry(0, 0, 25, 25);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    FGlyph.SetGrayNewStyle(true);
    FGlyph.OnChange = [this] {
        update();
    };
    // Seeds the hot-track font from the widget's font before any hot-track option is set.
    followFont();
    ++liveButtons;
}

TWkCustomSpeedButton::~TWkCustomSpeedButton() {
    --liveButtons;
}

int TWkCustomSpeedButton::LiveButtonCount() {
    return liveButtons;
}

void TWkCustomSpeedButton::SetState(TWkButtonState state) {
    if (state == FState)
        return;
    FState = state;
    update();
}

void TWkCustomSpeedButton::SetDown(bool value) {
    // Ignored without a group. Once the button is down, going up is refused unless AllowAllUp is
    // set. For example, a down button with AllowAllUp false stays down after SetDown(false).
    if (FGroupIndex == 0 || value == FDown)
        return;
    if (FDown && !FAllowAllUp)
        return;
    FDown = value;
    // Also when the mouse pressed it: a held-down button shows its group look at once.
    FState = value ? rbsExclusive : rbsUp;
    update();
    // Only going down notifies the group, which releases any sibling that is down.
    if (value)
        broadcastGroup();
}

void TWkCustomSpeedButton::SetGroupIndex(int value) {
    if (value == FGroupIndex)
        return;
    FGroupIndex = value;
    // Joining a group while down releases that group's down sibling, and the siblings take this
    // button's AllowAllUp.
    broadcastGroup();
}

void TWkCustomSpeedButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp)
        return;
    FAllowAllUp = value;
    broadcastGroup();
}

void TWkCustomSpeedButton::broadcastGroup() {
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent form a group, so buttons with the same index under
    // another parent are unaffected. The list includes this button, and groupChanged skips it.
    const auto siblings =
        parentWidget()->findChildren<TWkCustomSpeedButton*>(Qt::FindDirectChildrenOnly);
    for (TWkCustomSpeedButton* sibling : siblings)
        sibling->groupChanged(this);
}

void TWkCustomSpeedButton::groupChanged(TWkCustomSpeedButton* sender) {
    // Releases the button directly instead of through SetDown, so AllowAllUp cannot refuse the
    // release and no second broadcast starts. Copying AllowAllUp keeps one setting across the
    // whole group.
    if (sender == this || sender->FGroupIndex != FGroupIndex)
        return;
    if (sender->FDown && FDown) {
        FDown = false;
        FState = rbsUp;
        update();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

void TWkCustomSpeedButton::SetAllowTimer(bool value) {
    // Turning it on creates nothing here; startRepeatTimer makes the timer on the next left press.
    FAllowTimer = value;
    if (!value && FRepeatTimer) {
        FRepeatTimer->stop();
        // A click handler of the timer's own tick may be what turned it off.
        FRepeatTimer->deleteLater();
        FRepeatTimer = nullptr;
    }
}

void TWkCustomSpeedButton::SetFlat(bool value) {
    if (value == FFlat)
        return;
    FFlat = value;
    update();
}

void TWkCustomSpeedButton::SetTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    update();
}

void TWkCustomSpeedButton::SetColor(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TWkCustomSpeedButton::SetCaption(const QString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    updateAccelerator();
    update();
}

// The caption's "&" letter with Alt clicks the button from anywhere in its window.
void TWkCustomSpeedButton::updateAccelerator() {
    // An id of 0 means no shortcut is held. The old id is released first, and a caption without a
    // mnemonic leaves the id at 0.
    if (FAcceleratorId != 0)
        releaseShortcut(FAcceleratorId);
    FAcceleratorId = 0;
    const QKeySequence accelerator = QKeySequence::mnemonic(FCaption);
    if (!accelerator.isEmpty())
        FAcceleratorId = grabShortcut(accelerator, Qt::WindowShortcut);
}

// Every handler of the button runs from here: what one throws is reported, not let through
// Qt's event loop.
bool TWkCustomSpeedButton::event(QEvent* event) {
    bool result = true;
    RunReported([&] { result = dispatchEvent(event); });
    return result;
}

bool TWkCustomSpeedButton::dispatchEvent(QEvent* event) {
    // Only the shortcut this button grabbed is handled here. A disabled button still consumes it
    // and returns true, but it does not click.
    if (event->type() != QEvent::Shortcut ||
        static_cast<QShortcutEvent*>(event)->shortcutId() != FAcceleratorId)
        return TWkExGraphicControl::event(event);
    if (isEnabled())
        clickFromEvent();
    return true;
}

void TWkCustomSpeedButton::SetLayout(TButtonLayout value) {
    FLayout = value;
    update();
}

void TWkCustomSpeedButton::SetMargin(int value) {
    // -1 is the default, and any value from -1 upward is accepted.
    if (value < -1 || value == FMargin)
        return;
    FMargin = value;
    update();
}

void TWkCustomSpeedButton::SetSpacing(int value) {
    FSpacing = value;
    update();
}

void TWkCustomSpeedButton::SetAlignment(TAlignment value) {
    if (value == FGlyph.Alignment())
        return;
    FGlyph.SetAlignment(value);
    update();
}

void TWkCustomSpeedButton::SetWordWrap(bool value) {
    if (value == FGlyph.WordWrap())
        return;
    FGlyph.SetWordWrap(value);
    update();
}

void TWkCustomSpeedButton::SetStyle(TButtonStyle value) {
    FStyle = value;
    update();
}

void TWkCustomSpeedButton::SetGrayedInactive(bool value) {
    FInactiveGrayed = value;
    update();
}

void TWkCustomSpeedButton::SetMarkDropDown(bool value) {
    FMarkDropDown = value;
    update();
}

void TWkCustomSpeedButton::SetHotTrack(bool value) {
    FHotTrack = value;
    update();
}

void TWkCustomSpeedButton::SetHotTrackFontOptions(TWkTrackFontOptions value) {
    FHotTrackFontOptions = value;
    followFont();
}

void TWkCustomSpeedButton::SetHotTrackFont(const QFont& font, TColor color) {
    FHotTrackFont = FromQFont(font, color);
    followFont();
}

QMenu* TWkCustomSpeedButton::DropDownMenu() const {
    return FDropDownMenu;
}

void TWkCustomSpeedButton::SetDropDownMenu(QMenu* menu) {
    FDropDownMenu = menu;
    update();
}

void TWkCustomSpeedButton::followFont() {
    // Builds the hot-track font from the widget font and the palette's button text colour, with
    // FHotTrackFontOptions passed to CopyFontExcept.
    const TFont source = FromQFont(font(), FromQColor(palette().color(QPalette::ButtonText)));
    CopyFontExcept(FHotTrackFont, source, FHotTrackFontOptions);
}

void TWkCustomSpeedButton::Click() {
    // The dialog result is set before OnClick runs, but only when the button's top-level window is
    // a QDialog.
    if (FModalResult != 0) {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(FModalResult);
    }
    if (OnClick)
        OnClick(this);
}

// A handler's exception ends at the mouse event; it is reported and the button goes on.
void TWkCustomSpeedButton::clickFromEvent() {
    RunReported([this] { Click(); });
}

void TWkCustomSpeedButton::ButtonClick() {
    // A button with a drop-down menu never clicks from code. Pressed looks are shown only for a
    // button that is not already down.
    if (FMenuTracking || !isEnabled() || FDropDownMenu)
        return;
    if (!FDown) {
        FState = rbsDown;
        update();
    }
    // The wait and the click run handlers, which may free the button.
    const QPointer<TWkCustomSpeedButton> alive(this);
    uiHost().sleep(PressShowMs);
    if (!alive)
        return;
    // A grouped button toggles here and then clicks. If SetDown refuses the toggle, FState is
    // still rbsUp, so the SetState call below puts back the exclusive look. An ungrouped button
    // only repaints, because it already clicked inside the try block.
    auto release = [this, &alive] {
        if (!alive)
            return;
        FState = rbsUp;
        if (FGroupIndex == 0) {
            update();
        } else {
            SetDown(!FDown);
            // A button that stays down (no AllowAllUp) keeps its group look.
            if (FDown)
                SetState(rbsExclusive);
            Click();
        }
    };
    try {
        if (FGroupIndex == 0)
            Click();
    } catch (...) {
        release();
        throw;
    }
    release();
}

bool TWkCustomSpeedButton::CheckBtnMenuDropDown() {
    if (!FDropDownMenu)
        return false;
    // The position is computed from the menu's size hint before any popup is closed.
    const QPoint at =
        DropDownMenuPoint(size(), FDropDownMenu->sizeHint().width(), FMenuPosition, FMenuAlignment);
    // Closing another popup runs its handlers, which may free the button or its menu.
    const QPointer<TWkCustomSpeedButton> alive(this);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (!alive || !FDropDownMenu)
        return false;
    FMenuTracking = true;
    // UniqueConnection keeps repeated openings from connecting menuClosed more than once.
    QObject::connect(FDropDownMenu, &QMenu::aboutToHide, this, &TWkCustomSpeedButton::menuClosed,
                     Qt::UniqueConnection);
    // Cleared on every opening because eventFilter may have set it when the menu was last closed.
    FDropDownMenu->setAttribute(Qt::WA_NoMouseReplay, false);
    FDropDownMenu->installEventFilter(this);
    FDropDownMenu->popup(mapToGlobal(at));
    return true;
}

// A press on the button that closes its menu ends there: Qt would hand it on to the button,
// which would open the menu again.
bool TWkCustomSpeedButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FDropDownMenu && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The press counts only when it falls outside the menu and inside this button's rectangle.
        if (!FDropDownMenu->geometry().contains(at) && rect().contains(mapFromGlobal(at)))
            FDropDownMenu->setAttribute(Qt::WA_NoMouseReplay);
    }
    return TWkExGraphicControl::eventFilter(watched, event);
}

void TWkCustomSpeedButton::menuClosed() {
    // The filter installed in CheckBtnMenuDropDown is removed. The hot state is then recomputed,
    // since the mouse may have moved while the menu was open.
    if (QObject* menu = sender())
        menu->removeEventFilter(this);
    FMenuTracking = false;
    UpdateTracking();
}

void TWkCustomSpeedButton::UpdateTracking() {
    // The button is hot only when it is enabled, the application has an active window, and the
    // widget under the cursor is this button itself. A widget lying on top of it counts as not
    // over.
    const bool over = isEnabled() && QApplication::activeWindow() != nullptr &&
                      QApplication::widgetAt(QCursor::pos()) == this;
    setMouseInControl(over);
}

void TWkCustomSpeedButton::setMouseInControl(bool over) {
    if (over == FMouseInControl)
        return;
    FMouseInControl = over;
    // A flat button keeps its look while a press would drag it or something holds the mouse;
    // no button changes its look while it is dragged.
    const bool flatLook = FFlat && DragMode() != dmAutomatic && !QWidget::mouseGrabber();
    // The repaint happens only when the hot state changes what the button shows.
    if ((ThemesEnabled() || FHotTrack || flatLook) && isEnabled() && !Dragging())
        update();
}

bool TWkCustomSpeedButton::NotifyMouseEnter(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyMouseEnter(event);
    if (isEnabled())
        setMouseInControl(true);
    return result;
}

bool TWkCustomSpeedButton::NotifyMouseLeave(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyMouseLeave(event);
    // While a press is in progress, leaving keeps the hot state so the held button keeps its look.
    if (!FDragging)
        setMouseInControl(false);
    return result;
}

void TWkCustomSpeedButton::preDeriveGlyph() {
    // Prepares the glyph for the look the button shows at rest: disabled, inactive for a flat
    // button, otherwise up.
    FGlyph.CreateButtonGlyph(!isEnabled() ? rbsDisabled : FFlat ? rbsInactive : rbsUp);
}

bool TWkCustomSpeedButton::NotifyEnabledChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyEnabledChanged(event);
    if (!isEnabled()) {
        // Disabling the button cancels a press in progress. Re-enabling a button whose state was
        // rbsDisabled restores the exclusive look when it is down in a group.
        FDragging = false;
    } else if (FState == rbsDisabled) {
        FState = FDown && FGroupIndex != 0 ? rbsExclusive : rbsUp;
    }
    preDeriveGlyph();
    UpdateTracking();
    update();
    return result;
}

bool TWkCustomSpeedButton::NotifyVisibleChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyVisibleChanged(event);
    preDeriveGlyph();
    UpdateTracking();
    return result;
}

bool TWkCustomSpeedButton::NotifyFontChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyFontChanged(event);
    followFont();
    return result;
}

bool TWkCustomSpeedButton::NotifyParentFontChanged(QEvent* event) {
    const bool result = TWkExGraphicControl::NotifyParentFontChanged(event);
    followFont();
    return result;
}

// The derived glyphs hold the button face colour of the palette they were made with.
bool TWkCustomSpeedButton::NotifyColorChanged(QEvent* event) {
    // Drops the derived glyphs so they are made again with the new colours.
    FGlyph.Invalidate();
    return TWkExGraphicControl::NotifyColorChanged(event);
}

bool TWkCustomSpeedButton::NotifyParentColorChanged(QEvent* event) {
    FGlyph.Invalidate();
    return TWkExGraphicControl::NotifyParentColorChanged(event);
}

void TWkCustomSpeedButton::mousePressEvent(QMouseEvent* event) {
    // Presses are ignored while the drop-down menu is open.
    if (FMenuTracking)
        return;
    if (event->button() == Qt::LeftButton && DragsOnPress() && isEnabled()) {
        event->accept();
        FDrag->BeginDrag(false);
        return;
    }
    // Qt's default double-click handling calls this method with a MouseButtonDblClick event, so
    // only single presses record FDownAtPress.
    if (event->type() == QEvent::MouseButtonPress)
        FDownAtPress = FDown;
    TWkExGraphicControl::mousePressEvent(event);
    // The button takes its mouse events: the control behind it (an edit's text) does not see them.
    event->accept();
    setMouseInControl(true);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (!FDown) {
        FState = rbsDown;
        update();
    }
    // Marks a press in progress; Pressing() reports it, and the move, release and repeat code
    // depend on it.
    FDragging = true;
    const QPointer<TWkCustomSpeedButton> alive(this);
    // When a menu opens, the press is finished at once. Because FMenuTracking is already true,
    // finishPress toggles and resets the button but skips the click.
    if (FDropDownMenu && CheckBtnMenuDropDown()) {
        finishPress(event->position().toPoint());
        return;
    }
    // CheckBtnMenuDropDown may have closed another popup, and that popup's handlers may have freed
    // this button.
    if (!alive || !FAllowTimer)
        return;
    startRepeatTimer();
}

void TWkCustomSpeedButton::startRepeatTimer() {
    if (!FRepeatTimer) {
        FRepeatTimer = new QTimer(this);
        // Each tick runs through RunReported, so exceptions from a tick are reported.
        connect(FRepeatTimer, &QTimer::timeout, this,
                [this] { RunReported([this] { RepeatTimerTick(); }); });
    }
    // The first tick comes after InitPause, and RepeatTimerTick then switches the timer to
    // RepeatInterval. With 500 and 100 ms, clicks come at 500, 600, 700 ms and so on while the
    // button is held.
    FRepeatTimer->start(FInitRepeatPause);
}

void TWkCustomSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag->MouseMoved(event->globalPosition().toPoint()))
        return;
    TWkExGraphicControl::mouseMoveEvent(event);
    event->accept();
    if (!FDragging)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // While the button is held, its look follows the cursor: down inside and up outside. A grouped
    // button that is already down keeps the exclusive look.
    SetState(FDown ? rbsExclusive : inside ? rbsDown : rbsUp);
}

void TWkCustomSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    // The drop handlers may free the button.
    if (FDrag->MouseReleased(event->globalPosition().toPoint()))
        return;
    TWkExGraphicControl::mouseReleaseEvent(event);
    event->accept();
    // The click may free the button.
    const QPointer<TWkCustomSpeedButton> alive(this);
    if (event->button() == Qt::LeftButton)
        finishPress(event->position().toPoint());
    // The repeat timer stops on every release.
    if (alive && FRepeatTimer)
        FRepeatTimer->stop();
}

void TWkCustomSpeedButton::finishPress(const QPoint& at) {
    if (!FDragging)
        return;
    FDragging = false;
    // The release point is in button coordinates, so any point with x from 0 to width()-1 and y
    // from 0 to height()-1 is inside.
    const bool inside = at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() < height();
    if (FGroupIndex != 0) {
        if (inside) {
            SetDown(!FDown);
        } else if (FDown) {
            // Releasing outside leaves a grouped button untoggled, and a button that is down keeps
            // its exclusive look.
            FState = rbsExclusive;
        }
        update();
    } else {
        FState = rbsUp;
        // The hot state is cleared here, and UpdateTracking restores it if the cursor is still
        // over the button.
        setMouseInControl(false);
        update();
    }
    const QPointer<TWkCustomSpeedButton> alive(this);
    if (inside && !FMenuTracking)
        clickFromEvent();
    if (alive)
        UpdateTracking();
}

// Qt's own handling presses the button again. Only a button that was down before the double
// click began and still is takes the second press (and fires OnDblClick); on any other one a
// double click is the one click its first press made.
void TWkCustomSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // This test uses FDownAtPress, which recorded the state before the double click's first press.
    if (FMenuTracking || !FDown || !FDownAtPress)
        return;
    FireNotifyEvent(OnDblClick, this);
    TWkExGraphicControl::mouseDoubleClickEvent(event);
}

void TWkCustomSpeedButton::RepeatTimerTick() {
    // The first tick moves the timer from the initial pause to the repeat interval.
    if (FRepeatTimer)
        FRepeatTimer->setInterval(FRepeatPause);
    // Clicks repeat only while the cursor is inside a held button. A grouped button that is down
    // paints as exclusive, so it never repeats.
    if (FState != rbsDown || !FDragging)
        return;
    // The handler may free the button, or turn AllowTimer off, which lets the timer go.
    const QPointer<TWkCustomSpeedButton> alive(this);
    try {
        Click();
    } catch (...) {
        if (alive && FRepeatTimer)
            FRepeatTimer->stop();
        throw;
    }
}

TWkButtonState TWkCustomSpeedButton::PaintState() const {
    if (!isEnabled())
        return rbsDisabled;
    // A flat button shows as inactive only when it is up, not hot and not pressed.
    if (FFlat && !FMouseInControl && !FDragging && FState == rbsUp)
        return rbsInactive;
    return FState;
}

TButtonContent TWkCustomSpeedButton::Content(TWkButtonState state) const {
    TButtonContent content;
    content.caption = FCaption;
    content.layout = FLayout;
    content.margin = FMargin;
    content.spacing = FSpacing;
    // The drop-down mark appears only when a menu is actually set.
    content.popupMark = FMarkDropDown && FDropDownMenu;
    // With GrayedInactive off, an inactive flat button draws its content in its real state, so at
    // rest it looks up rather than grayed.
    content.state = state == rbsInactive && !FInactiveGrayed ? FState : state;
    content.paintOnGlass = PaintsOnGlass(this);
    return content;
}
