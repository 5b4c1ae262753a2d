/*
 * Sets up and tears down the controller and serves its device-change messages. The constructor
 * binds the setup and HID libraries, makes a hidden window whose messages reach DeviceWndProc, and
 * posts one change message so that the first scan runs from the message loop. DeviceWndProc runs
 * one scan at a time and folds messages that arrive during a scan into a single follow-up scan.
 * The destructor releases the window, then each listed device, and only then the libraries. Each
 * handler setter passes the new handler to devices still holding the old one before storing it.
 */
#include "hid/hid_controller.h"

#include "components/base/exception.h"
#include "hid/hid_api.h"
#include "hid/setup_api.h"
#include "platform/modules/module_version.h"
#include "platform/ui/reported_step.h"

#include <QPointer>

namespace {

// The HID interface class, used when the HID library cannot tell it.
constexpr GUID HidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

} // namespace

TWkHidDeviceController::TWkHidDeviceController(QObject* owner) : TWkComponent(owner) {
    // The setup library is unbound again when the HID library fails, so either both stay bound or
    // neither does; librariesBound alone decides the unbinding in the destructor.
    if (BindSetupApiLibrary()) {
        librariesBound = BindHidLibrary();
        if (!librariesBound)
            UnbindSetupApiLibrary();
    }
    if (!librariesBound) {
        // Without the libraries no window is made and no change message is posted, so no scan ever
        // runs and the list stays empty.
        FHidGuid = HidInterfaceClass;
        return;
    }
    HidApi.HidD_GetHidGuid(&FHidGuid);
    FHWnd = AllocateHWnd(
        [this](UINT msg, WPARAM wParam, LPARAM lParam) { DeviceWndProc(msg, wParam, lParam); });
    // Posted rather than called, so the first scan runs after construction; FirstScanParam makes
    // that scan report a change even when no device is present.
    PostMessageW(FHWnd, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, FirstScanParam);
}

TWkHidDeviceController::~TWkHidDeviceController() {
    // From here on DeviceWndProc returns at once, so no scan runs while readers are being stopped
    // below.
    Destroying();
    FDeviceChangeEvent = nullptr;
    FDevUnplugEvent = nullptr;
    FEnumerateEvent = nullptr;
    if (FHWnd != nullptr)
        DeallocateHWnd(FHWnd);
    // Handlers served while a reader stops may check devices in, which frees unplugged ones.
    const std::vector<ListedDevice> devices = Snapshot();
    // Emptied before the devices are handled, so no lookup of a device in the list during teardown
    // finds one of them.
    FList.clear();
    for (const ListedDevice& entry : devices) {
        // Expired when a handler served during an earlier device's teardown freed this one, for
        // instance by checking in an unplugged device.
        if (entry.alive.expired())
            continue;
        TWkHidDevice* device = entry.device;
        device->DetachFromController();
        // A device whose destruction freed this controller goes on without it.
        if (device->IsDestroying())
            continue;
        // The borrower keeps the object, but no reader may outlive the libraries.
        if (device->IsCheckedOut() && !device->StopReader())
            continue;
        // Asked again: a handler served while the reader stopped may have checked the device in,
        // and then it is deleted here.
        if (device->IsCheckedOut()) {
            // Its unplug handler comes last: it may check the device in, which frees it.
            device->FreePreparsedData();
            device->MarkUnplugged();
        } else {
            delete device;
        }
    }
    if (librariesBound) {
        UnbindSetupApiLibrary();
        UnbindHidLibrary();
    }
}

QString TWkHidDeviceController::HidVersion() const {
    return ModuleFileVersion(QStringLiteral("HID.dll"));
}

void TWkHidDeviceController::DeviceWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsDestroying() || msg != WM_DEVICECHANGE || wParam != DBT_DEVNODES_CHANGED)
        return;
    if (FInDeviceChange) {
        // Only one rescan is queued, keeping the first parameter, but FirstScanParam always wins
        // so its forced report is not lost. Messages with 5, then -1, then 7 during a scan give
        // one rescan with -1.
        if (!rescanPending || lParam == FirstScanParam)
            pendingLParam = lParam;
        rescanPending = true;
        return;
    }
    QPointer<TWkHidDeviceController> alive(this);
    FInDeviceChange = true;
    FLParam = lParam;
    for (;;) {
        HandleDeviceChange();
        // A handler may have freed the controller.
        if (alive.isNull())
            return;
        // While destroying, a pending rescan is dropped.
        if (!rescanPending || IsDestroying())
            break;
        rescanPending = false;
        FLParam = pendingLParam;
    }
    FInDeviceChange = false;
}

