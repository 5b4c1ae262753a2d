// Handlers and check callbacks that pump messages while the device they were handed goes away.
// The controller must not touch a device freed meanwhile (run under ASan to see it).
#include "tests/hid/hid_scenario.h"

namespace {

// Check callbacks are plain routines: they reach the test through these.
SimHidBus* pumpBus = nullptr;
// PlugTwo sets this to the device named Leaves, product ID 1. UnplugAndPump removes it, so each
// case calls PlugTwo again to get a new ID.
SimHidBus::DeviceId pumpDevice = 0;
// Counts runs of UnplugInCallback. The fixture and each case reset it, so the totals checked
// belong to one controller call.
int callbackCalls = 0;

// Unplugs the device and delivers the device-change message, which rescans and frees it.
void UnplugAndPump() {
    pumpBus->unplug(pumpDevice);
    // The pump runs while the caller is still inside a controller call. The controller therefore
    // frees the device in the middle of its own pass over the devices, which is the situation each
    // test here builds.
    PumpPosted();
}

// Matches every device; the first one it is handed leaves while it looks.
bool UnplugInCallback(TWkHidDevice* device) {
    ++callbackCalls;
    // Only product ID 1 leaves. Stays, product ID 2, is matched and remains, so a search has to go
    // on past the freed device.
    if (device->Attributes().ProductID == 1)
        UnplugAndPump();
    return true;
}

// On construction it points the globals at this fixture's bus, and on destruction it clears the
// bus pointer so that no later test reaches this fixture's bus.
class ControllerPump : public HidScenario {
protected:
    ControllerPump() {
        pumpBus = &bus;
        callbackCalls = 0;
    }
    ~ControllerPump() override { pumpBus = nullptr; }

    // Adds Leaves before Stays and then starts the controller. The tests here expect Leaves to be
    // offered first.
    void PlugTwo() {
        pumpDevice = bus.addDevice(JoystickSpec(0x1234, 0x0001, QStringLiteral("Leaves")));
        stays = bus.addDevice(JoystickSpec(0x1234, 0x0002, QStringLiteral("Stays")));
        StartController();
    }

