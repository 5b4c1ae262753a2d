#pragma once
// The net under every Qt entry point of the library (event handlers, timer and signal slots)
// that runs a user's handler or an overridable step: what the step throws goes to the UI host's
// report, as the framework's default handling shows it, and never into Qt's event loop.

#include <functional>

// Runs step; false when it threw (the exception was reported).
bool RunReported(const std::function<void()>& step);
