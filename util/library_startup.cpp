/*
 * Counts nested library scopes under one lock, so that only the first constructor runs the
 * start-up steps and only the last destructor runs the clean-up. Start-up makes the run-time type
 * list before anything can generate type records, and then registers the unit records. Clean-up
 * removes the module's records before it releases the registry.
 */
#include "util/library_startup.h"

#include "util/char_tables.h"
#include "util/file_utils.h"
#include "util/runtime_types.h"
#include "util/system_info.h"
#include "util/unit_version_registry.h"

#include <mutex>

namespace {

// The URL keyword fills the RCSfile field, which TUnitVersion reads as the bare file name, and
// every unit gets the log path "util".
constexpr TUnitVersionInfo Unit(const char16_t* urlKeyword) {
    return TUnitVersionInfo{urlKeyword, nullptr, nullptr, u"util", nullptr, nullptr};
}

// One record per unit, in start-up order.
const TUnitVersionInfo UnitRecords[] = {
    Unit(u"$URL: util/errors.cpp $"),
    Unit(u"$URL: util/argument_errors.cpp $"),
    Unit(u"$URL: util/wait_result.cpp $"),
    Unit(u"$URL: util/robust_mutex.cpp $"),
    Unit(u"$URL: util/dispatcher_object.cpp $"),
    Unit(u"$URL: util/mutex.cpp $"),
    Unit(u"$URL: util/critical_section.cpp $"),
    Unit(u"$URL: util/shared_memory.cpp $"),
    Unit(u"$URL: util/char_tables.cpp $"),
    Unit(u"$URL: util/system_info.cpp $"),
    Unit(u"$URL: util/locale_utils.cpp $"),
    Unit(u"$URL: util/file_utils.cpp $"),
    Unit(u"$URL: util/runtime_types.cpp $"),
    Unit(u"$URL: util/format_arg.cpp $"),
    Unit(u"$URL: util/indexed_format.cpp $"),
    Unit(u"$URL: util/string_builder.cpp $"),
    Unit(u"$URL: util/unit_version.cpp $"),
    Unit(u"$URL: util/unit_versioning.cpp $"),
    Unit(u"$URL: util/unit_version_registry.cpp $"),
    Unit(u"$URL: util/library_startup.cpp $"),
};

// Guards scopeCount, so two threads that make or destroy scopes at once cannot both run the
// start-up or the clean-up.
std::mutex scopeLock;
int scopeCount = 0;

} // namespace

CkUtilLibrary::CkUtilLibrary() {
    const std::lock_guard guard(scopeLock);
    // Post-increment: only the call that finds 0 goes on, and a nested scope sees 1 or more and
    // returns.
    if (scopeCount++ > 0)
        return;
    BuildCharTables();
    SystemInfo();
    AnsiReplacementChar();
    StartRuntimeTypeList();
    // The registry keeps pointers to these records, which have static storage and so outlive it.
    for (const TUnitVersionInfo& record : UnitRecords)
        AddUnitVersionRecord(CurrentModule(), &record);
}

CkUtilLibrary::~CkUtilLibrary() {
    const std::lock_guard guard(scopeLock);
    // Pre-decrement: only the destructor that brings the count back to 0 goes on.
    if (--scopeCount > 0)
        return;
    // One removal drops the module's entry with the records of all its units.
    RemoveUnitVersionRecord(CurrentModule());
    FinishRuntimeTypeList();
    // This must come last: once the registry is released, RegistryMutex returns null and the add
    // and remove calls do nothing.
    ReleaseUnitVersionRegistry();
}
