/*
 * Manages the handles, buffer counts, identity queries and reader of one HID interface, using
 * CreateFileW and the HidApi function table. The constructor opens the synchronous handle once to
 * read the attributes and then closes it. Later calls reopen that handle on demand through
 * OpenFile, which first checks IsOpenAllowed. The overlapped read handle and its buffer count are
 * shared with the reader thread, so they are read or changed only under overlappedReadLock.
 * SetOnData, CheckOut and StartReader start the reader. StopReader, SetOnData(nullptr) and the
 * destructor end it, allowing for a handler that runs during the wait and frees the device.
 */
#include "hid/hid_device.h"

#include "hid/controller_error.h"
#include "hid/hid_api.h"
#include "hid/hid_controller.h"
#include "hid/read_thread.h"
#include "platform/win32/last_error.h"
#include "platform/win32/overlapped_io.h"

#include <QCoreApplication>
#include <utility>

namespace {

// QString keeps UTF-16, so its buffer passes as a wide path without conversion; the pointer is
// valid only while path lives unchanged.
LPCWSTR WidePath(const QString& path) {
    return reinterpret_cast<LPCWSTR>(path.utf16());
}

// Every handle shares read and write access, so the synchronous, read and write handles of one
// device can be open at the same time.
HANDLE OpenPath(const QString& path, DWORD access, DWORD flags) {
    return CreateFileW(WidePath(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// The handle is left invalid whether or not it was open, so a second call or a call on a
// never-opened handle does nothing.
void CloseIfOpen(HANDLE& handle) {
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

// Joins and frees a reader stopped from one of its own handlers once that handler has returned;
// the event loop it may pump meanwhile only posts this again.
void FreeWhenEnded(std::shared_ptr<TWkHidDeviceReadThread> ending) {
    // Queued to the application object, the lambda runs on a later pass of the main event loop,
    // after the handler that stopped the reader has returned. The captured shared_ptr keeps the
    // reader alive until it is joined.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [ending] {
            if (ending->InHandOver())
                FreeWhenEnded(ending);
            else
                ending->WaitFor();
        },
        Qt::QueuedConnection);
}

} // namespace

TWkHidDevice::TWkHidDevice()
    : FHidFileHandle(INVALID_HANDLE_VALUE), FHidOverlappedWrite(INVALID_HANDLE_VALUE),
      FHidOverlappedRead(INVALID_HANDLE_VALUE) {
    throw EControllerError(
        QStringLiteral("Direct creation of a TWkHidDevice object is not allowed"));
}

TWkHidDevice::TWkHidDevice(FromPnPInfo, std::unique_ptr<TWkHidPnPInfo> info,
                           TWkHidDeviceController* owner)
    : FMyController(owner), FHidFileHandle(INVALID_HANDLE_VALUE),
      FHidOverlappedWrite(INVALID_HANDLE_VALUE), FPnPInfo(std::move(info)),
      FHidOverlappedRead(INVALID_HANDLE_VALUE) {
    // A device made without a controller starts with no handlers.
    if (FMyController != nullptr) {
        SetOnData(FMyController->OnDeviceData());
        FDataError = FMyController->OnDeviceDataError();
        FUnplug = FMyController->OnDeviceUnplug();
    }
    // When even the query-only open fails, no handle is held, so the throw leaves nothing open.
    if (!OpenSynchronous())
        throw EControllerError(QStringLiteral("Device cannot be opened"));
    // HidD_GetAttributes needs Size set to the structure size before the call.
    FAttributes.Size = sizeof(HIDD_ATTRIBUTES);
    if (!HidApi.HidD_GetAttributes(FHidFileHandle, &FAttributes)) {
        CloseAll();
        throw EControllerError(QStringLiteral("Device cannot be identified"));
    }
    // A new device holds no handle until it is enumerated or checked out and opened again.
    CloseFile();
}

TWkHidDevice::~TWkHidDevice() {
    destroying = true;
    // The handlers are saved before SetOnData(nullptr) stops the reader and clears FData, so the
    // controller can give them to the replacement device.
    const TWkHidDataEvent data = FData;
    const TWkHidPlugEvent unplug = FUnplug;
    SetOnData(nullptr);
    FUnplug = nullptr;
    // Handles close only after the reader has stopped, so the reader no longer uses the overlapped
    // read handle.
    CloseAll();
    FreePreparsedData();
    if (FMyController != nullptr)
        FMyController->ReplaceDevice(this, data, unplug);
}

bool TWkHidDevice::Refuse() const {
    // A plugged-in device is refused only because it is neither lent out nor enumerated, so it
    // reports an invalid handle instead of a missing device.
    SetLastError(FIsPluggedIn ? ERROR_INVALID_HANDLE : ERROR_DEVICE_NOT_CONNECTED);
    return false;
}

bool TWkHidDevice::OpenSynchronous() {
    const QString& path = FPnPInfo->DevicePath();
    // Read-write is tried first. On failure the error is kept in readWriteOpenError, and the path
    // is reopened with access 0, which is enough for the attribute query in the constructor.
    FHidFileHandle = OpenPath(path, GENERIC_READ | GENERIC_WRITE, 0);
    FHasReadWriteAccess = FHidFileHandle != INVALID_HANDLE_VALUE;
    // GetLastError is read straight after the failed CreateFileW, before another call can
    // overwrite it.
    readWriteOpenError = FHasReadWriteAccess ? ERROR_SUCCESS : GetLastError();
    if (!FHasReadWriteAccess)
        FHidFileHandle = OpenPath(path, 0, 0);
    if (FHidFileHandle == INVALID_HANDLE_VALUE)
        return false;
    // The driver's count is read back after any set, so FNumInputBuffers shows what the driver
    // accepted, not what was asked.
    if (FNumInputBuffers != 0)
        HidApi.HidD_SetNumInputBuffers(FHidFileHandle, FNumInputBuffers);
    ULONG count = 0;
    if (HidApi.HidD_GetNumInputBuffers(FHidFileHandle, &count))
        FNumInputBuffers = count;
    return true;
}

bool TWkHidDevice::OpenFile() {
    // An open handle is reused without checking IsOpenAllowed again.
    if (FHidFileHandle != INVALID_HANDLE_VALUE)
        return true;
    if (!IsOpenAllowed())
        return Refuse();
    return OpenSynchronous();
}

void TWkHidDevice::CloseFile() {
    CloseIfOpen(FHidFileHandle);
    // The count belonged to the closed handle; it reads 0 until the next open asks the driver
    // again.
    FNumInputBuffers = 0;
}

bool TWkHidDevice::OpenFileEx(TWkHidOpenExMode mode) {
    if (!IsOpenAllowed())
        return Refuse();
    // The write handle is opened lazily and kept open; it is not guarded by overlappedReadLock.
    if (mode == omhWrite) {
        if (FHidOverlappedWrite == INVALID_HANDLE_VALUE)
            FHidOverlappedWrite =
                OpenPath(FPnPInfo->DevicePath(), GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
        return FHidOverlappedWrite != INVALID_HANDLE_VALUE;
    }
    std::lock_guard lock(overlappedReadLock);
    return OpenOverlappedReadLocked();
}

// The caller must hold overlappedReadLock. It follows the same set-then-read-back pattern as
// OpenSynchronous.
bool TWkHidDevice::OpenOverlappedReadLocked() {
    if (FHidOverlappedRead != INVALID_HANDLE_VALUE)
        return true;
    FHidOverlappedRead = OpenPath(FPnPInfo->DevicePath(), GENERIC_READ, FILE_FLAG_OVERLAPPED);
    if (FHidOverlappedRead == INVALID_HANDLE_VALUE)
        return false;
    if (FNumOverlappedBuffers != 0)
        HidApi.HidD_SetNumInputBuffers(FHidOverlappedRead, FNumOverlappedBuffers);
    ULONG count = 0;
    if (HidApi.HidD_GetNumInputBuffers(FHidOverlappedRead, &count))
        FNumOverlappedBuffers = count;
    return true;
}

void TWkHidDevice::CloseFileEx(TWkHidOpenExMode mode) {
    if (mode == omhWrite) {
        CloseIfOpen(FHidOverlappedWrite);
        return;
    }
    std::lock_guard lock(overlappedReadLock);
    CloseIfOpen(FHidOverlappedRead);
    FNumOverlappedBuffers = 0;
}

void TWkHidDevice::CloseAll() {
    CloseFile();
    CloseFileEx(omhRead);
    CloseFileEx(omhWrite);
}

HANDLE TWkHidDevice::HidOverlappedRead() const {
    std::lock_guard lock(overlappedReadLock);
    return FHidOverlappedRead;
}

DWORD TWkHidDevice::NumOverlappedBuffers() const {
    std::lock_guard lock(overlappedReadLock);
    return FNumOverlappedBuffers;
}

void TWkHidDevice::SetNumInputBuffers(DWORD count) {
    // The handle opened here stays open, so the new count applies to later transfers until
    // CloseFile. An equal count returns before any open.
    if (count == FNumInputBuffers || !OpenFile())
        return;
    HidApi.HidD_SetNumInputBuffers(FHidFileHandle, count);
    ULONG driverCount = 0;
    if (HidApi.HidD_GetNumInputBuffers(FHidFileHandle, &driverCount))
        FNumInputBuffers = driverCount;
}

void TWkHidDevice::SetNumOverlappedBuffers(DWORD count) {
    // IsOpenAllowed is checked here because OpenOverlappedReadLocked does not check it.
    if (!IsOpenAllowed())
        return;
    std::lock_guard lock(overlappedReadLock);
    if (count == FNumOverlappedBuffers || !OpenOverlappedReadLocked())
        return;
    HidApi.HidD_SetNumInputBuffers(FHidOverlappedRead, count);
    ULONG driverCount = 0;
    if (HidApi.HidD_GetNumInputBuffers(FHidOverlappedRead, &driverCount))
        FNumOverlappedBuffers = driverCount;
}

void TWkHidDevice::SetThreadSleepTime(int milliseconds) {
    // Values out of range are ignored, e.g. 5 keeps the previous time.
    if (milliseconds >= 10 && milliseconds <= 10000)
        FThreadSleepTime = milliseconds;
}

bool TWkHidDevice::CheckOut() {
    // A device with no controller, an unplugged device or one already lent out returns false with
    // no change.
    if (FMyController == nullptr || !FIsPluggedIn || FIsCheckedOut)
        return false;
    MarkCheckedOut();
    return true;
}

void TWkHidDevice::MarkCheckedOut() {
    // One device moves from the controller's checked-in count to its checked-out count.
    FIsCheckedOut = true;
    FMyController->FNumCheckedOutDevices++;
    FMyController->FNumCheckedInDevices--;
    StartReader();
}

void TWkHidDevice::MarkUnplugged() {
    // The unplug handler sees a closed device already marked unplugged.
    CloseAll();
    FIsPluggedIn = false;
    // Fires once: the handler is cleared before it runs.
    const TWkHidPlugEvent unplug = std::exchange(FUnplug, nullptr);
    if (unplug)
        unplug(this);
}

void TWkHidDevice::SetOnData(const TWkHidDataEvent& handler) {
    // Clearing the handler stops the reader first, and a device freed during that stop is not
    // touched. Setting a handler while a reader runs keeps that reader.
    if (!handler && !StopReader())
        return;
    FData = handler;
    StartReader();
}

void TWkHidDevice::StartReader() {
    if (!FData || !FIsPluggedIn || !FIsCheckedOut || !FHasReadWriteAccess || FDataThread ||
        destroying)
        return;
    // A report shorter than its id and one data byte carries nothing to hand over.
    const USHORT length = Caps().InputReportByteLength;
    if (length < 2)
        return;
    // Caps returns zeroes when the preparsed data cannot be had, so that case also ends at the
    // length check above.
    FDataThread = TWkHidDeviceReadThread::CreateForDevice(this, length);
}

bool TWkHidDevice::StopReader() {
    // Taken before any wait, because a handler served during WaitFor may free the device and this
    // member with it.
    const std::weak_ptr<void> alive = life;
    // The loop runs again because a handler served during the wait may have started a new reader;
    // each pass stops the current one.
    while (TWkHidDeviceReadThread* thread = FDataThread.get()) {
        thread->Terminate();
        if (thread->InHandOver()) {
            // Stopped from one of its own handlers: the reader ends once that handler returns,
            // and touches the device no more.
            FreeWhenEnded(std::shared_ptr<TWkHidDeviceReadThread>(FDataThread.release()));
            break;
        }
        thread->WaitFor();
        if (alive.expired())
            return false;
        // A handler served during the wait may have stopped the reader itself, or started one.
        if (FDataThread.get() == thread)
            FDataThread.reset();
    }
    return true;
}

HIDP_CAPS TWkHidDevice::Caps() {
    // Zero-initialised, so a failed query reports zero lengths.
    HIDP_CAPS caps{};
    if (PHIDP_PREPARSED_DATA data = PreparsedData(); data != nullptr)
        HidApi.HidP_GetCaps(data, &caps);
    return caps;
}

PHIDP_PREPARSED_DATA TWkHidDevice::PreparsedData() {
    // The data is fetched once and cached until FreePreparsedData. The synchronous handle is
    // closed afterwards even when it was open before this call.
    if (FPreparsedData == nullptr && OpenFile()) {
        PHIDP_PREPARSED_DATA data = nullptr;
        if (HidApi.HidD_GetPreparsedData(FHidFileHandle, &data))
            FPreparsedData = data;
        CloseFile();
    }
    return FPreparsedData;
}

void TWkHidDevice::FreePreparsedData() {
    // The library may be gone already when a borrower frees its device after the controller.
    if (FPreparsedData != nullptr && HidApi.HidD_FreePreparsedData != nullptr)
        HidApi.HidD_FreePreparsedData(FPreparsedData);
    FPreparsedData = nullptr;
}

HIDD_CONFIGURATION TWkHidDevice::Configuration() {
    // The record stays zeroed when the handle cannot be opened or the query fails.
    HIDD_CONFIGURATION configuration{};
    if (OpenFile())
        HidApi.HidD_GetConfiguration(FHidFileHandle, &configuration, sizeof configuration);
    return configuration;
}

void TWkHidDevice::SetConfiguration(const HIDD_CONFIGURATION& configuration) {
    // The library call takes a non-const pointer, so a local copy is passed.
    HIDD_CONFIGURATION copy = configuration;
    if (!OpenFile() || !HidApi.HidD_SetConfiguration(FHidFileHandle, &copy, sizeof copy))
        return;
    // The record carries the handle's input buffer count, which NumInputBuffers tells.
    ULONG count = 0;
    if (HidApi.HidD_GetNumInputBuffers(FHidFileHandle, &count))
        FNumInputBuffers = count;
}
