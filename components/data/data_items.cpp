/*
 * Implements item lists and the two-way link between a sub-item list and its parent item. The
 * sub-list constructor puts a sub-items extension on the parent, and that extension holds one
 * reference to the list. Whichever of the pair is destroyed first clears the other's pointer.
 * After every AddRef and Release on a list, UpdateParentHold decides whether the list should hold
 * its parent. TWkDataItemsList keeps entries flagged as counted or owned, and Delete, ClearItems
 * and the destructor all hand them to LetGo.
 */
#include "components/data/data_items.h"

#include "components/data/data_errors.h"

namespace {

[[noreturn]] void outOfBounds(int index) {
    throw EWkDataItems(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

TWkBaseDataItems::TWkBaseDataItems(IWkDataProvider* provider) : FProvider(provider) {}

TWkBaseDataItems::TWkBaseDataItems(TWkBaseDataItem& parent)
    : FParent(&parent), FParentCounted(parent.Items() != nullptr && parent.Items()->IsDynamic()),
      FProvider(parent.Items() ? parent.Items()->Provider() : nullptr) {
    // The extension made here links itself as FSubAggregate and takes this list's first reference
    // before the constructor returns.
    parent.AddExtension<TWkBaseDataItemSubItems>(this);
}

TWkBaseDataItems::~TWkBaseDataItems() {
    FParentIntf.Reset();
    if (FSubAggregate == nullptr)
        return;
    // Going before the extension that holds it: unlink, and let the parent drop the extension
    // without releasing this list a second time.
    TWkBaseDataItemSubItems* extension = std::exchange(FSubAggregate, nullptr);
    extension->FList = nullptr;
    FParent->RemoveExtension(extension);
}

int TWkBaseDataItems::AddRef() {
    const int count = TExtensibleInterfacedPersistent::AddRef();
    UpdateParentHold();
    return count;
}

int TWkBaseDataItems::Release() {
    // The last Release may free this list, so UpdateParentHold must not run after it.
    if (FRefCount == 1)
        return TExtensibleInterfacedPersistent::Release();
    const int count = TExtensibleInterfacedPersistent::Release();
    UpdateParentHold();
    return count;
}

void TWkBaseDataItems::UpdateParentHold() {
    // A parent that is not counted goes with its own list whatever holds it: the sub-items
    // extension tells this list when it goes (ForgetParent).
    if (FParent == nullptr || !FParentCounted)
        return;
    // The extension's own reference does not count toward the hold. For example, with the
    // extension plus one outside holder the count is 2 > 1, so the parent is held. When the
    // outside holder releases, the count is 1 > 1, which is false, and the parent is let go.
    const bool wanted = FRefCount > (FSubAggregate != nullptr ? 1 : 0);
    // Acting only on a change keeps repeated AddRef calls from piling up references on the parent.
    if (wanted == bool(FParentIntf))
        return;
    if (wanted)
        FParentIntf = TWkRef<IWkDataItem>(FParent);
    else
        FParentIntf.Reset();
}

void TWkBaseDataItems::ForgetParent() {
    FParent = nullptr;
    FParentIntf.Reset();
}

IWkDataItem* TWkBaseDataItems::Item(int index) const {
    TWkBaseDataItem* item = ItemObject(index);
    if (item == nullptr)
        outOfBounds(index);
    return item;
}

IWkDataItem* TWkBaseDataItems::FindItem(const TWkDataItemID& id, bool recurse) {
    // Items of this list are checked first, from the back, so a direct item beats a deeper one
    // with the same identifier. Only then does the search descend through each item's sub-items.
    for (int i = Count() - 1; i >= 0; --i) {
        TWkBaseDataItem* item = ItemObject(i);
        if (item->ID() == id)
            return item;
    }
    if (!recurse)
        return nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        if (IWkDataItem* found = FindItemBelow(ItemObject(i)->SubItems(), id))
            return found;
    }
    return nullptr;
}

void TWkBaseDataItems::ContextDestroying(IWkDataContext* context) {
    for (IWkDataContextDestroying* extension : ExtensionsSupporting<IWkDataContextDestroying>())
        extension->ContextDestroying(context);
    for (int i = 0; i < Count(); ++i)
        ItemObject(i)->ContextDestroying(context);
}

void* TWkBaseDataItems::OwnInterface(const QUuid& iid) {
    if (iid == IWkDataItems::IID)
        return static_cast<IWkDataItems*>(this);
    if (iid == IWkDataItemsFind::IID)
        return static_cast<IWkDataItemsFind*>(this);
    if (iid == IWkDataContextDestroying::IID)
        return static_cast<IWkDataContextDestroying*>(this);
    return nullptr;
}

TWkDataItemsList::~TWkDataItemsList() {
    // Items that outlive the list (counted and still referenced) keep no link to it.
    while (!FList.empty()) {
        const Entry last = FList.back();
        FList.pop_back();
        // Orphan runs before LetGo so the item no longer points at the list when it is released or
        // deleted.
        last.item->Orphan();
        LetGo(last);
    }
}

void TWkDataItemsList::LetGo(const Entry& entry) {
    // Counted entries only drop the list's reference. Other entries are owned by the list and
    // deleted.
    if (entry.counted)
        entry.item->LeaveList();
    else
        delete entry.item;
}

TWkBaseDataItem* TWkDataItemsList::ItemObject(int index) const {
    // This returns null instead of raising; Item turns the null into the out-of-bounds error.
    return index >= 0 && index < Count() ? FList[index].item : nullptr;
}

int TWkDataItemsList::IndexOfObject(const TWkBaseDataItem* item) const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (FList[i].item == item)
            return i;
    }
    return -1;
}

