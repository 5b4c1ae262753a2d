#pragma once
// Runs a real event loop in a test, bounded in time, so that posted events and timer ticks
// reach the controls the way they do in the program (through QEventLoop::exec).

#include <QEventLoop>
#include <QTimer>

// Runs the loop until done() holds or timeoutMs passed; returns done().
template <typename Done> bool RunEventLoopUntil(Done done, int timeoutMs = 5000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Runs the loop until every event posted so far is handled (a queued marker comes after them).
inline bool RunPostedEvents(int timeoutMs = 5000) {
    bool reached = false;
    QObject marker;
    QMetaObject::invokeMethod(
        &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    return RunEventLoopUntil([&reached] { return reached; }, timeoutMs);
}
