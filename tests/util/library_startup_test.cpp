/*
 * Tests the whole lifetime of the process-wide unit version registry under CkUtilLibrary. While a
 * library object lives, the registry exists, is published through a shared memory cell and a mutex
 * whose names carry the process id, and holds the library's units. Once the last object goes, the
 * registry, the cell and the run-time type records made meanwhile are all gone.
 */
#include "platform/win32/last_error.h"
#include "util/library_startup.h"
#include "util/mutex.h"
#include "util/runtime_types.h"
#include "util/shared_memory.h"
#include "util/unit_version_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Appends the process id to the prefix, so each process has its own cell and mutex.
QString PidName(const char* prefix) {
    return QLatin1String(prefix) + QString::number(getpid());
}

// One test for the whole run of the process-wide registry: releasing it is for good.
TEST(LibraryStartup, RegistersUnitsInTheProcessRegistryAndReleasesItAtTheEnd) {
    {
        const CkUtilLibrary library;
        const CkUtilLibrary nested; // registers nothing twice
        TUnitVersioning* registry = UnitVersionRegistry();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(UnitVersionRegistry(), registry);
        // All the library's units come from one module.
        EXPECT_EQ(registry->ModuleCount(), 1);
        EXPECT_EQ(registry->Count(), 20);
        const TUnitVersion* builder = registry->FindUnit("string_builder.cpp", "util");
        ASSERT_NE(builder, nullptr);
        // The summary fields are separated by tabs, and the empty trailing fields keep their
        // separators.
        EXPECT_EQ(builder->Summary(), QStringLiteral("util\tstring_builder.cpp\t\t"));

        void* cell = nullptr;
        // While the registry lives, opening its cell reports ERROR_ALREADY_EXISTS, and the cell
        // holds the registry's address.
        EXPECT_EQ(SharedMemoryOpen(cell, PidName("ShmNPA_UnitVersioning_"), sizeof(void*)),
                  ERROR_ALREADY_EXISTS);
        EXPECT_EQ(*static_cast<TUnitVersioning**>(cell), registry);
        EXPECT_TRUE(SharedMemoryClose(cell));
        EXPECT_NO_THROW(
            TCkMutex::Open(MUTEX_ALL_ACCESS, false, PidName("MutexNPA_UnitVersioning_")));

        GenerateSetType(GenerateEnumType(QStringLiteral("TKind"), {QStringLiteral("kOne")}),
                        QStringLiteral("TKinds"));
        // An enumeration and its set make two records. The library's end frees them without the
        // test releasing them.
        EXPECT_EQ(RuntimeTypeInfoCount(), 2);
    }
    EXPECT_EQ(RuntimeTypeInfoCount(), 0) << "the run-time type records went with the library";
    EXPECT_EQ(UnitVersionRegistry(), nullptr);
    void* cell = nullptr;
    // ERROR_SUCCESS rather than ERROR_ALREADY_EXISTS shows that no cell was left under that name.
    EXPECT_EQ(SharedMemoryOpen(cell, PidName("ShmNPA_UnitVersioning_"), sizeof(void*)),
              ERROR_SUCCESS); // the cell went with the registry
    SharedMemoryClose(cell);
}

} // namespace
