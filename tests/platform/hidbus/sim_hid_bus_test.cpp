/*
 * Exercises SimHidBus, an in-process HID bus that a test installs with ScopedHidBus. Devices are
 * added from a SimHidDeviceSpec, whose handlers answer feature and input transfers, and are opened
 * by node path into HidChannel objects. Tests feed them input reports with queueInput and unplug
 * or replug them. Per-device faults make the matching channel call fail. Each change of the
 * installed bus is announced to listeners, which are counted here in announcedChanges.
 */
#include "platform/hidbus/sim_hid_bus.h"
#include "platform/win32/last_error.h"

#include <atomic>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

// Counts announced device changes across all tests, so a test compares it with a value it took
// before its own change.
std::atomic<int> announcedChanges{0};

class SimHidBusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The function-local static makes the listener register only once per process, even if the
        // suite is set up again.
        static const bool listening = (addDeviceChangeListener([] { ++announcedChanges; }), true);
        (void)listening;
    }

    // The handlers write into this fixture through the captured this. getFeature doubles byte 0
    // into byte 1, so report id 4 gives 8. setFeature accepts only report id 7 and fails any other
    // with ERROR_INVALID_PARAMETER.
    SimHidDeviceSpec joystickSpec() {
        SimHidDeviceSpec spec;
        spec.vendorId = 0x16C0;
        spec.productId = 0x05DF;
        spec.version = 0x0102;
        spec.product = QStringLiteral("Stick");
        spec.getFeature = [this](std::span<BYTE> report) {
            lastGetLength = report.size();
            report[1] = static_cast<BYTE>(report[0] * 2);
            return ERROR_SUCCESS;
        };
        spec.setFeature = [this](std::span<const BYTE> report) {
            lastSet.assign(report.begin(), report.end());
            return report[0] == 7 ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
        };
        return spec;
    }

    // A successful open must leave error at ERROR_SUCCESS. On failure the check compares error
    // with itself, so the caller judges the open by the returned pointer.
    std::shared_ptr<HidChannel> open(SimHidBus::DeviceId id, HidAccess access) {
        DWORD error = 0;
        auto channel = bus.open(bus.nodePath(id), access, error);
        EXPECT_EQ(error, channel ? ERROR_SUCCESS : error);
        return channel;
    }

    // The zero timeout makes this report whether input is waiting right now, without blocking.
    static bool readable(const HidChannel& channel) {
        pollfd fd{channel.pollFd(), POLLIN, 0};
        return poll(&fd, 1, 0) == 1;
    }

    // bus is declared before guard, so the guard installs it after it is built and is destroyed
    // before it.
    SimHidBus bus;
    ScopedHidBus guard{bus};
    std::size_t lastGetLength = 0;
    std::vector<BYTE> lastSet;
};

