/*
 * Tests `TWkCustomThread` in four areas: thread naming, handing calls from a worker over to the UI
 * thread with `Synchronize`, passing on exceptions from a handed-over call, and destroying an
 * instance while its thread still runs. `TSampleThread` runs whatever body a test gives it from
 * `Execute`, so each test writes its worker code inline. `App` gives every test the same lazily
 * built `QCoreApplication`, which the hand-over tests need. `Watchdog` aborts the process when a
 * wait deadlocks, so a broken hand-over fails loudly instead of hanging. `TMemberWatch` and
 * `TMemberSentinel` live outside and inside a thread object, and together they detect whether a
 * worker still reads its members after they are destroyed.
 */
#include "components/base/custom_thread.h"
#include "components/base/types.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Built on the first call and shared by every later call; `argc` and `argv` are static because
// `QCoreApplication` needs them to stay valid for as long as it exists.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "components_base_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class TSampleThread : public TWkCustomThread {
public:
    // Left empty, the body makes `Execute` return at once.
    std::function<void(TSampleThread&)> body;

    using TWkCustomThread::Synchronize;

protected:
    void Execute() override {
        if (body)
            body(*this);
    }
};

// Fails the process instead of hanging when a wait on the UI thread deadlocks.
class Watchdog {
public:
    // The watcher thread waits up to 10 s for the destructor's signal; if the signal does not
    // come, it marks the test failed and aborts, since a deadlocked join would otherwise stall the
    // whole run.
    Watchdog()
        : thread([this] {
              if (done.get_future().wait_for(10s) == std::future_status::timeout) {
                  ADD_FAILURE() << "deadlock";
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        // The promise is set before the join so the watcher wakes at once; joining first would
        // wait out the 10 s and then abort.
        done.set_value();
        thread.join();
    }

private:
    // Declared before `thread` so it is built before the watcher lambda starts using it, because
    // members are built in declaration order.
    std::promise<void> done;
    std::thread thread;
};

TEST(CustomThreadName, ClassNameFollowsTheStoredName) {
    struct Case {
        QString stored;
        QString expected;
    };
    // A stored name is followed by the class name in braces, as in "Reader {…TSampleThread}"; an
    // empty name yields the class name alone.
    const Case cases[] = {
        {QStringLiteral("Reader"), QStringLiteral("Reader {(anonymous namespace)::TSampleThread}")},
        {QString(), QStringLiteral("(anonymous namespace)::TSampleThread")},
    };
    for (const auto& c : cases) {
        TSampleThread thread;
        thread.SetThreadName(c.stored);
        EXPECT_EQ(thread.GetThreadName(), c.expected) << c.stored.toStdString();
    }
}

TEST(CustomThreadName, NamesTheCallingThreadAndCallsTheHook) {
    // Static, because the hook lambda captures nothing and can only reach storage that outlives
    // the call.
    static QByteArray hookName;
    static DWORD hookId = 0;
    WkNameThreadHook = [](const QByteArray& name, DWORD id) {
        hookName = name;
        hookId = id;
    };
    QByteArray seenComm;
    DWORD tid = 0;
    TSampleThread thread;
    thread.body = [&](TSampleThread& self) {
        self.NameThread(QStringLiteral("Reader thread with a long name"));
        tid = self.ThreadID();
        // On Linux this file holds the kernel's name for the calling thread, and the kernel keeps
        // at most 15 characters, so "Reader thread with a long name" reads back as "Reader thread
        // w".
        QFile comm(QStringLiteral("/proc/thread-self/comm"));
        if (comm.open(QIODevice::ReadOnly))
            seenComm = comm.readAll().trimmed();
    };
    thread.Start();
    thread.WaitFor();
    // The hook is cleared so later tests do not write into these statics.
    WkNameThreadHook = nullptr;

    EXPECT_NE(tid, 0u);
    EXPECT_EQ(seenComm, QByteArray("Reader thread w"));
    // The hook gets the full name, so only the kernel copy is cut short.
    EXPECT_EQ(hookName, QByteArray("Reader thread with a long name"));
    EXPECT_EQ(hookId, TWkCustomThread::CurrentThreadId);
}

TEST(CustomThreadHandOver, RunsOnTheUiThreadThroughTheEventLoop) {
    auto& app = App();
    std::thread::id ranOn;
    TSampleThread thread;
    thread.body = [&](TSampleThread& self) {
        self.Synchronize([&] { ranOn = std::this_thread::get_id(); });
    };
    thread.Start();
    // The hand-over arrives through the event loop, so the loop is pumped in 10 ms slices for up
    // to 5 s; without this, `Synchronize` would never return and the thread would never finish.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!thread.Finished() && std::chrono::steady_clock::now() < deadline)
        app.processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(thread.Finished());
    thread.WaitFor();
    // The handed-over call ran on the test's own thread, which is the UI thread here.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(CustomThreadHandOver, WaitingOnTheUiThreadServesAPendingHandOver) {
    App();
    Watchdog watchdog;
    std::promise<void> handingOver;
    int calls = 0;
    TSampleThread thread;
    thread.body = [&](TSampleThread& self) {
        handingOver.set_value();
        self.Synchronize([&] { ++calls; });
    };
    thread.Start();
    // The event loop never runs here, so only the waiting UI thread can serve the call.
    ASSERT_EQ(handingOver.get_future().wait_for(5s), std::future_status::ready);
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    // Serving the call while waiting ran it exactly once, even though `Terminate` was called
    // first.
    EXPECT_EQ(calls, 1);
}

TEST(CustomThreadHandOver, KnowsWhenTheCallerRunsOneOfItsHandOvers) {
    App();
    Watchdog watchdog;
    bool inside = false;
    TSampleThread thread;
    thread.body = [&](TSampleThread& self) {
        // `InHandOver` is asked from inside the handed-over call, so it answers for the thread
        // that runs that call.
        self.Synchronize([&] { inside = self.InHandOver(); });
        EXPECT_FALSE(self.InHandOver()) << "the worker runs no hand-over";
    };
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(inside);
    EXPECT_FALSE(thread.InHandOver());
}

TEST(CustomThreadHandOver, ExceptionOfTheHandedOverMethodEndsExecute) {
    App();
    Watchdog watchdog;
    bool after = false;
    TSampleThread thread;
    thread.body = [&](TSampleThread& self) {
        // The exception leaves `Synchronize` on the worker, skips the rest of the body and ends
        // `Execute`; the thread keeps it as its fatal exception.
        self.Synchronize([] { throw std::runtime_error("handler failed"); });
        after = true;
    };
    thread.Start();
    thread.WaitFor();
    EXPECT_FALSE(after);
    ASSERT_TRUE(thread.FatalException());
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST(CustomThreadLifetime, DestroyingARunningThreadStopsItAndLeavesNoCallBehind) {
    auto& app = App();
    Watchdog watchdog;
    std::promise<void> handingOver;
    int calls = 0;
    {
        // The body loops until terminated, so only the wrapper's destructor ends it; leaving the
        // scope must stop the thread while it may be blocked in a hand-over.
        TWkThreadInstance<TSampleThread> thread;
        thread.body = [&](TSampleThread& self) {
            bool first = true;
            while (!self.Terminated()) {
                if (std::exchange(first, false))
                    handingOver.set_value();
                self.Synchronize([&] { ++calls; });
            }
        };
        thread.Start();
        ASSERT_EQ(handingOver.get_future().wait_for(5s), std::future_status::ready);
    }
    // The count is taken right after destruction; at least one call was served before the worker
    // was stopped.
    const int served = calls;
    EXPECT_GE(served, 1);
    // The calls the worker posted to the event loop were served already and must not run again.
    app.processEvents();
    EXPECT_EQ(calls, served);
}

// What a thread saw of its members, kept outside the thread object.
struct TMemberWatch {
    std::promise<void> running;
    // These flags are atomic because the worker writes them while the test thread's destructors
    // read them.
    std::atomic<bool> membersGone{false};
    std::atomic<bool> readAfterGone{false};
    std::atomic<bool> executeEnded{false};
};

// The last member of a thread: it goes first and tells the watch. While the thread still runs
// it gives the thread a bounded time to make one more pass over the members.
class TMemberSentinel {
public:
    explicit TMemberSentinel(TMemberWatch& watch) : watch(watch) {}
    // Set first, then the sentinel waits up to 2 s; if the worker has ended, the loop exits at
    // once, and if it still runs, it has time to make one more read and be caught.
    ~TMemberSentinel() {
        watch.membersGone = true;
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (!watch.executeEnded && !watch.readAfterGone &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    }

private:
    TMemberWatch& watch;
};

// Reads a member on the heap on every pass, as a reader reads its report buffer.
class TBufferThread : public TWkCustomThread {
public:
    explicit TBufferThread(TMemberWatch& watch) : watch(watch), sentinel(watch) {}

protected:
    void Execute() override {
        bool first = true;
        while (!Terminated()) {
            // A read after the sentinel has gone means the members are being destroyed under a
            // running thread.
            if (watch.membersGone)
                watch.readAfterGone = true;
            // Each pass walks the heap buffer (256 ones, so each pass adds 256), which gives a
            // read that would touch freed memory if the members were gone.
            sum += std::accumulate(buffer.begin(), buffer.end(), 0L);
            if (std::exchange(first, false))
                watch.running.set_value();
        }
        // Lets the sentinel stop waiting as soon as `Execute` has returned.
        watch.executeEnded = true;
    }

private:
    TMemberWatch& watch;
    std::vector<long> buffer = std::vector<long>(256, 1);
    std::atomic<long> sum{0};
    // Declared last, so it is destroyed first, before the buffer it guards.
    TMemberSentinel sentinel;
};

TEST(CustomThreadLifetime, DestroyingARunningInstanceStopsItBeforeItsMembersGo) {
    App();
    Watchdog watchdog;
    TMemberWatch watch;
    auto started = watch.running.get_future();
    {
        TWkThreadInstance<TBufferThread> thread(watch);
        thread.Start();
        ASSERT_EQ(started.wait_for(5s), std::future_status::ready);
    }
    // No flagged read means the wrapper stopped the thread before any member was destroyed.
    EXPECT_FALSE(watch.readAfterGone);
}

} // namespace
