/*
 * Rethrows the exception in flight: a std::exception is reported with its message, anything else
 * as unknown.
 */
#include "components/buttons/handler_errors.h"

#include "platform/ui/ui_host.h"

#include <exception>

void ReportHandlerError() {
    try {
        throw;
    } catch (const std::exception& error) {
        uiHost().reportException(QString::fromUtf8(error.what()));
    } catch (...) {
        uiHost().reportException(QStringLiteral("Unknown exception"));
    }
}