    SimHidBus::DeviceId stays = 0;
};

TEST_F(ControllerPump, DeviceThatLeavesDuringItsOfferIsNotTouchedAfterwards) {
    struct Case {
        const char* name;
        // Runs the controller call whose handler or callback unplugs and pumps; returns its
        // result.
        std::function<int(TWkHidDeviceController&)> run;
        int expected;
        int expectedCalls; // handler or callback calls
    };
    int enumerateCalls = 0;
    const auto unplugInHandler = TWkHidEnumerateEvent::FromCallable([&](TWkHidDevice* d, int) {
        ++enumerateCalls;
        if (d->Attributes().ProductID == 1)
            UnplugAndPump();
        return true;
    });
    // Enumerate still reports 2 offers, even though one device left during its offer.
    // CountByCallback gives 1, because the true returned for Leaves does not count once Leaves is
    // freed. The check-out search moves on from the freed Leaves and lends Stays, product 2. Each
    // case makes 2 handler or callback calls, one per device.
    const Case cases[] = {
        {"enumerate handler",
         [&](TWkHidDeviceController& c) {
             c.SetOnEnumerate(unplugInHandler);
             return c.Enumerate();
         },
         2, 2},
        {"count callback",
         [](TWkHidDeviceController& c) { return c.CountByCallback(&UnplugInCallback); }, 1, 2},
        {"check-out callback",
         [](TWkHidDeviceController& c) {
             TWkHidDevice* lent = nullptr;
             const bool found = c.CheckOutByCallback(lent, &UnplugInCallback);
             EXPECT_EQ(found, lent != nullptr);
             // Reads the product before CheckIn hands the device back.
             const int product = found ? lent->Attributes().ProductID : 0;
             c.CheckIn(lent);
             return product;
         },
         2, 2},
    };
    for (const auto& c : cases) {
        PlugTwo();
        enumerateCalls = 0;
        callbackCalls = 0;
        EXPECT_EQ(c.run(*controller), c.expected) << c.name;
        EXPECT_EQ(enumerateCalls + callbackCalls, c.expectedCalls) << c.name;
        // Takes the unplugging handler off, so it is not left in place for the checks below.
        controller->SetOnEnumerate(nullptr);
        const auto left = Offered();
        // Only Stays is left: Leaves was freed rather than kept as unplugged, and no channel to it
        // is open. In the check-out case, checked-in is 1 because CheckIn returned Stays.
        ASSERT_EQ(left.size(), 1u) << c.name;
        EXPECT_EQ(left[0]->ProductName(), QStringLiteral("Stays")) << c.name;
        EXPECT_EQ(controller->NumCheckedInDevices(), 1) << c.name;
        EXPECT_EQ(bus.openChannelCount(pumpDevice), 0) << c.name;
        // Freeing the controller and unplugging Stays clear this case's devices before the next
        // PlugTwo adds two new ones.
        controller.reset();
        bus.unplug(stays);
    }
}

TEST_F(ControllerPump, DeviceCheckedOutAndBackInDuringItsOfferIsNotTouchedAfterwards) {
    // The handler keeps the device, sees it unplugged while it pumps, and gives it back, which
    // frees it.
    PlugTwo();
    QStringList seen;
    controller->SetOnEnumerate(TWkHidEnumerateEvent::FromCallable([&](TWkHidDevice* d, int) {
        seen << d->ProductName();
        if (d->Attributes().ProductID != 1)
            return true;
        // The handler now holds the device, so the unplug marks it unplugged instead of freeing
        // it. The CheckIn that follows frees it while the enumeration that offered it is still
        // running.
        EXPECT_TRUE(d->CheckOut());
        UnplugAndPump();
        EXPECT_FALSE(d->IsPluggedIn());
        controller->CheckIn(d);
        return true;
    }));
    // Both devices are still offered. Afterwards nothing is held as unplugged or checked out, and
    // only Stays is checked in.
    EXPECT_EQ(controller->Enumerate(), 2);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Leaves"), QStringLiteral("Stays")}));
    EXPECT_EQ(controller->NumUnpluggedDevices(), 0);
    EXPECT_EQ(controller->NumCheckedOutDevices(), 0);
    EXPECT_EQ(controller->NumCheckedInDevices(), 1);
}

TEST_F(ControllerPump, BorrowerThatGivesBackAnUnpluggedDeviceOnItsRemoval) {
    PlugTwo();
    TWkHidDevice* lent = nullptr;
    // Lends Leaves by vendor 0x1234 and product 1, and the removal handler gives it back when it
    // goes.
    ASSERT_TRUE(controller->CheckOutByID(lent, 0x1234, 1));
    int removals = 0;
    controller->SetOnRemoval(TWkHidPlugEvent::FromCallable([&](TWkHidDevice* d) {
        ++removals;
        if (d == lent)
            controller->CheckIn(lent);
    }));
    bus.unplug(pumpDevice);
    PumpPosted();
    EXPECT_EQ(removals, 1);
    // CheckIn takes the pointer by reference and sets it to null. The device was unplugged, so it
    // is freed rather than kept, and the unplugged count is 0.
    EXPECT_EQ(lent, nullptr);
    EXPECT_EQ(controller->NumUnpluggedDevices(), 0);
    EXPECT_EQ(Offered().size(), 1u);
}

TEST_F(ControllerPump, ControllerFreedByOneOfItsHandlers) {
    struct Case {
        const char* name;
        // Installs free as the handler under test.
        std::function<void(TWkHidDeviceController&, const std::function<void()>& free)> install;
        // Brings the change (or makes the call) that runs the handler.
        std::function<void()> change;
    };
    // Both lambdas read pumpDevice and stays when they are called, which is after PlugTwo has set
    // them for the case.
    const auto unplugBoth = [this] {
        bus.unplug(pumpDevice);
        bus.unplug(stays);
    };
    const auto plugTwoMore = [this] {
        bus.addDevice(JoystickSpec(0x1234, 0x0003, QStringLiteral("Third")));
        bus.addDevice(JoystickSpec(0x1234, 0x0004, QStringLiteral("Fourth")));
    };
    const Case cases[] = {
        {"device unplug",
         [](TWkHidDeviceController& c, const std::function<void()>& free) {
             c.SetOnDeviceUnplug(TWkHidPlugEvent::FromCallable([free](TWkHidDevice*) { free(); }));
         },
         unplugBoth},
        {"removal",
         [](TWkHidDeviceController& c, const std::function<void()>& free) {
             c.SetOnRemoval(TWkHidPlugEvent::FromCallable([free](TWkHidDevice*) { free(); }));
         },
         unplugBoth},
        {"arrival",
         [](TWkHidDeviceController& c, const std::function<void()>& free) {
             c.SetOnArrival(TWkHidPlugEvent::FromCallable([free](TWkHidDevice*) { free(); }));
         },
         plugTwoMore},
        {"device change",
         [](TWkHidDeviceController& c, const std::function<void()>& free) {
             c.SetOnDeviceChange(TNotifyEvent::FromCallable([free](QObject*) { free(); }));
         },
         plugTwoMore},
        {"enumerate",
         [](TWkHidDeviceController& c, const std::function<void()>& free) {
             c.SetOnEnumerate(TWkHidEnumerateEvent::FromCallable([free](TWkHidDevice*, int) {
                 free();
                 return true;
             }));
         },
         [this] {
             controller->Enumerate();
         }},
    };
    for (const auto& c : cases) {
        PlugTwo();
        int frees = 0;
        // The handler destroys the controller from inside one of the controller's own calls. The
        // frees check requires that a change touching two devices runs the handler only once.
        c.install(*controller, [&] {
            ++frees;
            controller.reset();
        });
        c.change();
        PumpPosted();
        EXPECT_EQ(controller, nullptr) << c.name;
        EXPECT_EQ(frees, 1) << c.name;
        // Destroying the controller closed every channel to both devices.
        for (const SimHidBus::DeviceId id : {pumpDevice, stays})
            EXPECT_EQ(bus.openChannelCount(id), 0) << c.name;
        // Unplugs this case's two devices and delivers the change messages before the next
        // PlugTwo.
        bus.unplug(pumpDevice);
        bus.unplug(stays);
        PumpPosted();
    }
}

TEST_F(ControllerPump, EnumerationBegunByAChangeHandlerEndsTheOneItInterrupted) {
    // As the main window does: every device change clears the list and enumerates anew.
    PlugTwo();
    QStringList seen;
    int inner = -1;
    // The change handler clears the list and runs an inner Enumerate while the outer one is still
    // offering its first device.
    controller->SetOnDeviceChange(TNotifyEvent::FromCallable([&](QObject*) {
        seen.clear();
        inner = controller->Enumerate();
    }));
    bool first = true;
    controller->SetOnEnumerate(TWkHidEnumerateEvent::FromCallable([&](TWkHidDevice* d, int idx) {
        seen << QStringLiteral("%1 %2").arg(idx).arg(d->ProductName());
        // std::exchange returns true only for the first offer, so only Leaves at index 0 triggers
        // the unplug and pump.
        if (std::exchange(first, false))
            UnplugAndPump();
        return true;
    }));
    // The outer call offers 0 Leaves, unplugs it and pumps. The change handler then clears seen,
    // and the inner call offers 0 Stays and returns 1. The outer call ends without offering Stays
    // again and also returns 1.
    EXPECT_EQ(controller->Enumerate(), 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("0 Stays")}) << "offered once, at its new index";
}

} // namespace
