/*
 * Simulates HID devices in memory. The bus keeps each Device in a map by id, and the Device is
 * shared with every Channel opened on it. Each Device has its own mutex, which guards its spec,
 * faults, plug state, the list of its channels and the report queues of those channels. A channel
 * adds itself to the device's list when it is opened and removes itself when it is destroyed.
 * Input reports are pushed into the queues of the channels that read, and an eventfd is signalled
 * for pollFd. Every channel call first compares the device's plug state and current instance with
 * the instance the channel was opened on. Report handlers are copied under the device lock and run
 * after it is released.
 */
#include "platform/hidbus/sim_hid_bus.h"

#include "platform/hidparser/descriptor_parser.h"
#include "platform/win32/last_error.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// As deep as the kernel's hidraw ring: a report that arrives while it is full is lost, as it would
// be from a real device nobody reads fast enough.
constexpr std::size_t kMaxQueuedReports = 64;

using ReportLengths = std::map<std::pair<HidReportKind, BYTE>, DWORD>;

// The length of each report the descriptor declares, by kind and id, the id byte counted: what
// the device sends when it is asked for that report.
ReportLengths DeclaredReportLengths(const std::vector<BYTE>& descriptor) {
    // This maps each HidReportKind to the parser's report type, so one loop covers all three
    // kinds.
    constexpr std::pair<HidReportKind, HIDP_REPORT_TYPE> kinds[] = {
        {HidReportKind::Input, HidP_Input},
        {HidReportKind::Output, HidP_Output},
        {HidReportKind::Feature, HidP_Feature}};
    ReportLengths lengths;
    const DescriptorParse parse =
        parseDescriptor(descriptor.data(), static_cast<ULONG>(descriptor.size()));
    // When two collections declare the same kind and id, the later collection's length wins.
    for (const auto& collection : parse.collections) {
        for (const auto& [kind, type] : kinds) {
            for (const auto& [id, bytes] : collection->kinds[type].reportBytes)
                lengths[{kind, id}] = bytes;
        }
    }
    return lengths;
}

} // namespace

struct SimHidBus::Device {
    // Channel::push and wake rely on this lock being held, because it also protects each channel's
    // queue.
    std::mutex mutex;
    SimHidDeviceSpec spec;
    SimHidFaults faults;
    HidNodeInfo info;
    bool plugged = true;
    // The channels open on this device; each takes itself out as it closes.
    std::vector<Channel*> channels;
};

class SimHidBus::Channel final : public HidChannel {
public:
    // The channel is constructed inside SimHidBus::open under the device lock, so it copies a
    // consistent info. node().instance then stays fixed at the instance the channel was opened on.
    // If eventfd fails, wakeFd is -1 and its writes and reads simply fail.
    Channel(std::shared_ptr<Device> device, HidAccess access)
        : HidChannel(device->info, access),
          reportLengths(DeclaredReportLengths(device->info.reportDescriptor)),
          device(std::move(device)), wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    ~Channel() override {
        {
            // The channel leaves the list under the lock, so unplug and queueInput never walk a
            // destroyed channel.
            std::lock_guard lock(device->mutex);
            std::erase(device->channels, this);
        }
        if (wakeFd >= 0)
            close(wakeFd);
    }

    // Called with the device's lock held.
    void push(const std::vector<BYTE>& report) {
        // When the queue is full, the new report is dropped and the older ones are kept.
        if (queue.size() == kMaxQueuedReports)
            return;
        queue.push_back(report);
        wake();
    }

    // Called with the device's lock held.
    void wake() {
        // Each write adds to the eventfd counter, which stays readable until drainWake reads it
        // back to zero.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
    }

    DWORD readAttributes(WORD& vendorId, WORD& productId, WORD& version) override {
        std::lock_guard lock(device->mutex);
        // A missing device takes precedence over an injected attribute fault.
        if (const DWORD error = stateError())
            return error;
        if (device->faults.attributesError)
            return device->faults.attributesError;
        return HidChannel::readAttributes(vendorId, productId, version);
    }

    DWORD readReportDescriptor(std::vector<BYTE>& descriptor) override {
        std::lock_guard lock(device->mutex);
        if (const DWORD error = stateError())
            return error;
        return HidChannel::readReportDescriptor(descriptor);
    }

    DWORD getFeature(std::span<BYTE> buffer) override {
        return callGet(&SimHidDeviceSpec::getFeature, buffer);
    }
    DWORD setFeature(std::span<const BYTE> buffer) override {
        return callSet(&SimHidDeviceSpec::setFeature, buffer);
    }
    DWORD getInputReport(std::span<BYTE> buffer) override {
        return callGet(&SimHidDeviceSpec::getInput, buffer);
    }
    DWORD setOutputReport(std::span<const BYTE> buffer) override {
        return callSet(&SimHidDeviceSpec::setOutput, buffer);
    }
    DWORD getOutputReport(std::span<BYTE> buffer) override {
        return callGet(&SimHidDeviceSpec::getOutput, buffer);
    }
    DWORD writeReport(std::span<const BYTE> buffer) override {
        // Interrupt writes reach the same setOutput handler as control transfers.
        return callSet(&SimHidDeviceSpec::setOutput, buffer);
    }

