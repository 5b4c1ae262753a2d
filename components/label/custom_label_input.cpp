// What the label does with the mouse, its context popup, its action, drags and the reading
// order it takes from its parent.

#include "components/data/data_consumer.h"
#include "components/label/custom_label.h"
#include "components/util/shell_open.h"
#include "platform/ui/reported_step.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

void TWkCustomLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    TMouseButton button;
    // Buttons that MouseButtonOf cannot map stop here, and no handler hears of them. The event is
    // already accepted, so it does not reach the parent either.
    if (!MouseButtonOf(event->button(), button))
        return;
    // A left press arms FClicked, and the matching release turns it into Click. If DragsOnPress is
    // set and the label is enabled, the drag helper is also started right away rather than waiting
    // for a move.
    if (button == mbLeft) {
        FClicked = true;
        if (DragsOnPress() && isEnabled())
            FDrag->BeginDrag(false);
    }
    const QPoint at = event->position().toPoint();
    MouseDown(button, MouseShiftOf(*event), at.x(), at.y());
}

// The second press of a double click: OnDblClick, then a press marked as double, and no click
// when it is released.
void TWkCustomLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return;
    if (button == mbLeft) {
        // Clearing FClicked means the release that ends a double click fires no Click.
        FClicked = false;
        // DblClick runs OnDblClick, which may free the label. The QPointer then reads null, and
        // the press is not reported on a freed object.
        const QPointer<TWkCustomLabel> alive(this);
        DblClick();
        if (alive.isNull())
            return;
    }
    const QPoint at = event->position().toPoint();
    MouseDown(button, MouseShiftOf(*event, true), at.x(), at.y());
}

void TWkCustomLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // The drag helper gets global coordinates, while the handlers get local ones. Once a move has
    // turned into a drag, the pending click is dropped, so releasing after a drag fires no Click.
    if (FDrag->MouseMoved(event->globalPosition().toPoint()) && FDrag->Dragging())
        FClicked = false;
    const QPoint at = event->position().toPoint();
    MouseMove(MouseShiftOf(*event), at.x(), at.y());
}

void TWkCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A drop or mouse-up handler may free the label.
    const QPointer<TWkCustomLabel> alive(this);
    // If the drag helper takes the release, as on a drop, the click is cancelled. This check runs
    // before the button is even mapped.
    if (FDrag->MouseReleased(event->globalPosition().toPoint())) {
        if (alive.isNull())
            return;
        FClicked = false;
    }
    TMouseButton button;
    if (!MouseButtonOf(event->button(), button))
        return;
    // The decision to click is taken before MouseUp, which clears FClicked's effect and may run
    // handlers. Click needs a left button, a click still pending and a release inside the label.
    // For example, press inside, drag out and release at (-3, 5): no Click.
    const bool clicked = button == mbLeft && FClicked;
    if (button == mbLeft)
        FClicked = false;
    const QPoint at = event->position().toPoint();
    MouseUp(button, MouseShiftOf(*event), at.x(), at.y());
    if (!alive.isNull() && clicked && rect().contains(at))
        Click();
}

void TWkCustomLabel::MouseDown(TMouseButton button, TMouseShiftState shift, int x, int y) {
    // FDragging is set only on an enabled left press. It is cleared by the left MouseUp, by
    // DoEndDrag, and by Paint whenever the label is disabled.
    if (button == mbLeft && isEnabled())
        FDragging = true;
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TWkCustomLabel::MouseMove(TMouseShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TWkCustomLabel::MouseUp(TMouseButton button, TMouseShiftState shift, int x, int y) {
    const QPointer<TWkCustomLabel> alive(this);
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    if (alive.isNull() || button != mbLeft)
        return;
    FDragging = false;
    // Mouse-over is recomputed from the release point, because hover state may be stale after the
    // button held the mouse.
    UpdateMouseOver(rect().contains(x, y));
}

void TWkCustomLabel::Click() {
    IWkDataItem* item = BoundItem();
    // If the bound item supports an action, the click goes to the consumer service inside an
    // EnterScope. OnClick, FAction and URL opening are then all skipped.
    if (Supports<IWkDataItemAction>(item) != nullptr) {
        EnterScope scope(*FConsumerSvc);
        FConsumerSvc->ItemSelected(item);
        return;
    }
    // The handler or the action may free the label; the URL is read before.
    const QString url = FAutoOpenURL ? FURL : QString();
    // An assigned OnClick takes precedence over the action. The action triggers only when OnClick
    // is empty and an action is set.
    if (OnClick || FAction == nullptr)
        FireNotifyEvent(OnClick, this);
    else
        FAction->trigger();
    // The URL opens only when FAutoOpenURL is on and FURL is not empty, and it opens after the
    // handler or action has run.
    if (!url.isEmpty())
        OpenWithShell(url);
}

void TWkCustomLabel::DblClick() {
    FireNotifyEvent(OnDblClick, this);
}

void TWkCustomLabel::contextMenuEvent(QContextMenuEvent* event) {
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A menu asked for from the keyboard has no mouse position, so OnContextPopup receives (-1,
    // -1).
    const TPoint mousePos = fromKeyboard ? TPoint{-1, -1} : TPoint{event->x(), event->y()};
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, mousePos, handled);
    if (handled) {
        event->accept();
        return;
    }
    if (FPopupMenu == nullptr) {
        // Ignoring the event lets Qt pass it on to the parent when the label has no menu of its
        // own.
        event->ignore();
        return;
    }
    // A keyboard-invoked menu opens at the label's centre in screen coordinates.
    const QPoint at = fromKeyboard ? mapToGlobal(rect().center()) : event->globalPos();
    FPopupMenu->popup(at);
    event->accept();
}

void TWkCustomLabel::SetAction(QAction* action) {
    // Setting the same action again returns early, so its changed signal is never connected twice.
    if (action == FAction)
        return;
    if (FAction != nullptr)
        disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (FAction == nullptr)
        return;
    // Each later change of the action re-copies its state, and the call just below makes the first
    // copy at once.
    connect(FAction, &QAction::changed, this, [this] { RunReported([this] { ActionChanged(); }); });
    ActionChanged();
}

void TWkCustomLabel::ActionChanged() {
    if (FAction == nullptr)
        return;
    // While an action is set, it owns the caption, the enabled state, the tooltip and the
    // visibility. Values set directly on the label are overwritten at the action's next change.
    SetCaption(FAction->text());
    setEnabled(FAction->isEnabled());
    setToolTip(FAction->toolTip());
    setVisible(FAction->isVisible());
}

void TWkCustomLabel::DoEndDrag(QObject* target, int x, int y) {
    FDragging = false;
    TWkPublishedDrag::DoEndDrag(target, x, y);
}

TBiDiMode TWkCustomLabel::BiDiMode() const {
    if (!FParentBiDiMode)
        return FBiDiMode;
    // The widget's direction is its parent's unless set on the widget itself.
    return layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
}

void TWkCustomLabel::SetBiDiMode(TBiDiMode value) {
    // Any explicit set detaches the label from its parent's direction, even when the value is
    // unchanged.
    FParentBiDiMode = false;
    if (value == FBiDiMode)
        return;
    FBiDiMode = value;
    // The reading direction can change the measured size, so AutoSize bounds are redone before the
    // repaint.
    Resize();
    update();
}

void TWkCustomLabel::SetParentBiDiMode(bool value) {
    if (value == FParentBiDiMode)
        return;
    FParentBiDiMode = value;
    Resize();
    update();
}

void TWkCustomLabel::changeEvent(QEvent* event) {
    TWkExGraphicControl::changeEvent(event);
    // Layout-direction changes matter only while the label follows its parent.
    if (event->type() == QEvent::LayoutDirectionChange && FParentBiDiMode) {
        Resize();
        update();
    }
}

unsigned TWkCustomLabel::ReadingFlags() const {
    // DoDrawCaption ORs these flags into every draw and measure call.
    return UseRightToLeftReading() ? DT_RTLREADING : 0u;
}
