/*
 * Tests the check that decides, before a window opens, whether the process can show one, and the
 * line it prints when it cannot. CanShowWindow gets a DisplayEnvironment and a pair of probe
 * functions; the fake Probes let every case run without a real display. The environment's four
 * strings are used in the order platform, X display, Wayland display and runtime folder.
 * NoDisplayMessage builds the refusal line, DisplayProbes::System supplies the real probes, and
 * DisplayEnvironment::FromProcess reads the platform from the arguments or QT_QPA_PLATFORM.
 */
#include "configurator/window/display_check.h"
#include "tests/configurator/files/qt_print.h"

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    const char* name;
    DisplayEnvironment environment;
    bool canShow;
};

// ":0" and the runtime folder's "wayland-0" answer; every other display is named but dead.
const DisplayProbes Probes = {
    [](const QString& display) { return display == ":0"; },
    [](const QString& socket) { return socket == "/run/user/7/wayland-0"; },
};

// A Wayland name is joined to the runtime folder to reach the fake socket, unless it is already a
// path. A platform named explicitly only counts its own kind of display, so xcb with only Wayland
// alive is refused. Platforms such as offscreen, linuxfb with options after the colon, and vnc
// need no display. In a list separated by ";", one entry that can show a window is enough.
const DisplayCase DisplayCases[] = {
    {"nothing set", {}, false},
    {"X display", {"", ":0", "", ""}, true},
    {"X display that does not answer", {"", ":99999", "", ""}, false},
    {"Wayland display", {"", "", "wayland-0", "/run/user/7"}, true},
    {"Wayland display given as a path", {"", "", "/run/user/7/wayland-0", ""}, true},
    {"Wayland display that does not answer", {"", "", "wayland-9", "/run/user/7"}, false},
    {"Wayland display without a runtime folder", {"", "", "wayland-0", ""}, false},
    {"dead X display, live Wayland one", {"", ":5", "wayland-0", "/run/user/7"}, true},
    {"X platform without its display", {"xcb", "", "", ""}, false},
    {"X platform with only Wayland alive", {"xcb", ":5", "wayland-0", "/run/user/7"}, false},
    {"Wayland platform without its display", {"wayland", ":0", "", ""}, false},
    {"Wayland platform with its display", {"wayland-egl", "", "wayland-0", "/run/user/7"}, true},
    {"offscreen", {"offscreen", "", "", ""}, true},
    {"framebuffer with options", {"linuxfb:fb=/dev/fb1", "", "", ""}, true},
    {"remote viewer", {"vnc", "", "", ""}, true},
    {"fallback list ending in offscreen", {"wayland;offscreen", "", "", ""}, true},
    {"fallback list of display platforms", {"wayland;xcb", "", "", ""}, false},
    {"fallback to a live X display", {"wayland;xcb", ":0", "", ""}, true},
    {"empty display names", {"", "", "", ""}, false},
};

TEST(DisplayCheck, WindowNeedsADisplayThatAnswersOrAPlatformWithoutOne) {
    for (const DisplayCase& c : DisplayCases) {
        // Each case runs with the fake probes, so only :0 and the one Wayland socket count as
        // live.
        EXPECT_EQ(CanShowWindow(c.environment, Probes), c.canShow) << c.name;
    }
}

// The message names the display that could not be opened; it asks to set one only when none
// is named for the platform.
TEST(DisplayCheck, MessageNamesTheDisplayThatCannotBeOpened) {
    const struct {
        const char* name;
        DisplayEnvironment environment;
        const char* message;
    } cases[] = {
        {"nothing set", {}, "tavro2: no display; set DISPLAY or start from a desktop session"},
        {"dead X display", {"", ":99", "", ""}, "tavro2: cannot open display :99"},
        {"dead Wayland display",
         {"", "", "wayland-9", "/run/user/7"},
         "tavro2: cannot open Wayland display wayland-9"},
        {"both dead",
         {"", ":99", "wayland-9", ""},
         "tavro2: cannot open display :99 or Wayland display wayland-9"},
        {"X platform, only Wayland named",
         {"xcb", "", "wayland-0", "/run/user/7"},
         "tavro2: no display; set DISPLAY or start from a desktop session"},
        {"Wayland platform, both named",
         {"wayland", ":0", "wayland-9", "/run/user/7"},
         "tavro2: cannot open Wayland display wayland-9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoDisplayMessage("tavro2", c.environment), c.message) << c.name;
    }
}

TEST(DisplayCheck, RealProbesRefuseDisplaysThatAreNotThere) {
    const DisplayProbes system = DisplayProbes::System();
    // No X server is expected to use display :99999.
    EXPECT_FALSE(system.xAnswers(":99999"));
    EXPECT_FALSE(system.waylandAnswers("/nonexistent/wayland-0"));
    // 200 characters are more than a Unix socket path field holds on Linux (108 bytes), so the
    // real probe must refuse such a name rather than connect to a shortened one.
    EXPECT_FALSE(system.waylandAnswers(QString(200, 'x')));
}

TEST(DisplayCheck, CommandLinePlatformOverridesTheVariable) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Both "-platform" and "--platform" followed by a value win over the variable.
    EXPECT_EQ(DisplayEnvironment::FromProcess({"tavro2", "-platform", "offscreen"}).platform,
              "offscreen");
    EXPECT_EQ(DisplayEnvironment::FromProcess({"tavro2", "--platform", "vnc"}).platform, "vnc");
    // A "-platform" with no value after it falls back to the variable.
    EXPECT_EQ(DisplayEnvironment::FromProcess({"tavro2", "-platform"}).platform, "xcb");
    EXPECT_EQ(DisplayEnvironment::FromProcess({"tavro2"}).platform, "xcb");
    // Leaves the variable as offscreen, not as the xcb set above, for the tests that run later in
    // the same process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace
