/*
 * Tests TUnitVersioning, a registry of unit version records grouped by module. It checks lookup by
 * source file and log path, provider notification when a module is unregistered, and how modules
 * that have been unloaded drop out. The modules used are the test program, the library holding
 * qVersion (which stays loaded), and a probe library opened with dlopen and closed again.
 */
#include "util/file_utils.h"
#include "util/unit_versioning.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// BaseA and BaseB name the same source file under different log paths, so only the path tells them
// apart. Strings gives its file through a $URL keyword instead of $RCSfile.
const TUnitVersionInfo BaseA{
    u"$RCSfile: Base.pas,v $", nullptr, nullptr, u"src/a", nullptr, nullptr};
const TUnitVersionInfo BaseB{
    u"$RCSfile: Base.pas,v $", nullptr, nullptr, u"src/b", nullptr, nullptr};
const TUnitVersionInfo Strings{
    u"$URL: x/Strings.pas $", nullptr, nullptr, u"src/a", nullptr, nullptr};

HMODULE Program() {
    return CurrentModule();
}

TEST(UnitVersioning, FindsRecordsBySourceFileAndLogPath) {
    TUnitVersioning registry;
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&qVersion), &qtCore), 0);
    // The load base from dladdr serves as the module handle.
    const HMODULE second = qtCore.dli_fbase; // a module that stays loaded
    registry.Add(Program(), &BaseA);
    registry.Add(Program(), &Strings);
    // After this line the indices are 0 for BaseA, 1 for Strings and 2 for BaseB.
    registry.Add(Program(), &BaseA); // the same record is kept once
    registry.Add(second, &BaseB);

    // File names match regardless of case ("base.PAS"), and log paths match regardless of case and
    // surrounding spaces ("SRC/B", " src/a "). "*" takes the first record with that file. "src"
    // does not match "src/a", so that case gives -1.
    const struct {
        QString rcsFile;
        QString logPath;
        int index;
    } cases[] = {
        {"base.PAS", "*", 0},    {"Base.pas", "SRC/B", 2}, {"Base.pas", " src/a ", 0},
        {"Strings.pas", "*", 1}, {"Base.pas", "src", -1},  {"Other.pas", "*", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry.IndexOf(c.rcsFile, c.logPath), c.index)
            << c.rcsFile.toStdString() << " " << c.logPath.toStdString();
        const TUnitVersion* unit = registry.FindUnit(c.rcsFile, c.logPath);
        // FindUnit must agree with IndexOf: null where the index is -1, otherwise the record at
        // that index.
        EXPECT_EQ(unit ? unit->Info() : nullptr,
                  c.index < 0 ? nullptr : registry.Items(c.index).Info());
    }
    EXPECT_EQ(registry.Modules(0).Count(), 2);
    EXPECT_EQ(registry.Modules(1).FindUnit("Base.pas", "*")->Info(), &BaseB);
    // With three records, index 3 is past the end.
    EXPECT_THROW(registry.Items(3), std::out_of_range);
}

// The counters are static because providers are registered by class, so the test holds no instance
// whose calls it could count.
struct CountingProvider : TCustomUnitVersioningProvider {
    static inline int released = 0;
    static inline int loaded = 0;
    void LoadModuleUnitVersioningInfo(HMODULE) override { ++loaded; }
    void ReleaseModuleUnitVersioningInfo(HMODULE) override { ++released; }
};

TEST(UnitVersioning, UnregisterDropsTheModuleAndTellsProvidersOnce) {
    TUnitVersioning registry;
    registry.RegisterProvider<CountingProvider>();
    registry.RegisterProvider<CountingProvider>(); // one provider per class
    // Reset after registration, so only the calls below are counted.
    CountingProvider::released = CountingProvider::loaded = 0;
    registry.LoadModuleUnitVersioningInfo(Program());
    EXPECT_EQ(CountingProvider::loaded, 1);

    registry.Add(Program(), &BaseA);
    registry.UnregisterModule(Program());
    EXPECT_EQ(CountingProvider::released, 1);
    EXPECT_EQ(registry.ModuleCount(), 0);
    registry.UnregisterModule(Program()); // nothing left to drop; providers are still told
    EXPECT_EQ(CountingProvider::released, 2);
}

TEST(UnitVersioning, UnloadedModulesAreNoLongerCounted) {
    // Opened with RTLD_LOCAL and closed later in the test, so the registry can be seen losing the
    // module.
    void* library = dlopen(UNIT_VERSION_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    Dl_info info{};
    ASSERT_NE(dladdr(dlsym(library, "unit_version_probe_marker"), &info), 0);
    const HMODULE probe = info.dli_fbase;
    // ModuleFileName maps the load base back to the library's file.
    EXPECT_TRUE(ModuleFileName(probe).endsWith(QStringLiteral("unit_version_probe.so")));

    TUnitVersioning registry;
    registry.Add(Program(), &BaseA);
    registry.Add(probe, &BaseB);
    registry.Add(probe, &Strings);
    EXPECT_EQ(registry.ModuleCount(), 2);
    EXPECT_EQ(registry.Count(), 3);

    // No UnregisterModule call is made, yet the module and both of its records drop out of the
    // counts.
    dlclose(library);
    EXPECT_EQ(registry.ModuleCount(), 1);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.FindUnit("Base.pas", "src/b"), nullptr);
}

} // namespace

namespace {

// The records of a module lie in the module itself: once it is unloaded a search must not read
// them.
TEST(UnitVersioning, SearchesSkipTheRecordsOfUnloadedModules) {
    void* library = dlopen(UNIT_VERSION_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto* record = static_cast<PUnitVersionInfo>(dlsym(library, "unit_version_probe_record"));
    ASSERT_NE(record, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(record, &info), 0);

    TUnitVersioning registry;
    registry.Add(info.dli_fbase, record);
    registry.Add(Program(), &BaseA);
    // The probe's record lives in the probe library itself and is found at index 0 while that
    // library is loaded.
    EXPECT_EQ(registry.IndexOf("probe.cpp", "*"), 0);
    ASSERT_EQ(dlclose(library), 0);

    // After the unload, searches find no probe record, and BaseA moves to index 0.
    EXPECT_EQ(registry.FindUnit("probe.cpp", "*"), nullptr);
    EXPECT_EQ(registry.IndexOf("probe.cpp", "*"), -1);
    EXPECT_EQ(registry.IndexOf("Base.pas", "src/a"), 0);
}

} // namespace
