#pragma once
// Nothing a user's handler or an overridable step throws may unwind through Qt's event loop:
// the library's event handlers and slots hand it to the UI host's report and go on.

// Reports the exception being handled; call it only inside a catch block.
void ReportHandlerError();

// Runs step; what it throws is reported instead. True when it ran through.
template <typename Step> bool RunReportingErrors(Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        ReportHandlerError();
        return false;
    }
}
