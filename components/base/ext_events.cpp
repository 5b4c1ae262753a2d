/*
 * Gives the extension layer's events their types and delivers two notifications to controls. Once
 * a TWkExFocusListener has connected to QApplication::focusChanged, each focus change goes to the
 * listed controls of the newly focused widget's window. TWkExParentListener watches its control
 * and the control's current parent, and follows the control when it is reparented. When the
 * parent's palette or font changes and the control has not heard of it by the next turn of the
 * event loop, it sends the control that change itself. The control calls TakeParentChange to tell
 * those changes from its own.
 */
#include "components/base/ext_events.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Created on first use and shared by every window. A control registered twice appears twice, and
// its listener's destructor removes each copy.
std::vector<QWidget*>& focusListeners() {
    static std::vector<QWidget*> listeners;
    return listeners;
}

// Tells every listening control of the window that received the focus, as the window tells its
// controls when its active control changes.
void broadcastFocus(QWidget* focused) {
    if (!focused)
        return;
    // Guarded, so controls that come after a handler destroys the window are skipped.
    const QPointer<QWidget> window = focused->window();
    // A control may create or destroy listeners while it handles the event.
    const std::vector<QWidget*> listeners = focusListeners();
    for (QWidget* control : listeners) {
        // Checks the live list so that a control removed by an earlier handler in this loop is not
        // reached.
        const auto& current = focusListeners();
        if (std::find(current.begin(), current.end(), control) == current.end())
            continue;
        if (!window || control->window() != window)
            continue;
        TWkFocusChangedEvent event(focused);
        QCoreApplication::sendEvent(control, &event);
    }
}

void watchApplicationFocus() {
    // Connects once per process; without a QApplication yet, the next listener tries again.
    static bool connected = false;
    if (connected || !qApp)
        return;
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget*, QWidget* now) { broadcastFocus(now); });
    connected = true;
}

} // namespace

namespace WkExEvent {

QEvent::Type TextChanged() {
    // Registered on the first call only, so each of the four functions keeps one distinct type for
    // the process.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type ParentShowHintChanged() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type FocusChanged() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type InterfaceQuery() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace WkExEvent

TWkExFocusListener::TWkExFocusListener(QWidget* control) : FControl(control) {
    watchApplicationFocus();
    focusListeners().push_back(control);
}

TWkExFocusListener::~TWkExFocusListener() {
    auto& listeners = focusListeners();
    // Erase-remove drops every entry of the control.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), FControl), listeners.end());
}

TWkExParentListener::TWkExParentListener(QWidget* control) : FControl(control) {
    // Filtering the control itself is how ParentChange reaches Watch.
    FControl->installEventFilter(this);
    Watch(FControl->parentWidget());
}

void TWkExParentListener::Watch(QWidget* parent) {
    if (FParent != parent) {
        if (FParent)
            FParent->removeEventFilter(this);
        FParent = parent;
        if (FParent)
            FParent->installEventFilter(this);
    }
    // Runs even for the same parent, so a ParentChange resets what the control has heard to the
    // parent's present values.
    if (FParent) {
        FHeardPalette = FParent->palette();
        FHeardFont = FParent->font();
    }
}

bool TWkExParentListener::ParentDiffers(QEvent::Type type) const {
    if (!FParent)
        return false;
    // Any type other than PaletteChange is compared as a font change.
    return type == QEvent::PaletteChange ? FParent->palette() != FHeardPalette
                                         : FParent->font() != FHeardFont;
}

bool TWkExParentListener::TakeParentChange(QEvent::Type type) {
    if (!ParentDiffers(type))
        return false;
    if (type == QEvent::PaletteChange)
        FHeardPalette = FParent->palette();
    else
        FHeardFont = FParent->font();
    return true;
}

bool TWkExParentListener::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == FControl && type == QEvent::ParentChange) {
        Watch(FControl->parentWidget());
    } else if (watched == FParent &&
               (type == QEvent::PaletteChange || type == QEvent::FontChange) &&
               ParentDiffers(type)) {
        // Queued so that Qt's own change event to the child, which may come before or after this
        // one, can call TakeParentChange first. The lambda then finds no difference and sends
        // nothing. When the child's own settings cover the change, no event comes and this one is
        // sent. The call is dropped if this listener is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, type] {
                if (!ParentDiffers(type))
                    return;
                QEvent change(type);
                QCoreApplication::sendEvent(FControl, &change);
            },
            Qt::QueuedConnection);
    }
    // Never consumes an event, so the control and parent still see all of theirs.
    return false;
}
