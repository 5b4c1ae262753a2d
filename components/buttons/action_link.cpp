/*
 * Reads a QAction into a TWkActionValues snapshot and keeps a client in step with the action.
 * SetAction takes a snapshot, listens to changed() and to dynamic-property events, and lets the
 * client take the values. Each later change takes a new snapshot and passes the old and new ones
 * to Follow.
 */
#include "components/buttons/action_link.h"

#include "platform/ui/reported_step.h"
#include "components/buttons/action_list.h"

#include <QAction>
#include <QEvent>

namespace {

// A missing property, or one that does not convert to int, gives unset; a string "2" gives 2.
int numberProperty(const QAction& action, const char* name, int unset) {
    bool ok = false;
    const int value = action.property(name).toInt(&ok);
    return ok ? value : unset;
}

} // namespace

TWkActionValues ActionValuesOf(const QAction& action) {
    TWkActionValues values;
    values.text = action.text();
    values.hint = action.toolTip();
    values.shortcut = action.shortcut();
    values.enabled = action.isEnabled();
    values.visible = action.isVisible();
    values.checked = action.isChecked();
    values.imageIndex = numberProperty(action, "imageIndex", -1);
    values.groupIndex = numberProperty(action, "groupIndex", 0);
    values.helpContext = numberProperty(action, "helpContext", 0);
    // Only an action whose parent is a TActionList brings images; otherwise they stay null.
    if (const auto* list = dynamic_cast<const TActionList*>(action.parent()))
        values.images = list->Images();
    return values;
}

TWkActionLink::TWkActionLink(QObject* client)
    : QObject(client), FExecute(TNotifyEvent::FromCallable([this](QObject*) { Execute(); })) {}

TWkActionLink::~TWkActionLink() {
    if (FAction)
        FAction->removeEventFilter(this);
}

void TWkActionLink::SetAction(QAction* action) {
    if (action == FAction)
        return;
    if (FAction) {
        FAction->removeEventFilter(this);
        // Drops every connection from the old action to this link.
        disconnect(FAction, nullptr, this, nullptr);
    }
    FAction = action;
    if (!action)
        return;
    // Set before ActionChange, so that the first Follow compares against the values taken at
    // linking.
    FLast = ActionValuesOf(*action);
    connect(action, &QAction::changed, this, &TWkActionLink::actionChanged);
    // Dynamic properties announce their changes by an event, not by changed().
    action->installEventFilter(this);
    ActionChange(*action, false);
}

void TWkActionLink::Execute() {
    if (FAction)
        FAction->trigger();
}

bool TWkActionLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FAction && event->type() == QEvent::DynamicPropertyChange)
        actionChanged();
    return QObject::eventFilter(watched, event);
}

// Reached from the action's signal and events: what the client's steps throw is reported.
void TWkActionLink::actionChanged() {
    if (!FAction)
        return;
    // Copied before the overwrite; when several values change at once, Follow sees all of their
    // differences in one call.
    const TWkActionValues was = FLast;
    FLast = ActionValuesOf(*FAction);
    RunReported([&] { Follow(was, FLast); });
}
