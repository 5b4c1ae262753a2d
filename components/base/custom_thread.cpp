/*
 * Runs Execute on a std::thread, records the kernel id of that thread before Start returns, and
 * keeps any exception that escapes Execute for FatalException. Finishing goes through the shared
 * hand-over channel: Run marks it finished, and WaitFor waits on the channel before joining.
 * Thread names are built from the stored name and the demangled dynamic class name, and NameThread
 * applies them for debuggers and the optional process-wide hook.
 */
#include "components/base/custom_thread.h"

#include "components/base/types.h"

#include <QFile>
#include <cxxabi.h>
#include <future>
#include <pthread.h>
#include <typeinfo>
#include <unistd.h>

namespace {

DWORD KernelThreadId() {
    return static_cast<DWORD>(gettid());
}

} // namespace

void NameThreadForDebugging(const QByteArray& threadName, DWORD threadId) {
    // The kernel limits thread names to 15 bytes plus the terminator.
    const QByteArray name = threadName.left(15);
    // The calling thread is named through pthread; any other thread of the process only through
    // its comm file, and when that cannot be opened the name stays as it was.
    if (threadId == TWkCustomThread::CurrentThreadId || threadId == KernelThreadId()) {
        pthread_setname_np(pthread_self(), name.constData());
        return;
    }
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(threadId));
    if (comm.open(QIODevice::WriteOnly))
        comm.write(name);
}

TWkCustomThread::TWkCustomThread() : channel(std::make_shared<HandOverChannel>()) {}

TWkCustomThread::~TWkCustomThread() {
    StopAndWait();
}

void TWkCustomThread::StopAndWait() {
    // A thread never started or already joined is left alone, so the derived and base destructors
    // may both call this.
    if (!worker.joinable())
        return;
    Terminate();
    WaitFor();
}

void TWkCustomThread::Start() {
    std::promise<void> started;
    auto ready = started.get_future();
    // The lambda holds a reference to the local promise; that works only because Start waits for
    // set_value before it returns.
    worker = std::thread([this, &started] {
        // Set before set_value, so ThreadID is valid as soon as Start returns.
        threadId = KernelThreadId();
        started.set_value();
        Run();
    });
    ready.wait();
}

void TWkCustomThread::Run() {
    try {
        Execute();
    } catch (...) {
        // The exception is kept, not rethrown, and MarkFinished still runs, so waiters are always
        // woken.
        fatal = std::current_exception();
    }
    channel->MarkFinished();
}

void TWkCustomThread::WaitFor() {
    if (!worker.joinable())
        return;
    channel->WaitForFinish();
    worker.join();
}

bool TWkCustomThread::Finished() const {
    return channel->IsFinished();
}

QString TWkCustomThread::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A status other than 0 means demangling failed, and the raw mangled name is used; freeing a
    // null result does nothing.
    const QString name = QString::fromLatin1(status == 0 ? demangled : mangled);
    std::free(demangled);
    return name;
}

QString TWkCustomThread::GetThreadName() const {
    if (threadName.isEmpty())
        return ClassName();
    return threadName + QStringLiteral(" {") + ClassName() + QLatin1Char('}');
}

void TWkCustomThread::SetThreadName(const QString& name) {
    threadName = name;
}

void TWkCustomThread::NameThread(const QByteArray& name, DWORD id) {
    NameThreadForDebugging(name, id);
    if (WkNameThreadHook)
        WkNameThreadHook(name, id);
}

void TWkCustomThread::NameThread(const QString& name, DWORD id) {
    NameThread(name.toLocal8Bit(), id);
}
