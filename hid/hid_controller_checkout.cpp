// Offering devices to the application and lending them out.
#include "hid/hid_controller.h"

#include <QPointer>
#include <algorithm>
#include <utility>

std::vector<TWkHidDeviceController::ListedDevice> TWkHidDeviceController::Snapshot() const {
    std::vector<ListedDevice> devices;
    devices.reserve(FList.size());
    for (TWkHidDevice* device : FList)
        devices.push_back({device, device->LifeToken()});
    return devices;
}

bool TWkHidDeviceController::WhileOffered(TWkHidDevice* device, const std::function<void()>& call) {
    const std::weak_ptr<void> alive = device->LifeToken();
    device->SetEnumerated(true);
    call();
    // The device was freed during the call; its flag is left alone.
    if (alive.expired())
        return false;
    device->SetEnumerated(false);
    return true;
}

int TWkHidDeviceController::Enumerate() {
    // A nested enumeration bumps the counter: while enumeration 3 runs, a handler starting one
    // makes it 4, and 3 stops at the check below.
    const unsigned enumeration = ++enumerations;
    // The handler may free this controller as well.
    const QPointer<TWkHidDeviceController> alive(this);
    int offered = 0;
    for (const ListedDevice& entry : Snapshot()) {
        // offered also counts the device whose handler returned false: with three plugged devices
        // and false on the second, the result is 2.
        if (entry.alive.expired() || !entry.device->IsPluggedIn())
            continue;
        ++offered;
        if (!OfferDevice(entry.device) || alive.isNull())
            break;
        // A handler enumerated anew (after a device change, say): that offered the rest.
        if (enumerations != enumeration)
            break;
    }
    return offered;
}

bool TWkHidDeviceController::OfferDevice(TWkHidDevice* device) {
    if (!FEnumerateEvent)
        return false;
    const TWkHidEnumerateEvent handler = FEnumerateEvent;
    // Taken from the current list, so it matches the index CheckOutByIndex accepts.
    const int idx = static_cast<int>(std::find(FList.begin(), FList.end(), device) - FList.begin());
    bool goOn = false;
    // Handles opened by the handler are closed unless it lent the device out; a freed device is
    // not touched.
    if (WhileOffered(device, [&] { goOn = handler(device, idx); }) && !device->IsCheckedOut())
        device->CloseAll();
    return goOn;
}

void TWkHidDeviceController::CheckIn(TWkHidDevice*& hidDev) {
    // The caller's pointer is cleared first, whatever happens below.
    TWkHidDevice* device = std::exchange(hidDev, nullptr);
    if (device == nullptr)
        return;
    if (!device->StopReader())
        return;
    device->CloseAll();
    if (!device->IsPluggedIn()) {
        // A device being destroyed is checked in by a handler its destruction served: it is not
        // freed twice. Nothing here needs this controller, which a handler may have freed (a
        // device outlives its controller only unplugged).
        if (!device->IsDestroying())
            delete device;
        return;
    }
    // Checking in a device that is not lent out changes no counter.
    if (device->IsCheckedOut()) {
        device->FIsCheckedOut = false;
        --FNumCheckedOutDevices;
        ++FNumCheckedInDevices;
    }
}

bool TWkHidDeviceController::TryCheckOut(TWkHidDevice* device, TWkHidDevice*& hidDev) {
    device->MarkCheckedOut();
    hidDev = device;
    return true;
}

template <typename Match>
bool TWkHidDeviceController::CheckOutFirst(TWkHidDevice*& hidDev, Match match) {
    // Cleared first, so a failed search leaves nil.
    hidDev = nullptr;
    for (TWkHidDevice* device : FList) {
        // The first device in list order that is not lent out and matches; unplugged devices are
        // checked out anyway, so they never qualify.
        if (!device->IsCheckedOut() && match(device))
            return TryCheckOut(device, hidDev);
    }
    return false;
}

template <typename Match> int TWkHidDeviceController::CountPlugged(Match match) {
    int count = 0;
    // Counts lent-out devices as well as free ones.
    for (TWkHidDevice* device : FList) {
        if (device->IsPluggedIn() && match(device))
            ++count;
    }
    return count;
}

