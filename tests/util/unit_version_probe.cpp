// A library that the unit version tests load and unload to see its registry entry go, with a
// version record of its own that goes with it.
#include "util/unit_version.h"

extern "C" int unit_version_probe_marker() {
    return 1;
}

extern "C" const TUnitVersionInfo unit_version_probe_record{
    u"$URL: probe/probe.cpp $", nullptr, nullptr, u"probe", nullptr, nullptr};