void TWkDataItemsList::Append(std::unique_ptr<TWkBaseDataItem> item) {
    // The flag is stored per entry because IsDynamic called from this class's destructor resolves
    // to this class's version, which returns false. Without the stored flag, a derived dynamic
    // list's items would be deleted instead of released.
    const Entry entry{item.release(), IsDynamic()};
    FList.push_back(entry);
    if (entry.counted)
        entry.item->EnterList();
}

void TWkDataItemsList::Delete(int index) {
    if (index < 0 || index >= Count())
        outOfBounds(index);
    // The entry is copied and erased first, so the item is already out of the list when it is let
    // go.
    const Entry entry = FList[index];
    FList.erase(FList.begin() + index);
    LetGo(entry);
}

void TWkDataItemsList::Move(int from, int to) {
    if (from < 0 || from >= Count())
        outOfBounds(from);
    if (to < 0 || to >= Count())
        outOfBounds(to);
    // Both indices are checked against the count before the removal, and to is the place in the
    // shrunk list. For example, A, B, C with Move(0, 2) gives B, C, A. Nothing is announced.
    const Entry entry = FList[from];
    FList.erase(FList.begin() + from);
    FList.insert(FList.begin() + to, entry);
}

void TWkDataItemsList::ClearItems() {
    while (!FList.empty()) {
        const Entry last = FList.back();
        FList.pop_back();
        LetGo(last);
    }
}

TWkBaseDataItemSubItems::TWkBaseDataItemSubItems(TExtensibleInterfacedPersistent& item,
                                                 TWkBaseDataItems* list)
    : TAggregatedPersistentEx(item), FList(list) {
    // Linked before counted, so the list knows this reference is its parent's.
    list->FSubAggregate = this;
    // With the extension linked, this makes the count 1, and 1 > 1 is false, so the list does not
    // hold its parent yet.
    list->AddRef();
}

TWkBaseDataItemSubItems::~TWkBaseDataItemSubItems() {
    if (FList == nullptr)
        return;
    // The list may outlive its parent here (held elsewhere, or replaced by a new sub-list):
    // it is no longer the parent's.
    TWkBaseDataItems* list = std::exchange(FList, nullptr);
    list->FSubAggregate = nullptr;
    list->ForgetParent();
    // ForgetParent has run, so UpdateParentHold returns early. If this was the last reference, the
    // list is freed here.
    list->Release();
}

void* TWkBaseDataItemSubItems::OwnInterface(const QUuid& iid) {
    // Once the list is gone, the item no longer answers IWkDataItems through this extension.
    return FList != nullptr ? FList->QueryInterface(iid) : nullptr;
}

TWkDataItemsList* MakeSubItems(TWkBaseDataItem& item) {
    if (auto* existing = item.FindExtension<TWkBaseDataItemSubItems>())
        item.RemoveExtension(existing);
    return new TWkDataItemsList(item);
}
