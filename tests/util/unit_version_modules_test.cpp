#include "util/file_utils.h"
#include "util/unit_version_registry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

const TUnitVersionInfo ProgramUnit{
    u"$URL: program/main.cpp $", nullptr, nullptr, u"program", nullptr, nullptr};
const TUnitVersionInfo ModuleUnit{
    u"$URL: module/plugin.cpp $", nullptr, nullptr, u"module", nullptr, nullptr};

// The entry points of the loaded module, each running its own copy of the registry access.
struct Module {
    void* library = dlopen(UNIT_VERSION_MODULE, RTLD_NOW | RTLD_LOCAL);
    template <typename F> F* Entry(const char* name) const {
        return reinterpret_cast<F*>(dlsym(library, name));
    }
    ~Module() {
        if (library)
            dlclose(library);
    }
};

// One run of the process-wide registry: releasing it is for good.
TEST(UnitVersionModules, AModuleOutlivingTheRegistrysMakerNeverReachesTheFreedRegistry) {
    const Module module;
    ASSERT_NE(module.library, nullptr) << dlerror();
    auto* registryOf = module.Entry<TUnitVersioning*()>("unit_version_module_registry");
    auto* add = module.Entry<void(PUnitVersionInfo)>("unit_version_module_add");
    auto* remove = module.Entry<void()>("unit_version_module_remove");
    auto* release = module.Entry<void()>("unit_version_module_release");
    ASSERT_TRUE(registryOf && add && remove && release);

    AddUnitVersionRecord(CurrentModule(), &ProgramUnit);
    TUnitVersioning* shared = UnitVersionRegistry();
    ASSERT_NE(shared, nullptr);
    add(&ModuleUnit);
    ASSERT_EQ(registryOf(), shared) << "both modules share the program's registry";
    EXPECT_EQ(shared->Count(), 2);

    ReleaseUnitVersionRegistry(); // the program, which made the registry, lets it go first
    add(&ModuleUnit);
    remove();

    // The module goes on with a registry of its own.
    add(&ModuleUnit);
    TUnitVersioning* own = registryOf();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Count(), 1);
    EXPECT_NE(own->FindUnit("plugin.cpp", "module"), nullptr);
    release();
    EXPECT_EQ(registryOf(), nullptr);
}

} // namespace
