/*
 * Runs the reader loop of one device. Each pass clears the report buffer and starts one overlapped
 * read. It then waits alertably in ThreadSleepTime slices until the completion routine has run or
 * the thread is told to stop. Finally it hands the bytes to the UI thread through Synchronize. A
 * read that cannot be started is reported through OnDataError and retried after one sleep. On
 * exit, a read that is still pending is cancelled.
 */
#include "hid/read_thread.h"

#include "hid/controller_error.h"
#include "hid/hid_device.h"
#include "platform/ui/reported_step.h"
#include "platform/win32/last_error.h"
#include "platform/win32/overlapped_io.h"

#include <algorithm>

namespace {

// The reader learns of a completed read from the wait's result; the routine has nothing to do.
void ReadCompletion(DWORD, DWORD, LPOVERLAPPED) {}

} // namespace

TWkHidDeviceReadThread::TWkHidDeviceReadThread() {
    throw EControllerError(
        QStringLiteral("Direct creation of a TWkDeviceReadThread object is not allowed"));
}

// The buffer holds the whole input report, report id included.
TWkHidDeviceReadThread::TWkHidDeviceReadThread(TWkHidDevice* device, USHORT reportLength)
    : Device(device), Report(reportLength, 0) {}

TWkHidDeviceReadThread::~TWkHidDeviceReadThread() {
    Terminate();
    WaitFor();
}

std::unique_ptr<TWkHidDeviceReadThread>
TWkHidDeviceReadThread::CreateForDevice(TWkHidDevice* device, USHORT reportLength) {
    std::unique_ptr<TWkHidDeviceReadThread> thread(
        new TWkHidDeviceReadThread(device, reportLength));
    // The thread starts before the pointer is returned, so Execute may already be reading when the
    // device stores it.
    thread->Start();
    return thread;
}

void TWkHidDeviceReadThread::Execute() {
    NameThread(GetThreadName());
    // WAIT_IO_COMPLETION means no read is pending; any other value means a started read was not
    // seen to complete and must be cancelled.
    DWORD lastWait = WAIT_IO_COMPLETION;
    try {
        while (!Terminated()) {
            lastWait = WAIT_IO_COMPLETION;
            std::fill(Report.begin(), Report.end(), BYTE{0});
            if (!Device->ReadFileEx(Report.data(), static_cast<DWORD>(Report.size()),
                                    &ReadCompletion)) {
                FErr = GetLastError();
                DeliverReadError();
                // A handler that stopped the reader may have freed the device as well.
                if (!Terminated())
                    SleepEx(Device->ThreadSleepTime(), TRUE);
                continue;
            }
            lastWait = AwaitRead();
            if (Terminated())
                break;
            NumBytesRead = Device->HidOverlappedReadResult();
            if (NumBytesRead > 0)
                DeliverReport();
        }
    } catch (...) {
        if (lastWait != WAIT_IO_COMPLETION)
            Device->CancelIO(omhRead);
        throw;
    }
    if (lastWait != WAIT_IO_COMPLETION)
        Device->CancelIO(omhRead);
}

DWORD TWkHidDeviceReadThread::AwaitRead() {
    DWORD result;
    do {
        // SleepEx returns WAIT_IO_COMPLETION once the completion routine has run and 0 on timeout.
        // Terminated is checked after every slice, so stopping takes about one ThreadSleepTime at
        // most.
        result = SleepEx(Device->ThreadSleepTime(), TRUE);
    } while (!Terminated() && result != WAIT_IO_COMPLETION);
    return result;
}

void TWkHidDeviceReadThread::DeliverReadError() {
    Synchronize([this] {
        // The handler is read on the UI thread at delivery time, so a handler cleared meanwhile is
        // not called.
        if (const auto handler = Device->OnDataError())
            RunReported([&] { handler(Device, FErr); });
    });
}

void TWkHidDeviceReadThread::DeliverReport() {
    // The count comes from the device: never hand over more than the buffer holds.
    const auto size = std::min<std::size_t>(NumBytesRead, Report.size());
    Synchronize([this, size] {
        if (const auto handler = Device->OnData())
            RunReported([&] {
                handler(Device, Report[0], Report.data() + 1, static_cast<WORD>(size - 1));
            });
    });
}
