/*
 * Aggregated implementation objects forward their references and queries to the controller that
 * owns them. The controller keeps its own reference count and answers a query from its own
 * interfaces first, then from its visible extensions, trying the most recently added first. An
 * extension asked directly answers its own interfaces before its controller's. Extensions are
 * freed with their controller, the last added first.
 */
#include "components/data/extensible_object.h"

#include <algorithm>

void* TAggregatedPersistent::QueryInterface(const QUuid& iid) {
    return FController->QueryInterface(iid);
}

int TAggregatedPersistent::AddRef() {
    return FController->AddRef();
}

int TAggregatedPersistent::Release() {
    return FController->Release();
}

void* TAggregatedPersistentEx::QueryInterface(const QUuid& iid) {
    if (void* own = OwnInterface(iid))
        return own;
    return TAggregatedPersistent::QueryInterface(iid);
}

TExtensibleInterfacedPersistent::~TExtensibleInterfacedPersistent() {
    // Runs in the base destructor, so each extension is taken out of the vector before it is
    // freed.
    ClearExtensions();
}

void* TExtensibleInterfacedPersistent::QueryInterface(const QUuid& iid) {
    if (void* own = OwnInterface(iid))
        return own;
    // Uses GetInterface, not the extension's QueryInterface, which would call back into this
    // method and never end; walking backwards lets a later extension shadow an earlier one for the
    // same iid.
    for (auto it = FExtensions.rbegin(); it != FExtensions.rend(); ++it) {
        if ((*it)->Hidden())
            continue;
        if (void* found = (*it)->GetInterface(iid))
            return found;
    }
    return nullptr;
}

int TExtensibleInterfacedPersistent::AddRef() {
    return ++FRefCount;
}

int TExtensibleInterfacedPersistent::Release() {
    const int count = --FRefCount;
    // An object of a class that is not freed when unreferenced stays alive at zero.
    // SuspendCounting adds one, so a count of 1 becomes 2 and a Release inside drops it only to 1.
    if (count == 0 && FreesWhenUnreferenced())
        delete this;
    // Returns the local copy, because after delete this the member is gone.
    return count;
}

TAggregatedPersistentEx*
TExtensibleInterfacedPersistent::AddExtension(std::unique_ptr<TAggregatedPersistentEx> extension) {
    TAggregatedPersistentEx* added = extension.get();
    FExtensions.push_back(std::move(extension));
    return added;
}

bool TExtensibleInterfacedPersistent::HasExtension(const TAggregatedPersistentEx* extension) const {
    return std::any_of(FExtensions.begin(), FExtensions.end(),
                       [extension](const auto& owned) { return owned.get() == extension; });
}

bool TExtensibleInterfacedPersistent::RemoveExtension(TAggregatedPersistentEx* extension) {
    for (auto it = FExtensions.begin(); it != FExtensions.end(); ++it) {
        if (it->get() == extension) {
            // Taken out first: its destructor may look at this object's extensions.
            std::unique_ptr<TAggregatedPersistentEx> removed = std::move(*it);
            FExtensions.erase(it);
            return true;
        }
    }
    return false;
}

void TExtensibleInterfacedPersistent::ClearExtensions() {
    FreeLastFirst(FExtensions);
}
