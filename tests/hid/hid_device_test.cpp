/*
 * Tests each TWkHidDevice against the simulated bus that HidScenario provides; a controller owns
 * the devices and lends them out. A device that is offered but still checked in has no open
 * handle, so feature reports, control codes, its configuration and parser calls fail or give empty
 * values until CheckOut. Each test adds a joystick spec to the bus, starts the controller, and
 * picks a device from Offered() or from CheckOut. Further tests cover how ThreadSleepTime keeps
 * its range, when SerialNumber counts as empty, how language IDs are named, and when reading the
 * product name closes the handle.
 */
#include "hid/controller_error.h"
#include "hid/hid_device.h"
#include "platform/win32/hid_control_codes.h"
#include "tests/hid/hid_scenario.h"

#include <array>
#include <vector>

namespace {

using DeviceAccess = HidScenario;

TEST_F(DeviceAccess, DirectCreationThrows) {
    // A device cannot be built on its own; it only exists through the controller.
    EXPECT_THROW(TWkHidDevice(), EControllerError);
}

TEST_F(DeviceAccess, FeatureReportsNeedTheDeviceLentOut) {
    bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    StartController();
    TWkHidDevice* device = Offered().at(0);

    // Only byte 0, the report ID, is set to 4 and the rest is zero. After a failed GetFeature,
    // byte 1 still reads 0.
    std::array<BYTE, 255> report{4};
    EXPECT_FALSE(device->GetFeature(report.data(), report.size())) << "checked in, not offered";
    EXPECT_EQ(report[1], 0);
    EXPECT_EQ(device->HidFileHandle(), INVALID_HANDLE_VALUE);

    ASSERT_TRUE(controller->CheckOut(device));
    // The simulated feature report puts 1 at byte 1 and 254 at byte 254 and keeps the ID byte. The
    // handle that GetFeature opened stays open after it.
    ASSERT_TRUE(device->GetFeature(report.data(), report.size()));
    EXPECT_EQ(report[0], 4);
    EXPECT_EQ(report[1], 1);
    EXPECT_EQ(report[254], 254);
    EXPECT_NE(device->HidFileHandle(), INVALID_HANDLE_VALUE) << "left open";
}

TEST_F(DeviceAccess, ControlCodesReachTheDeviceOnlyWhileItMayBeOpened) {
    bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    StartController();
    TWkHidDevice* device = Offered().at(0);

    std::array<BYTE, 255> report{4};
    DWORD returned = 99;
    EXPECT_FALSE(device->DeviceIoControl(IOCTL_HID_GET_FEATURE, nullptr, 0, report.data(),
                                         report.size(), returned))
        << "checked in, not offered";
    // While the device is checked in, the control code fails with ERROR_INVALID_HANDLE and writes
    // nothing into the buffer.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(report[1], 0);

    ASSERT_TRUE(controller->CheckOut(device));
    ASSERT_TRUE(device->DeviceIoControl(IOCTL_HID_GET_FEATURE, nullptr, 0, report.data(),
                                        report.size(), returned));
    EXPECT_EQ(returned, 255u);
    EXPECT_EQ(report[1], 1);
    EXPECT_EQ(report[254], 254);
    std::array<BYTE, 512> roomy{4};
    // A 512-byte buffer still gets 255 back in returned, so returned is the report's length, as
    // the existing message says.
    ASSERT_TRUE(device->DeviceIoControl(IOCTL_HID_GET_FEATURE, nullptr, 0, roomy.data(),
                                        roomy.size(), returned));
    EXPECT_EQ(returned, 255u) << "the report's length, not the buffer's";
    char16_t product[16] = {};
    ASSERT_TRUE(device->DeviceIoControl(IOCTL_HID_GET_PRODUCT_STRING, nullptr, 0, product,
                                        sizeof product, returned));
    EXPECT_EQ(std::u16string(product), u"Stick");
    HID_COLLECTION_INFORMATION info{};
    ASSERT_TRUE(device->DeviceIoControl(IOCTL_HID_GET_COLLECTION_INFORMATION, nullptr, 0, &info,
                                        sizeof info, returned));
    const std::vector<BYTE> descriptor =
        JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")).reportDescriptor;
    EXPECT_EQ(info.VendorID, 0x1234);
    EXPECT_EQ(info.ProductID, 0x0001);
    EXPECT_EQ(info.DescriptorSize, descriptor.size());
    // The buffer is sized from the DescriptorSize that the collection information reported, so
    // that call has to come first.
    std::vector<BYTE> bytes(info.DescriptorSize);
    ASSERT_TRUE(device->DeviceIoControl(IOCTL_HID_GET_COLLECTION_DESCRIPTOR, nullptr, 0,
                                        bytes.data(), info.DescriptorSize, returned));
    EXPECT_EQ(bytes, descriptor);
    EXPECT_EQ(returned, descriptor.size());
    // Physical descriptors are not served, so this fails with ERROR_INVALID_FUNCTION.
    EXPECT_FALSE(device->DeviceIoControl(IOCTL_GET_PHYSICAL_DESCRIPTOR, nullptr, 0, report.data(),
                                         report.size(), returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
}

TEST_F(DeviceAccess, ConfigurationIsTheInputBufferCountOfTheSynchronousHandle) {
    bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    StartController();
    TWkHidDevice* device = Offered().at(0);
    // 0 here means no handle is open to ask.
    EXPECT_EQ(device->Configuration().RingBufferSize, 0u) << "checked in, not offered";

    ASSERT_TRUE(controller->CheckOut(device));
    // 32 is the count a fresh synchronous handle gets. Setting 64 changes both Configuration and
    // NumInputBuffers, and a later 1 leaves 64 in place.
    EXPECT_EQ(device->Configuration().RingBufferSize, 32u);
    HIDD_CONFIGURATION configuration{};
    configuration.RingBufferSize = 64;
    device->SetConfiguration(configuration);
    EXPECT_EQ(device->Configuration().RingBufferSize, 64u);
    EXPECT_EQ(device->NumInputBuffers(), 64u);
    configuration.RingBufferSize = 1;
    device->SetConfiguration(configuration);
    EXPECT_EQ(device->Configuration().RingBufferSize, 64u) << "refused";

    // The count goes with the handle, as one set through NumInputBuffers does.
    device->CloseFile();
    // The 64 went away with the closed handle, so the next query reports 32 again.
    EXPECT_EQ(device->Configuration().RingBufferSize, 32u);
    EXPECT_EQ(device->NumInputBuffers(), 32u);
}

TEST_F(DeviceAccess, QueryOnlyAccessFailsTransfersAndGetsNoReader) {
    const auto id = bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    // The bus refuses read-write opens for this device, but CheckOut still succeeds with a
    // query-only handle.
    bus.setFaults(id, SimHidFaults{.denyReadWrite = true});
    StartController();
    // A data handler is set so that a reader would start if the access allowed it, which makes the
    // HasReader check below meaningful.
    controller->SetOnDeviceData(TWkHidDataEvent::FromCallable([](auto*, BYTE, auto*, WORD) {}));
    TWkHidDevice* device = nullptr;
    ASSERT_TRUE(controller->CheckOut(device));
    EXPECT_FALSE(device->HasReadWriteAccess());
    std::array<BYTE, 255> report{4};
    EXPECT_FALSE(device->GetFeature(report.data(), report.size()));
    EXPECT_FALSE(device->HasReader());
    EXPECT_EQ(device->Attributes().VendorID, 0x1234) << "identity still readable";
}

TEST_F(DeviceAccess, ThreadSleepTimeAcceptsOnlyItsRange) {
    bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    StartController();
    TWkHidDevice* device = Offered().at(0);
    struct Case {
        int value;
        int expected;
    };
    // All cases run in order on one device, so a refused value keeps the one before it. 9 is
    // refused and 100 stays, 10 and 10000 are accepted, and 10001 and -5 are refused and leave
    // 10000. The range is 10 to 10000.
    const Case cases[] = {{9, 100}, {10, 10}, {10000, 10000}, {10001, 10000}, {-5, 10000}};
    for (const auto& c : cases) {
        device->SetThreadSleepTime(c.value);
        EXPECT_EQ(device->ThreadSleepTime(), c.expected) << c.value;
    }
}

TEST_F(DeviceAccess, SerialNumberEqualToTheLanguageListIsNone) {
    struct Case {
        const char* name;
        QString serial;
        std::vector<WORD> languages;
        QString expected;
    };
    const Case cases[] = {
        {"real serial", QStringLiteral("A1B2"), {0x0409}, QStringLiteral("A1B2")},
        {"language list as serial", QString(QChar(0x0409)), {0x0409}, QString()},
        {"no language list", QStringLiteral("A1B2"), {}, QString()},
    };
    for (const auto& c : cases) {
        auto spec = JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick"));
        spec.serial = c.serial;
        spec.languageIds = c.languages;
        const auto id = bus.addDevice(spec);
        StartController();
        TWkHidDevice* device = nullptr;
        ASSERT_TRUE(controller->CheckOut(device)) << c.name;
        EXPECT_EQ(device->SerialNumber(), c.expected) << c.name;
        // Checking in, freeing the controller and unplugging leave the bus with no device, so the
        // next case's CheckOut finds only its own.
        controller->CheckIn(device);
        controller.reset();
        bus.unplug(id);
    }
}

TEST_F(DeviceAccess, FirstNameReadClosesTheHandleLaterReadsLeaveIt) {
    bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick")));
    StartController();
    TWkHidDevice* device = nullptr;
    ASSERT_TRUE(controller->CheckOut(device));
    std::array<BYTE, 255> report{4};
    ASSERT_TRUE(device->GetFeature(report.data(), report.size()));
    // The first ProductName after the handle was opened closes it.
    EXPECT_EQ(device->ProductName(), QStringLiteral("Stick"));
    EXPECT_EQ(device->HidFileHandle(), INVALID_HANDLE_VALUE);
    ASSERT_TRUE(device->GetFeature(report.data(), report.size()));
    // After GetFeature reopens the handle, a second ProductName leaves it open.
    EXPECT_EQ(device->ProductName(), QStringLiteral("Stick"));
    EXPECT_NE(device->HidFileHandle(), INVALID_HANDLE_VALUE);
}

TEST_F(DeviceAccess, LanguageNamesAndParserCalls) {
    auto spec = JoystickSpec(0x1234, 0x0001, QStringLiteral("Stick"));
    spec.languageIds = {0x0409, 0x7FFF};
    bus.addDevice(spec);
    StartController();
    TWkHidDevice* device = Offered().at(0);

    USAGE usages[8] = {};
    ULONG length = 8;
    std::array<BYTE, 9> input{1};
    // While checked in, the parser call returns HIDP_STATUS_NULL and length keeps its 8.
    EXPECT_EQ(device->GetUsages(usages, length, input.data(), input.size()), HIDP_STATUS_NULL);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(device->MaxDataListLength(), 0u);

    ASSERT_TRUE(controller->CheckOut(device));
    // A known ID gets its locale name, and an unknown one gets "Unknown Locale ID $" followed by
    // lowercase hex.
    EXPECT_EQ(device->LanguageStrings(), QStringList({QStringLiteral("English (United States)"),
                                                      QStringLiteral("Unknown Locale ID $7fff")}));
    // 9 bytes, the report ID plus 8 data bytes, which is the size of input.
    EXPECT_EQ(device->Caps().InputReportByteLength, 9);
    ULONG a = 8;
    ULONG b = 8;
    USAGE viaUsages[8] = {};
    USAGE viaButtons[8] = {};
    // GetUsages and GetButtons give the same status and the same length for the same report.
    EXPECT_EQ(device->GetUsages(viaUsages, a, input.data(), input.size()),
              device->GetButtons(viaButtons, b, input.data(), input.size()));
    EXPECT_EQ(a, b);
    device->SetReportTypeParam(HidP_Input);
    // MaxDataListLength is checked as above zero only after the report type has been set to input.
    EXPECT_GT(device->MaxDataListLength(), 0u);
}

} // namespace
