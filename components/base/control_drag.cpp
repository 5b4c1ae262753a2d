/*
 * Runs an in-program drag for one control. BeginDrag arms it and grabs the mouse, and the control
 * then feeds its moves and its release through MouseMoved and MouseReleased. Once the threshold is
 * passed, start takes the source's drag object and dragTo follows the drag-aware widget under the
 * pointer; each target hears enter, move and leave through DragOver, and its answer picks the
 * cursor. finish releases the grab, drops on an accepting target or cancels, and then tells the
 * source through DoEndDrag. An application-wide event filter, installed only while waiting or
 * dragging, cancels on Escape or a right press.
 */
#include "components/base/control_drag.h"

#include "platform/ui/reported_step.h"
#include "platform/ui/screen_cursors.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace {

// A widget that does not also implement the drag interface gives null here and never counts as a
// target.
IWkDragControl* dragControlOf(QWidget* widget) {
    return dynamic_cast<IWkDragControl*>(widget);
}

} // namespace

TWkControlDrag::TWkControlDrag(QWidget* control, IWkDragControl& self)
    : QObject(control), FControl(control), FSelf(self) {}

// The filter is installed only while waiting or dragging, so it is removed only in those states.
TWkControlDrag::~TWkControlDrag() {
    if (FDragging || FPending)
        qApp->removeEventFilter(this);
}

void TWkControlDrag::BeginDrag(bool immediate, int threshold) {
    // While still waiting, a second call restarts the threshold from the current pointer position.
    if (FDragging)
        return;
    FStart = QCursor::pos();
    // A negative threshold takes the desktop's distance; any value of zero or more is used as
    // given.
    FThreshold = threshold < 0 ? QApplication::startDragDistance() : threshold;
    // The guard installs the filter and grabs the mouse once per drag, however often BeginDrag is
    // called.
    if (!FPending) {
        FPending = true;
        qApp->installEventFilter(this);
        // The grab keeps the moves and the release coming to the control after the pointer leaves
        // it.
        FControl->grabMouse();
    }
    if (immediate)
        start();
}

void TWkControlDrag::start() {
    FPending = false;
    FDragging = true;
    QObject* dragObject = nullptr;
    // A source that leaves dragObject null drags the control itself.
    FSelf.DoStartDrag(dragObject);
    FDragObject = dragObject != nullptr ? dragObject : FControl;
    // The target already under the pointer hears its enter at once, without waiting for a move.
    dragTo(QCursor::pos());
}

void TWkControlDrag::EndDrag(bool drop) {
    finish(drop, QCursor::pos());
}

bool TWkControlDrag::MouseMoved(QPoint globalPos) {
    // Distance is Manhattan: from (100,100) to (104,107) it is 4 + 7 = 11, which starts a drag at
    // threshold 10.
    if (FPending && (globalPos - FStart).manhattanLength() >= FThreshold)
        start();
    // A move while waiting is still reported as taken, so the control does not act on it as its
    // own.
    if (!FDragging)
        return FPending;
    dragTo(globalPos);
    return true;
}

bool TWkControlDrag::MouseReleased(QPoint globalPos) {
    if (!FPending && !FDragging)
        return false;
    // Read before finish clears it; a release before the threshold ends the wait but returns
    // false, so the control handles it as its own click.
    const bool dragged = FDragging;
    finish(true, globalPos);
    return dragged;
}

QWidget* TWkControlDrag::targetAt(QPoint globalPos, QPoint& local) const {
    // The walk goes up from the deepest widget, so a plain child hands the drag to its drag-aware
    // ancestor; a disabled control is passed over and the search goes on upward.
    for (QWidget* w = QApplication::widgetAt(globalPos); w != nullptr; w = w->parentWidget()) {
        if (dragControlOf(w) != nullptr && w->isEnabled()) {
            local = w->mapFromGlobal(globalPos);
            return w;
        }
    }
    return nullptr;
}

