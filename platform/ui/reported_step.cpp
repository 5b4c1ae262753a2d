/*
 * Runs a step inside a catch-all, so any exception it throws is passed as text to the UI host's
 * report and never propagates to the caller.
 */
#include "platform/ui/reported_step.h"

#include "platform/ui/ui_host.h"

#include <exception>

bool RunReported(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        uiHost().reportException(QString::fromUtf8(error.what()));
    } catch (...) {
        // Anything not derived from std::exception has no what() text, so a fixed message is
        // reported instead.
        uiHost().reportException(QStringLiteral("Unknown exception"));
    }
    return false;
}