TEST_F(SimHidBusTest, FeatureReportsReachTheHandlersWithTheWholeBuffer) {
    const auto id = bus.addDevice(joystickSpec());
    auto channel = open(id, HidAccess::ReadWrite);
    ASSERT_TRUE(channel);

    std::vector<BYTE> report(255, 0);
    report[0] = 4;
    EXPECT_EQ(channel->getFeature(report), ERROR_SUCCESS);
    // The handler saw the caller's whole 255-byte buffer.
    EXPECT_EQ(lastGetLength, 255u);
    EXPECT_EQ(report[1], 8);

    const std::vector<BYTE> command = {7, 1, 2};
    EXPECT_EQ(channel->setFeature(command), ERROR_SUCCESS);
    EXPECT_EQ(lastSet, command);
    EXPECT_EQ(channel->setFeature(std::vector<BYTE>{9, 0}), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(channel->getInputReport(report), ERROR_INVALID_FUNCTION) << "no input handler";
}

TEST_F(SimHidBusTest, GetReportTransfersTheDeclaredLength) {
    auto spec = joystickSpec();
    spec.reportDescriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, // vendor collection
                             0x85, 0x04, 0x09, 0x01, 0x75, 0x08, 0x96, 0xFE,
                             0x00, 0xB1, 0x02,                               // feature 4: 254 bytes
                             0x85, 0x05, 0x09, 0x02, 0x95, 0x03, 0x81, 0x02, // input 5: 3 bytes
                             0xC0};
    // Input transfers reuse the feature handler.
    spec.getInput = spec.getFeature;
    const auto id = bus.addDevice(spec);
    auto channel = open(id, HidAccess::ReadWrite);
    ASSERT_TRUE(channel);
    // Feature report 4 has 254 data bytes plus its id byte, so it moves 255. A 512-byte buffer
    // still gets 255, and a 100-byte buffer is cut to 100. Input report 5 moves 3 + 1 = 4. Report
    // id 9 is undeclared, so the whole 64-byte buffer counts.
    const struct {
        const char* name;
        HidReportKind kind;
        BYTE reportId;
        std::size_t bufferSize;
        DWORD transferred;
    } cases[] = {
        {"feature into a larger buffer", HidReportKind::Feature, 4, 512, 255},
        {"feature into its own length", HidReportKind::Feature, 4, 255, 255},
        {"feature into a shorter buffer", HidReportKind::Feature, 4, 100, 100},
        {"input report", HidReportKind::Input, 5, 64, 4},
        {"feature the descriptor does not declare", HidReportKind::Feature, 9, 64, 64},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> report(c.bufferSize, 0);
        report[0] = c.reportId;
        // Starts at 99 so that a call which leaves transferred untouched cannot pass.
        DWORD transferred = 99;
        EXPECT_EQ(channel->getReport(c.kind, report, transferred), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(transferred, c.transferred) << c.name;
    }
}

TEST_F(SimHidBusTest, FaultsShowInTheMatchingOperation) {
    const auto id = bus.addDevice(joystickSpec());
    auto channel = open(id, HidAccess::ReadWrite);
    ASSERT_TRUE(channel);
    std::vector<BYTE> report(8, 0);
    WORD vid = 0, pid = 0, version = 0;

    bus.setFaults(id, {.transferError = ERROR_GEN_FAILURE});
    EXPECT_EQ(channel->getFeature(report), ERROR_GEN_FAILURE);
    EXPECT_EQ(channel->readAttributes(vid, pid, version), ERROR_SUCCESS);
    EXPECT_EQ(vid, 0x16C0);
    EXPECT_EQ(version, 0x0102);

    // Each setFaults call replaces the whole fault set, which is why getFeature succeeds again
    // here.
    bus.setFaults(id, {.attributesError = ERROR_SEM_TIMEOUT});
    EXPECT_EQ(channel->readAttributes(vid, pid, version), ERROR_SEM_TIMEOUT);
    EXPECT_EQ(channel->getFeature(report), ERROR_SUCCESS);

    // Denying read-write refuses both ReadWrite and Read opens, while a Query open still succeeds.
    bus.setFaults(id, {.denyReadWrite = true});
    DWORD error = 0;
    EXPECT_FALSE(bus.open(bus.nodePath(id), HidAccess::ReadWrite, error));
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(bus.open(bus.nodePath(id), HidAccess::Read, error));
    EXPECT_TRUE(bus.open(bus.nodePath(id), HidAccess::Query, error));
}

TEST_F(SimHidBusTest, InputReportsQueuePerReadingChannel) {
    const auto id = bus.addDevice(joystickSpec());
    auto reader = open(id, HidAccess::Read);
    auto other = open(id, HidAccess::ReadWrite);
    auto writer = open(id, HidAccess::Write);
    ASSERT_TRUE(reader && other && writer);
    EXPECT_FALSE(readable(*reader));

    // Each reading channel, here reader and other, gets its own copy of each report.
    bus.queueInput(id, {1, 0x10, 0x20});
    bus.queueInput(id, {1, 0x11});
    EXPECT_TRUE(readable(*reader));
    EXPECT_EQ(writer->pollFd(), -1) << "a write-only channel has nothing to read";

    BYTE buffer[4] = {};
    DWORD got = 0;
    // Reports come out oldest first and whole: 3 bytes, then 2.
    EXPECT_EQ(reader->readReport(buffer, got), ERROR_SUCCESS);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[2], 0x20);
    EXPECT_EQ(reader->readReport(buffer, got), ERROR_SUCCESS);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(reader->readReport(buffer, got), ERROR_SUCCESS);
    EXPECT_EQ(got, 0u) << "an empty queue is not an error";
    EXPECT_FALSE(readable(*reader));

    EXPECT_TRUE(readable(*other)) << "each channel has its own queue";
    EXPECT_EQ(other->flush(), ERROR_SUCCESS);
    EXPECT_FALSE(readable(*other));
    EXPECT_EQ(other->readReport(buffer, got), ERROR_SUCCESS);
    EXPECT_EQ(got, 0u);
}

