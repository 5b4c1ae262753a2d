// A library module with its own copy of the utility library, as a plug-in loaded by the program
// would have: it reaches the program's unit version registry through the shared cell.
#include "util/file_utils.h"
#include "util/unit_version_registry.h"

extern "C" {

TUnitVersioning* unit_version_module_registry() {
    return UnitVersionRegistry();
}

void unit_version_module_add(PUnitVersionInfo info) {
    AddUnitVersionRecord(CurrentModule(), info);
}

void unit_version_module_remove() {
    RemoveUnitVersionRecord(CurrentModule());
}

void unit_version_module_release() {
    ReleaseUnitVersionRegistry();
}
}