void TWkControlDrag::dragTo(QPoint globalPos) {
    QPoint local;
    QWidget* target = targetAt(globalPos, local);
    // A new target means a leave for the old one, in its own coordinates, and an enter for the
    // new; the same target gets a move. With no target the drag is refused.
    if (target != FTarget) {
        if (FTarget != nullptr) {
            const QPoint old = FTarget->mapFromGlobal(globalPos);
            dragControlOf(FTarget)->DragOver(FDragObject, old.x(), old.y(), dsDragLeave);
        }
        FTarget = target;
        FTargetAccepts = target != nullptr && dragControlOf(target)->DragOver(
                                                  FDragObject, local.x(), local.y(), dsDragEnter);
    } else if (target != nullptr) {
        FTargetAccepts =
            dragControlOf(target)->DragOver(FDragObject, local.x(), local.y(), dsDragMove);
    }
    FControl->setCursor(ScreenCursor(FTargetAccepts ? FSelf.DragCursor() : crNoDrop));
}

void TWkControlDrag::finish(bool drop, QPoint globalPos) {
    // Makes a second finish, such as Escape after the release, do nothing.
    if (!FPending && !FDragging)
        return;
    const bool dragged = FDragging;
    FPending = false;
    FDragging = false;
    // The state and the grab are cleared before any handler runs, so a handler that starts or ends
    // a drag finds this one idle.
    qApp->removeEventFilter(this);
    FControl->releaseMouse();
    FControl->unsetCursor();
    if (!dragged)
        return;
    QPointer<QWidget> target = FTarget;
    const bool accepted = drop && FTargetAccepts && target != nullptr;
    const QPoint local = target != nullptr ? target->mapFromGlobal(globalPos) : QPoint();
    FTarget = nullptr;
    FTargetAccepts = false;
    QPointer<QObject> source = FDragObject;
    FDragObject = nullptr;
    // A target that was entered but gets no drop hears a leave, so each enter ends in a leave or a
    // drop.
    if (target != nullptr && !accepted)
        dragControlOf(target)->DragOver(source, local.x(), local.y(), dsDragLeave);
    if (accepted) {
        // The drop handler may free the target, or the source with this drag.
        const QPointer<TWkControlDrag> alive(this);
        dragControlOf(target)->DragDrop(source, local.x(), local.y());
        // This object was destroyed by the drop handler, and FSelf must not be touched.
        if (alive.isNull())
            return;
    }
    // The source learns the target and point only for an accepted drop; a cancel gets null and (0,
    // 0).
    if (accepted)
        FSelf.DoEndDrag(target, local.x(), local.y());
    else
        FSelf.DoEndDrag(nullptr, 0, 0);
}

bool TWkControlDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool escape =
        type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const bool rightButton = type == QEvent::MouseButtonPress &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // Escape and a right press are consumed, so they reach no widget while the drag is cancelled.
    if (escape || rightButton) {
        finish(false, QCursor::pos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TWkPublishedDrag::TWkPublishedDrag(QWidget* control) : TWkDraggable(control), FSender(control) {}

void TWkPublishedDrag::DoStartDrag(QObject*& dragObject) {
    if (OnStartDrag)
        RunReported([&] { OnStartDrag(FSender, dragObject); });
}

void TWkPublishedDrag::DoEndDrag(QObject* target, int x, int y) {
    if (OnEndDrag)
        RunReported([&] { OnEndDrag(FSender, target, x, y); });
}

// Without OnDragOver nothing is accepted; the handler starts from true and may clear accept, and a
// handler that fails refuses too.
bool TWkPublishedDrag::DragOver(QObject* source, int x, int y, TDragState state) {
    bool accept = static_cast<bool>(OnDragOver);
    if (accept && !RunReported([&] { OnDragOver(FSender, source, x, y, state, accept); }))
        accept = false;
    return accept;
}

void TWkPublishedDrag::DragDrop(QObject* source, int x, int y) {
    if (OnDragDrop)
        RunReported([&] { OnDragDrop(FSender, source, x, y); });
}