void TWkHidDeviceController::HandleDeviceChange() {
    RunReported([this] { DeviceChange(); });
}

void TWkHidDeviceController::ReplaceDevice(TWkHidDevice* device, const TWkHidDataEvent& data,
                                           const TWkHidPlugEvent& unplug) {
    const auto at = std::find(FList.begin(), FList.end(), device);
    // Not listed, for instance after the destructor emptied the list: nothing to do.
    if (at == FList.end())
        return;
    if (!device->IsPluggedIn()) {
        FList.erase(at);
        --FNumUnpluggedDevices;
        return;
    }
    const bool wasCheckedOut = device->IsCheckedOut();
    try {
        auto* replacement =
            new TWkHidDevice(TWkHidDevice::FromPnPInfo{}, std::move(device->FPnPInfo), this);
        replacement->SetOnData(data);
        replacement->SetOnUnplug(unplug);
        replacement->SetThreadSleepTime(device->ThreadSleepTime());
        *at = replacement;
        if (wasCheckedOut) {
            --FNumCheckedOutDevices;
            ++FNumCheckedInDevices;
        }
    } catch (const EWkException&) {
        // The interface vanished or changed under us: it simply leaves the list.
        FList.erase(at);
        if (wasCheckedOut)
            --FNumCheckedOutDevices;
        else
            --FNumCheckedInDevices;
    }
}

void TWkHidDeviceController::SetDevThreadSleepTime(int milliseconds) {
    if (milliseconds == FDevThreadSleepTime)
        return;
    for (TWkHidDevice* device : FList) {
        // Only devices still on the old value follow: with old 100 and new 50, a device at 100
        // moves to 50 while one at 20 stays at 20.
        if (device->ThreadSleepTime() == FDevThreadSleepTime)
            device->SetThreadSleepTime(milliseconds);
    }
    FDevThreadSleepTime = milliseconds;
}

void TWkHidDeviceController::SetOnDeviceChange(const TNotifyEvent& handler) {
    if (handler.SameCode(FDeviceChangeEvent))
        return;
    FDeviceChangeEvent = handler;
    if (!IsLoading())
        DeviceChange();
}

void TWkHidDeviceController::SetOnDeviceData(const TWkHidDataEvent& handler) {
    if (handler.SameCode(FDevDataEvent))
        return;
    // Clearing a device's handler stops its reader, and a handler served meanwhile may free
    // devices or this controller.
    const QPointer<TWkHidDeviceController> alive(this);
    for (const ListedDevice& entry : Snapshot()) {
        if (!entry.alive.expired() && entry.device->OnData().SameCode(FDevDataEvent))
            entry.device->SetOnData(handler);
        if (alive.isNull())
            return;
    }
    // Stored only after the walk, because each device is compared against the old handler; if a
    // handler freed the controller, nothing is stored.
    FDevDataEvent = handler;
}

void TWkHidDeviceController::SetOnDeviceDataError(const TWkHidDataErrorEvent& handler) {
    if (handler.SameCode(FDevDataErrorEvent))
        return;
    for (TWkHidDevice* device : FList) {
        if (device->OnDataError().SameCode(FDevDataErrorEvent))
            device->SetOnDataError(handler);
    }
    FDevDataErrorEvent = handler;
}

void TWkHidDeviceController::SetOnDeviceUnplug(const TWkHidPlugEvent& handler) {
    if (handler.SameCode(FDevUnplugEvent))
        return;
    for (TWkHidDevice* device : FList) {
        if (device->OnUnplug().SameCode(FDevUnplugEvent))
            device->SetOnUnplug(handler);
    }
    FDevUnplugEvent = handler;
}