    // As from a real device, a report comes back as long as it is declared, however large the
    // buffer; one the descriptor does not declare fills what the handler was given.
    DWORD getReport(HidReportKind kind, std::span<BYTE> buffer, DWORD& transferred) override {
        // An empty buffer is looked up as report id 0.
        const BYTE id = buffer.empty() ? 0 : buffer[0];
        const DWORD error = HidChannel::getReport(kind, buffer, transferred);
        // The declared length can only shorten the count. For example, a feature report with id 2
        // declared as 9 bytes, read into a 64-byte buffer, gives 64 from the default and is cut to
        // 9. A buffer shorter than the declaration keeps its own size.
        if (const auto declared = reportLengths.find({kind, id});
            error == ERROR_SUCCESS && declared != reportLengths.end())
            transferred = std::min(transferred, declared->second);
        return error;
    }

    DWORD readReport(std::span<BYTE> buffer, DWORD& bytesRead) override {
        // bytesRead is set before any check, so every return, including errors, reports 0.
        bytesRead = 0;
        std::lock_guard lock(device->mutex);
        if (const DWORD error = stateError())
            return error;
        if (queue.empty())
            return ERROR_SUCCESS;
        const std::vector<BYTE>& report = queue.front();
        // If the buffer is smaller than the report, the rest of the report is lost, because the
        // whole report is popped.
        const std::size_t count = std::min(report.size(), buffer.size());
        std::copy_n(report.begin(), count, buffer.begin());
        bytesRead = static_cast<DWORD>(count);
        queue.pop_front();
        // The eventfd is cleared only when the queue is empty, so poll keeps reporting readable
        // while reports remain.
        if (queue.empty())
            drainWake();
        return ERROR_SUCCESS;
    }

    DWORD connectionError() override {
        std::lock_guard lock(device->mutex);
        return stateError();
    }

    // unplug also signals this descriptor, so a poller wakes and its next readReport returns the
    // disconnect error.
    int pollFd() const override { return accessReads(access()) ? wakeFd : -1; }

    DWORD flush() override {
        std::lock_guard lock(device->mutex);
        if (const DWORD error = stateError())
            return error;
        queue.clear();
        drainWake();
        return ERROR_SUCCESS;
    }

private:
    // Called with the device's lock held. A channel stays with the instance it was opened on, so
    // a replug does not revive it.
    DWORD stateError() const {
        if (!device->plugged || device->info.instance != node().instance)
            return ERROR_DEVICE_NOT_CONNECTED;
        return ERROR_SUCCESS;
    }

    // The handler is copied out under the lock and run after the lock is released. A handler that
    // calls queueInput therefore does not block on the device's non-recursive mutex.
    template <typename Handler> DWORD prepare(Handler SimHidDeviceSpec::*member, Handler& out) {
        std::lock_guard lock(device->mutex);
        if (const DWORD error = stateError())
            return error;
        if (device->faults.transferError)
            return device->faults.transferError;
        out = device->spec.*member;
        // A spec without this handler makes the transfer fail with ERROR_INVALID_FUNCTION.
        return out ? ERROR_SUCCESS : ERROR_INVALID_FUNCTION;
    }

    DWORD callGet(SimGetReportHandler SimHidDeviceSpec::*member, std::span<BYTE> buffer) {
        SimGetReportHandler handler;
        if (const DWORD error = prepare(member, handler))
            return error;
        return handler(buffer);
    }

    DWORD callSet(SimSetReportHandler SimHidDeviceSpec::*member, std::span<const BYTE> buffer) {
        SimSetReportHandler handler;
        if (const DWORD error = prepare(member, handler))
            return error;
        return handler(buffer);
    }

    void drainWake() {
        std::uint64_t count = 0;
        // Reading resets the counter to zero; when it is already zero, the non-blocking read just
        // fails.
        [[maybe_unused]] const auto got = read(wakeFd, &count, sizeof count);
    }

    const ReportLengths reportLengths;
    std::shared_ptr<Device> device;
    std::deque<std::vector<BYTE>> queue;
    int wakeFd;
};

SimHidBus::SimHidBus() = default;

SimHidBus::~SimHidBus() = default;