TEST_F(SimHidBusTest, ShortBufferTakesOnlyWhatFits) {
    const auto id = bus.addDevice(joystickSpec());
    auto reader = open(id, HidAccess::Read);
    bus.queueInput(id, {1, 2, 3, 4, 5, 6});
    BYTE buffer[3] = {};
    DWORD got = 0;
    // got is the span length, 2, not the report's 6 bytes.
    EXPECT_EQ(reader->readReport(std::span<BYTE>(buffer, 2), got), ERROR_SUCCESS);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(buffer[2], 0) << "nothing written past the span";
}

TEST_F(SimHidBusTest, FullQueueLosesTheReportsThatArriveLater) {
    const auto id = bus.addDevice(joystickSpec());
    auto reader = open(id, HidAccess::Read);
    ASSERT_TRUE(reader);
    // Queueing 70 reports overflows the 64-report queue by 6.
    constexpr int RingDepth = 64;
    for (int n = 0; n < RingDepth + 6; ++n)
        bus.queueInput(id, {1, static_cast<BYTE>(n)});

    BYTE buffer[2] = {};
    DWORD got = 0;
    std::vector<int> read;
    while (reader->readReport(buffer, got) == ERROR_SUCCESS && got > 0)
        read.push_back(buffer[1]);
    // Reports 0 to 63 survive, so the 6 that arrived while the queue was full were dropped.
    ASSERT_EQ(read.size(), std::size_t(RingDepth));
    EXPECT_EQ(read.front(), 0) << "the oldest reports are kept";
    EXPECT_EQ(read.back(), RingDepth - 1);

    bus.queueInput(id, {1, 0xAA});
    ASSERT_EQ(reader->readReport(buffer, got), ERROR_SUCCESS);
    EXPECT_EQ(buffer[1], 0xAA) << "a read makes room again";
}

TEST_F(SimHidBusTest, UnplugFailsOpenChannelsAndReplugIsANewInstance) {
    const auto id = bus.addDevice(joystickSpec());
    const int before = announcedChanges;
    const DWORD firstInstance = bus.nodes().at(0).instance;
    auto channel = open(id, HidAccess::ReadWrite);

    // unplug announces one change and removes the node.
    bus.unplug(id);
    EXPECT_EQ(announcedChanges, before + 1);
    EXPECT_TRUE(bus.nodes().empty());
    EXPECT_TRUE(readable(*channel)) << "a waiting reader must wake up to see the unplug";
    std::vector<BYTE> report(4, 0);
    DWORD got = 0;
    EXPECT_EQ(channel->readReport(report, got), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(channel->getFeature(report), ERROR_DEVICE_NOT_CONNECTED);
    DWORD error = 0;
    EXPECT_FALSE(bus.open(bus.nodePath(id), HidAccess::Query, error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);

    // replug keeps the node path but gives a new instance number, and it announces a second
    // change.
    bus.replug(id);
    EXPECT_EQ(announcedChanges, before + 2);
    ASSERT_EQ(bus.nodes().size(), 1u);
    EXPECT_NE(bus.nodes().at(0).instance, firstInstance);
    EXPECT_EQ(bus.nodes().at(0).nodePath, bus.nodePath(id));
    EXPECT_EQ(channel->getFeature(report), ERROR_DEVICE_NOT_CONNECTED)
        << "a channel of the old instance stays dead";
    auto fresh = open(id, HidAccess::ReadWrite);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getFeature(report), ERROR_SUCCESS);
}

TEST_F(SimHidBusTest, ChangesOfABusNotInstalledAreNotAnnounced) {
    // other is never installed, so its changes reach no listener.
    SimHidBus other;
    const int before = announcedChanges;
    other.addDevice(joystickSpec());
    EXPECT_EQ(announcedChanges, before);
    EXPECT_EQ(&currentHidBus(), &bus);
}

TEST_F(SimHidBusTest, ClosedChannelsLeaveTheDevice) {
    const auto id = bus.addDevice(joystickSpec());
    // Dropping the last shared_ptr to a channel removes it from the count, even with a report
    // queued for it.
    auto a = open(id, HidAccess::Read);
    auto b = open(id, HidAccess::Query);
    EXPECT_EQ(bus.openChannelCount(id), 2);
    a.reset();
    EXPECT_EQ(bus.openChannelCount(id), 1);
    bus.queueInput(id, {1});
    b.reset();
    EXPECT_EQ(bus.openChannelCount(id), 0);
}

} // namespace
