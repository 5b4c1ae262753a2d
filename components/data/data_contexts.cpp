/*
 * Implements contexts, their naming and interface lookup, and a vector-backed context list whose
 * additions and deletions are bracketed by the provider's NotifyChanging and NotifyChanged. Delete
 * and Clear both take contexts out through LetGo. LetGo tells the provider's root items first,
 * then cuts the context's link to the list, and only then drops the list's reference. The manager
 * extension forwards Add, Delete and Clear to the list it was made on.
 */
#include "components/data/data_contexts.h"

#include "components/data/data_errors.h"
#include "components/data/data_paths.h"

TWkBaseDataContext::TWkBaseDataContext(TWkBaseDataContexts* contexts) : FContexts(contexts) {
    if (contexts == nullptr)
        throw EWkDataContexts(
            QStringLiteral("Cannot create a context without a context list owner"));
}

IWkDataContexts* TWkBaseDataContext::ContextList() const {
    return FContexts;
}

void TWkBaseDataContext::SetName(const TWkDataContextID& name) {
    // A context whose list is already gone finds no holder and may take any name. Renaming a
    // context to its own name passes, because the holder found is the context itself.
    IWkDataContext* holder = FContexts != nullptr ? FContexts->ContextByName(name) : nullptr;
    if (holder != nullptr && holder != static_cast<IWkDataContext*>(this))
        throw EWkDataContexts(QStringLiteral("A context with that name already exists"));
    StoreName(name);
}

void* TWkBaseDataContext::OwnInterface(const QUuid& iid) {
    return iid == IWkDataContext::IID ? static_cast<IWkDataContext*>(this) : nullptr;
}

// A managed context answers the naming interface, and everything else falls through to the plain
// context lookup.
void* TWkManagedDataContext::OwnInterface(const QUuid& iid) {
    if (iid == IWkDataContextNaming::IID)
        return static_cast<IWkDataContextNaming*>(this);
    return TWkDataContext::OwnInterface(iid);
}

TWkBaseDataContexts::TWkBaseDataContexts(IWkDataProvider* provider, IWkDataContext* ancestor,
                                         ManagerClass managerClass)
    : FProvider(provider), FAncestor(ancestor) {
    if (managerClass != nullptr)
        AddExtension(managerClass(*this));
}

IWkDataContext* TWkBaseDataContexts::ContextByName(const QString& path) {
    return ContextByPath(this, path);
}

int TWkBaseDataContexts::IndexOf(IWkDataContext* context) const {
    // The search runs from the back, so the highest matching index is returned.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Context(i) == context)
            return i;
    }
    return -1;
}

void* TWkBaseDataContexts::OwnInterface(const QUuid& iid) {
    return iid == IWkDataContexts::IID ? static_cast<IWkDataContexts*>(this) : nullptr;
}

void TWkBaseDataContexts::ContextDestroying(IWkDataContext* context) const {
    IWkDataProvider* provider = Provider();
    if (provider == nullptr)
        return;
    // Nothing is told when there is no provider or when its root items lack the destroying aspect.
    if (auto* items = Supports<IWkDataContextDestroying>(provider->RootItems()))
        items->ContextDestroying(context);
}

TWkDataContexts::~TWkDataContexts() {
    // Going through Clear means a context still referenced elsewhere survives with a null list
    // instead of a pointer to this freed list.
    Clear();
}

IWkDataContext* TWkDataContexts::Context(int index) const {
    if (index < 0 || index >= Count())
        throw EWkDataContexts(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FContexts[index].Get();
}

TWkBaseDataContext* TWkDataContexts::Add(std::unique_ptr<TWkBaseDataContext> context) {
    IWkDataContext* named = ContextByName(context->Name());
    // The same context handed in again is already owned by the vector, so the pointer is released
    // without being added a second time.
    if (named == static_cast<IWkDataContext*>(context.get()))
        return context.release();
    if (named != nullptr)
        throw EWkDataContexts(QStringLiteral("A context with that name already exists"));
    IWkDataProvider* provider = Provider();
    if (provider != nullptr)
        provider->NotifyChanging(pcrContextAdd, Ancestor());
    TWkBaseDataContext* added = context.release();
    FContexts.emplace_back(added);
    if (provider != nullptr)
        provider->NotifyChanged(pcrContextAdd, &static_cast<IWkDataContext&>(*added));
    return added;
}

void TWkDataContexts::Delete(int index) {
    // Unlike Context, a bad index is ignored here rather than raised, and so is a fixed context.
    if (index < 0 || index >= Count() || !FContexts[index]->Deletable())
        return;
    IWkDataContext* ancestor = Ancestor();
    IWkDataProvider* provider = Provider();
    // Held while the handlers of the announcement run: they may change the list, and the
    // context is found again by identity afterwards (gone when they deleted it themselves).
    const TWkRef<TWkBaseDataContext> going = FContexts[index];
    if (provider != nullptr)
        provider->NotifyChanging(pcrContextDelete, going.Get());
    index = IndexOf(going.Get());
    if (index >= 0) {
        TWkRef<TWkBaseDataContext> removed = std::move(FContexts[index]);
        FContexts.erase(FContexts.begin() + index);
        LetGo(std::move(removed));
    }
    // The deletion is announced even when the handlers already removed the context themselves.
    if (provider != nullptr)
        provider->NotifyChanged(pcrContextDelete, ancestor);
}

void TWkDataContexts::Remove(IWkDataContext* context) {
    const int index = IndexOf(context);
    // A context that is not in this list is ignored.
    if (index >= 0)
        Delete(index);
}

void TWkDataContexts::Clear() {
    while (!FContexts.empty()) {
        TWkRef<TWkBaseDataContext> last = std::move(FContexts.back());
        // Each context leaves the vector before the items are told, and contexts go from the back.
        FContexts.pop_back();
        LetGo(std::move(last));
    }
}

void TWkDataContexts::LetGo(TWkRef<TWkBaseDataContext> context) {
    // The moved-in reference keeps the context alive while the items are told. It is dropped when
    // LetGo returns, which frees the context unless something else holds it.
    ContextDestroying(context.Get());
    context->FContexts = nullptr;
}

TWkBaseDataContexts& TWkBaseDataContextsManager::Contexts() const {
    // The reference cast throws std::bad_cast if the controller is not a context list.
    return dynamic_cast<TWkBaseDataContexts&>(*Controller());
}

TWkBaseDataContext* TWkBaseDataContextsManager::Add(std::unique_ptr<TWkBaseDataContext> context) {
    return Contexts().Add(std::move(context));
}

void TWkBaseDataContextsManager::Delete(IWkDataContext* context) {
    // This goes through Remove, so a context outside the list or one that cannot be deleted is
    // ignored.
    Contexts().Remove(context);
}

void TWkBaseDataContextsManager::Clear() {
    Contexts().Clear();
}

void* TWkBaseDataContextsManager::OwnInterface(const QUuid& iid) {
    return iid == IWkDataContextsManager::IID ? static_cast<IWkDataContextsManager*>(this)
                                              : nullptr;
}