// The first device gets id 1, path "/sim/hid1", instance 1 and location "sim-1".
SimHidBus::DeviceId SimHidBus::addDevice(SimHidDeviceSpec spec) {
    DeviceId id;
    {
        std::lock_guard lock(mutex);
        id = nextId++;
        auto device = std::make_shared<Device>();
        HidNodeInfo& info = device->info;
        info.nodePath = QStringLiteral("/sim/hid%1").arg(id);
        info.instance = nextInstance++;
        info.vendorId = spec.vendorId;
        info.productId = spec.productId;
        info.version = spec.version;
        info.manufacturer = spec.manufacturer;
        info.product = spec.product;
        info.serial = spec.serial;
        info.languageIds = spec.languageIds;
        info.reportDescriptor = spec.reportDescriptor;
        info.driver = QStringLiteral("sim-hid");
        info.location = QStringLiteral("sim-%1").arg(id);
        device->spec = std::move(spec);
        devices.emplace(id, std::move(device));
    }
    // The announcement is made after the bus lock is released, so a listener that calls nodes()
    // can take the lock.
    announceChange();
    return id;
}

void SimHidBus::unplug(DeviceId id) {
    const auto device = find(id);
    if (!device)
        return;
    {
        std::lock_guard lock(device->mutex);
        // Unplugging twice does nothing and makes no second announcement.
        if (!device->plugged)
            return;
        device->plugged = false;
        for (Channel* channel : device->channels)
            channel->wake();
    }
    announceChange();
}

void SimHidBus::replug(DeviceId id) {
    const auto device = find(id);
    if (!device)
        return;
    {
        // The bus lock is taken first because nextInstance belongs to the bus. This is the only
        // place that holds both locks, and always in this order. For example, a device added with
        // instance 1, unplugged, and replugged after a second device took instance 2, comes back
        // as instance 3. Its old channels, still on instance 1, keep failing.
        std::lock_guard busLock(mutex);
        std::lock_guard lock(device->mutex);
        if (device->plugged)
            return;
        device->plugged = true;
        device->info.instance = nextInstance++;
    }
    announceChange();
}

void SimHidBus::setFaults(DeviceId id, SimHidFaults faults) {
    if (const auto device = find(id)) {
        std::lock_guard lock(device->mutex);
        // All three faults are replaced together.
        device->faults = faults;
    }
}

void SimHidBus::queueInput(DeviceId id, std::vector<BYTE> report) {
    const auto device = find(id);
    if (!device)
        return;
    std::lock_guard lock(device->mutex);
    // Reports sent to an unplugged device are dropped. Each reading channel gets its own copy, and
    // query and write-only channels get none.
    if (!device->plugged)
        return;
    for (Channel* channel : device->channels) {
        if (accessReads(channel->access()))
            channel->push(report);
    }
}

QString SimHidBus::nodePath(DeviceId id) const {
    const auto device = find(id);
    return device ? device->info.nodePath : QString();
}

int SimHidBus::openChannelCount(DeviceId id) const {
    const auto device = find(id);
    if (!device)
        return 0;
    std::lock_guard lock(device->mutex);
    return static_cast<int>(device->channels.size());
}

std::vector<HidNodeInfo> SimHidBus::nodes() {
    std::vector<std::shared_ptr<Device>> all;
    {
        // Only the pointers are copied under the bus lock, so no device lock is taken while the
        // bus lock is held. The result follows id order because devices is a std::map.
        std::lock_guard lock(mutex);
        for (const auto& [id, device] : devices)
            all.push_back(device);
    }
    std::vector<HidNodeInfo> result;
    for (const auto& device : all) {
        std::lock_guard lock(device->mutex);
        if (device->plugged)
            result.push_back(device->info);
    }
    return result;
}

std::shared_ptr<HidChannel> SimHidBus::open(const QString& nodePath, HidAccess access,
                                            DWORD& error) {
    std::shared_ptr<Device> device;
    {
        std::lock_guard lock(mutex);
        for (const auto& [id, candidate] : devices) {
            if (candidate->info.nodePath == nodePath)
                device = candidate;
        }
    }
    if (!device) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    std::lock_guard lock(device->mutex);
    // An unplugged device cannot be opened again until it is replugged, and it reports
    // ERROR_FILE_NOT_FOUND as an absent path does.
    if (!device->plugged) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    // Query opens bypass the denyReadWrite fault.
    if (device->faults.denyReadWrite && access != HidAccess::Query) {
        error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    auto channel = std::make_shared<Channel>(device, access);
    // The channel is registered under the same device lock that its destructor takes to unregister
    // it.
    device->channels.push_back(channel.get());
    error = ERROR_SUCCESS;
    return channel;
}

std::shared_ptr<SimHidBus::Device> SimHidBus::find(DeviceId id) const {
    std::lock_guard lock(mutex);
    const auto it = devices.find(id);
    return it == devices.end() ? nullptr : it->second;
}