namespace {

auto ByClass(const QString& className) {
    // Captures the name by reference: the matcher is only used within the call that receives it.
    return [&](TWkHidDevice* d) {
        return d->PnPInfo().ClassDescr() == className;
    };
}

auto ById(int vid, int pid) {
    return [=](TWkHidDevice* d) {
        const auto attributes = d->Attributes();
        // A pid of -1 matches any product: CountByID(1000, -1) counts every plugged device with
        // vendor id 1000.
        return attributes.VendorID == vid && (attributes.ProductID == pid || pid == -1);
    };
}

auto ByProductName(const QString& name) {
    return [&](TWkHidDevice* d) {
        return d->ProductName() == name;
    };
}

auto ByVendorName(const QString& name) {
    return [&](TWkHidDevice* d) {
        return d->VendorName() == name;
    };
}

} // namespace

bool TWkHidDeviceController::CheckOut(TWkHidDevice*& hidDev) {
    return CheckOutFirst(hidDev, [](TWkHidDevice*) { return true; });
}

bool TWkHidDeviceController::CheckOutByClass(TWkHidDevice*& hidDev, const QString& className) {
    hidDev = nullptr;
    // An empty name lends nothing, without walking the list.
    return !className.isEmpty() && CheckOutFirst(hidDev, ByClass(className));
}

bool TWkHidDeviceController::CheckOutByID(TWkHidDevice*& hidDev, int vid, int pid) {
    return CheckOutFirst(hidDev, ById(vid, pid));
}

bool TWkHidDeviceController::CheckOutByIndex(TWkHidDevice*& hidDev, int idx) {
    hidDev = nullptr;
    // The index counts every listed device, unplugged ones included.
    if (idx < 0 || static_cast<std::size_t>(idx) >= FList.size() || FList[idx]->IsCheckedOut())
        return false;
    return TryCheckOut(FList[idx], hidDev);
}

bool TWkHidDeviceController::CheckOutByProductName(TWkHidDevice*& hidDev,
                                                   const QString& productName) {
    hidDev = nullptr;
    return !productName.isEmpty() && CheckOutFirst(hidDev, ByProductName(productName));
}

bool TWkHidDeviceController::CheckOutByVendorName(TWkHidDevice*& hidDev,
                                                  const QString& vendorName) {
    hidDev = nullptr;
    return !vendorName.isEmpty() && CheckOutFirst(hidDev, ByVendorName(vendorName));
}

bool TWkHidDeviceController::CheckOutByCallback(TWkHidDevice*& hidDev, TWkHidCheckCallback check) {
    hidDev = nullptr;
    // Walks a copy because the callback may pump messages, and a scan run meanwhile changes the
    // list.
    for (const ListedDevice& entry : Snapshot()) {
        TWkHidDevice* device = entry.device;
        if (entry.alive.expired() || device->IsCheckedOut())
            continue;
        bool matches = false;
        // A device freed during the callback is skipped.
        if (!WhileOffered(device, [&] { matches = check(device); }))
            continue;
        // The callback may have lent the device out itself, or seen it unplugged.
        if (matches && device->IsPluggedIn() && !device->IsCheckedOut())
            return TryCheckOut(device, hidDev);
        // Handles the callback opened are closed unless the device was lent out meanwhile.
        if (!device->IsCheckedOut())
            device->CloseAll();
    }
    return false;
}

int TWkHidDeviceController::CountByClass(const QString& className) {
    return CountPlugged(ByClass(className));
}

int TWkHidDeviceController::CountByID(int vid, int pid) {
    return CountPlugged(ById(vid, pid));
}

int TWkHidDeviceController::CountByProductName(const QString& productName) {
    return CountPlugged(ByProductName(productName));
}

int TWkHidDeviceController::CountByVendorName(const QString& vendorName) {
    return CountPlugged(ByVendorName(vendorName));
}

int TWkHidDeviceController::CountByCallback(TWkHidCheckCallback check) {
    int count = 0;
    for (const ListedDevice& entry : Snapshot()) {
        TWkHidDevice* device = entry.device;
        if (entry.alive.expired() || !device->IsPluggedIn())
            continue;
        bool matches = false;
        if (!WhileOffered(device, [&] { matches = check(device); }))
            continue;
        if (!device->IsCheckedOut())
            device->CloseAll();
        // Asked after the callback, since a scan served during it may have unplugged the device.
        if (matches && device->IsPluggedIn())
            ++count;
    }
    return count;
}
