// The program of the character table tests: starts the utility library, prints a wide case
// mapping, and prints one more from a static destructor that runs after the library's own.
#include "util/char_tables.h"
#include "util/library_startup.h"

#include <cstdio>

namespace {

void PrintUpper(const char* when, char16_t c) {
    std::printf("%s %04X\n", when, unsigned(WideUpperCase(c)));
    std::fflush(stdout);
}

// Made before main, so destroyed after every static the library makes on its way.
struct LookUpAtExit {
    ~LookUpAtExit() { PrintUpper("at exit", u'\u00E9'); }
} lookUpAtExit;

} // namespace

int main() {
    const CkUtilLibrary library;
    PrintUpper("running", u'\u00E9');
    return 0;
}
