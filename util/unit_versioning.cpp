/*
 * Keeps unit version records grouped by module handle. TUnitVersioning owns a vector of
 * TUnitVersioningModule entries, and each entry holds TUnitVersion items that point at records it
 * does not own. Add finds or makes the module's entry and skips a record it already holds.
 * UnregisterModule erases an entry and notifies every provider. The count and search calls first
 * drop entries whose module gives an empty file name, then treat the items of all entries as one
 * sequence in entry order.
 */
#include "util/unit_versioning.h"

#include "util/file_utils.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A logPath of "*" skips the path test. Otherwise the given path is trimmed, but the item's path
// is not.
bool Matches(const TUnitVersion& item, const QString& rcsFile, const QString& logPath) {
    return item.RCSfile().compare(rcsFile, Qt::CaseInsensitive) == 0 &&
           (logPath == QLatin1String("*") ||
            item.LogPath().compare(logPath.trimmed(), Qt::CaseInsensitive) == 0);
}

} // namespace

// Compares record addresses, not texts, so two distinct records with the same file name are both
// kept.
int TUnitVersioningModule::IndexOf(PUnitVersionInfo info) const {
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i].Info() == info)
            return i;
    }
    return -1;
}

int TUnitVersioningModule::IndexOf(const QString& rcsFile, const QString& logPath) const {
    for (int i = 0; i < Count(); ++i) {
        if (Matches(FItems[i], rcsFile, logPath))
            return i;
    }
    return -1;
}

const TUnitVersion* TUnitVersioningModule::FindUnit(const QString& rcsFile,
                                                    const QString& logPath) const {
    const int index = IndexOf(rcsFile, logPath);
    return index < 0 ? nullptr : &FItems[index];
}

void TCustomUnitVersioningProvider::LoadModuleUnitVersioningInfo(HMODULE) {}

void TCustomUnitVersioningProvider::ReleaseModuleUnitVersioningInfo(HMODULE) {}

TUnitVersioning::~TUnitVersioning() {
    FProviders.clear();
    FModules.clear();
}

void TUnitVersioning::Add(HMODULE instance, PUnitVersionInfo info) {
    // Add makes an entry only when none matches, so each handle has at most one entry here.
    for (const auto& module : FModules) {
        if (module->Instance() == instance) {
            if (module->IndexOf(info) < 0)
                module->Add(info);
            return;
        }
    }
    FModules.push_back(std::make_unique<TUnitVersioningModule>(instance));
    FModules.back()->Add(info);
}

void TUnitVersioning::UnregisterModule(HMODULE instance) {
    // Searching from the back finds the last matching entry; std::next(last).base() is the forward
    // iterator of that same element.
    const auto last = std::find_if(FModules.rbegin(), FModules.rend(),
                                   [instance](const auto& m) { return m->Instance() == instance; });
    if (last != FModules.rend())
        FModules.erase(std::next(last).base());
    // Providers are notified even when no entry was found.
    for (const auto& provider : FProviders)
        provider->ReleaseModuleUnitVersioningInfo(instance);
}

void TUnitVersioning::ValidateModules() {
    // Erasing an entry frees its TUnitVersion items, whose records lay in the module that is gone.
    std::erase_if(FModules,
                  [](const auto& module) { return ModuleFileName(module->Instance()).isEmpty(); });
}

int TUnitVersioning::ModuleCount() {
    ValidateModules();
    return static_cast<int>(FModules.size());
}

int TUnitVersioning::Count() {
    ValidateModules();
    int count = 0;
    for (const auto& module : FModules)
        count += module->Count();
    return count;
}

// Example: with entries of 3 and 2 items, index 4 passes the first entry (4 - 3 = 1) and returns
// item 1 of the second. A negative index never matches and ends in out_of_range.
const TUnitVersion& TUnitVersioning::Items(int index) const {
    for (const auto& module : FModules) {
        if (index >= 0 && index < module->Count())
            return module->Items(index);
        index -= module->Count();
    }
    throw std::out_of_range("unit version index");
}

int TUnitVersioning::IndexOf(const QString& rcsFile, const QString& logPath) {
    ValidateModules();
    // offset sums the counts of earlier entries, which turns an entry's local index into the index
    // Items takes.
    int offset = 0;
    for (const auto& module : FModules) {
        const int index = module->IndexOf(rcsFile, logPath);
        if (index >= 0)
            return offset + index;
        offset += module->Count();
    }
    return -1;
}

const TUnitVersion* TUnitVersioning::FindUnit(const QString& rcsFile, const QString& logPath) {
    ValidateModules();
    for (const auto& module : FModules) {
        if (const TUnitVersion* unit = module->FindUnit(rcsFile, logPath))
            return unit;
    }
    return nullptr;
}

// Only forwards to the registered providers; the base provider's hooks do nothing.
void TUnitVersioning::LoadModuleUnitVersioningInfo(HMODULE instance) {
    for (const auto& provider : FProviders)
        provider->LoadModuleUnitVersioningInfo(instance);
}
