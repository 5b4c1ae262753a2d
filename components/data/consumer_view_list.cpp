/*
 * Keeps a consumer's view list as a flat vector of rows in depth-first order, one row per shown
 * visible item. Each row holds the item's ID and flags that carry its level, and while a row is
 * expanded the rows of its subtree follow it. InsertRows builds rows from the view's source, and
 * the provider's changing and changed notifications patch them in place. FReopen carries the IDs
 * of expanded rows across a drop and re-read. FChangingParent and FChangingParentKnown carry the
 * affected parent from the changing call to the changed call.
 */
#include "components/data/consumer_view_list.h"

#include "components/data/data_consumer.h"
#include "components/data/data_errors.h"

#include <deque>

namespace {

// Falls back to the provider's root items when the consumer has no item source, meaning no master
// item or one that is not a list; gives null without a provider.
IWkDataItems* ViewSource(const TWkDataConsumer& consumer) {
    if (IWkDataItems* own = consumer.ItemSource())
        return own;
    IWkDataProvider* provider = consumer.Provider();
    return provider != nullptr ? provider->RootItems() : nullptr;
}

TViewListItem MakeRow(IWkDataItem* item, int level) {
    // The level is stored inside Flags through LevelMask. HasSubList marks any item that is a
    // list, and HasChildren only a non-empty one, which ToggleItem requires before it opens a row.
    TViewListItem row{item->ID(), unsigned(level) & TViewListItem::LevelMask};
    if (IWkDataItems* sub = Supports<IWkDataItems>(item)) {
        row.Flags |= TViewListItem::HasSubList;
        if (sub->Count() > 0)
            row.Flags |= TViewListItem::HasChildren;
    }
    return row;
}

// The item's place in its own list, -1 while the list does not hold it.
int PlaceInList(IWkDataItem* item) {
    // Searched backward by pointer: an item its owner list does not hold yet, or one with no owner
    // list, gives -1.
    IWkDataItems* list = item->OwnerList();
    int at = list != nullptr ? list->Count() - 1 : -1;
    while (at >= 0 && list->Item(at) != item)
        --at;
    return at;
}

} // namespace

// Items without the state aspect count as visible; a hidden item gets no row, and InsertRows skips
// its sub-items with it.
bool ItemVisible(IWkDataItem* item) {
    auto* state = Supports<IWkDataItemState>(item);
    return state == nullptr || state->Visible();
}

void TWkCustomDataConsumerViewList::SetLevelIndent(int indent) {
    // Only a real change raises ccrOther, so setting the same indent again raises no OnChanged.
    if (indent == FLevelIndent)
        return;
    FLevelIndent = indent;
    Changed(ccrOther);
}

void TWkCustomDataConsumerViewList::ProviderChanging() {
    ClearRows();
}

// Collects the item's ancestors from its owner list up to the view's source, outermost first, then
// opens them in that order, since the next ancestor has a row only once the one above is open. The
// item's own row is not opened. A chain that reaches a root list other than the source, or never
// meets it, leaves the view unchanged.
void TWkCustomDataConsumerViewList::ExpandTreeTo(IWkDataItem* item) {
    IWkDataItems* source = ViewSource(Consumer());
    std::deque<IWkDataItem*> ancestors;
    IWkDataItems* list = item != nullptr ? item->OwnerList() : nullptr;
    while (list != nullptr && list != source) {
        IWkDataItem* parent = list->ParentItem();
        if (parent == nullptr)
            return; // not an item of this view
        ancestors.push_front(parent);
        list = parent->OwnerList();
    }
    if (list == nullptr)
        return;
    for (IWkDataItem* ancestor : ancestors) {
        const int row = IndexOfItem(ancestor);
        if (row < 0) {
            // Its parent row is open (or it is a root): a visible item must have a row.
            if (ItemVisible(ancestor))
                throw EWkDataConsumer(QStringLiteral("ViewList out of sync"));
            return;
        }
        if (!ItemIsExpanded(row)) {
            // Refreshed first because ToggleItem does nothing unless HasChildren is set, and that
            // flag may be stale when a child was just added.
            RefreshRow(ancestor);
            ToggleItem(row);
        }
    }
}

// Counts the rows that share this row's parent by stepping siblings from the parent's first child
// row; Position is the row's place among them. Example: levels [0,1,1,0], index 2: parent 0,
// siblings 1 and 2, so Count 2, Position 1. An index out of range gives a default-constructed
// info.
TViewListGroupInfo TWkCustomDataConsumerViewList::ItemGroupInfo(int index) const {
    if (index < 0 || index >= Count())
        return {};
    TViewListGroupInfo info;
    info.Parent = ItemParentIndex(index);
    info.Count = 0;
    for (int row = SubItemIndex(info.Parent, 0); row >= 0; row = ItemSiblingIndex(row)) {
        if (row == index)
            info.Position = info.Count;
        ++info.Count;
    }
    return info;
}

IWkDataItems* TWkDataConsumerViewList::Source() const {
    return ViewSource(Consumer());
}

IWkDataItem* TWkDataConsumerViewList::Item(int index) const {
    // Rows hold IDs, not pointers, so the item is looked up by ID below the current source on
    // every call.
    return Valid(index) ? FindItemBelow(Source(), FRows[index].ItemID) : nullptr;
}

int TWkDataConsumerViewList::ItemLevel(int index) const {
    return Valid(index) ? FRows[index].Level() : 0;
}

bool TWkDataConsumerViewList::ItemIsExpanded(int index) const {
    return Valid(index) && (FRows[index].Flags & TViewListItem::Expanded);
}

bool TWkDataConsumerViewList::ItemHasChildren(int index) const {
    return Valid(index) && (FRows[index].Flags & TViewListItem::HasChildren);
}

int TWkDataConsumerViewList::IndexOfItem(IWkDataItem* item) const {
    return item != nullptr ? IndexOfID(item->ID()) : -1;
}

int TWkDataConsumerViewList::IndexOfID(const TWkDataItemID& id) const {
    // Linear scan: an ID without a row, such as an item under a closed row, gives -1.
    for (int i = 0; i < Count(); ++i) {
        if (FRows[i].ItemID == id)
            return i;
    }
    return -1;
}

int TWkDataConsumerViewList::ChildIndexOfItem(IWkDataItem* item) const {
    // An item without a row passes -1, which yields the Position of a default-constructed info.
    return ItemGroupInfo(IndexOfItem(item)).Position;
}

int TWkDataConsumerViewList::ChildIndexOfID(const TWkDataItemID& id) const {
    return ItemGroupInfo(IndexOfID(id)).Position;
}

// Counts the lists walked from the item's owner list up to the source. An item of the source
// itself gets 0, and an item in a root item's sub-list gets 1. It gives -1 when the chain ends
// without meeting the source.
int TWkDataConsumerViewList::LevelOf(IWkDataItem* item) const {
    IWkDataItems* source = Source();
    int level = 0;
    for (IWkDataItems* list = item != nullptr ? item->OwnerList() : nullptr; list != nullptr;
         ++level) {
        if (list == source)
            return level;
        IWkDataItem* parent = list->ParentItem();
        list = parent != nullptr ? parent->OwnerList() : nullptr;
    }
    return -1;
}

int TWkDataConsumerViewList::EndOfSubtree(int index) const {
    // The subtree is the run of following rows deeper than this one. Example: levels [0,1,2,1,0]:
    // index 0 ends at 4, index 1 ends at 3, and a closed row ends at index + 1.
    int end = index + 1;
    while (end < Count() && FRows[end].Level() > FRows[index].Level())
        ++end;
    return end;
}

// Inserts rows for the visible items of list at position, depth first, and returns the position
// just past them. A row with children opens when its level is below FRebuildExpandLevel, which is
// non-zero only during Rebuild, or when its ID is in FReopen. Its children are then inserted right
// after it, one level deeper.
int TWkDataConsumerViewList::InsertRows(int position, IWkDataItems* list, int level) {
    if (list == nullptr)
        return position;
    for (int i = 0; i < list->Count(); ++i) {
        IWkDataItem* item = list->Item(i);
        if (!ItemVisible(item))
            continue;
        TViewListItem row = MakeRow(item, level);
        const bool expand = (row.Flags & TViewListItem::HasChildren) &&
                            (level < FRebuildExpandLevel || FReopen.contains(row.ItemID));
        if (expand)
            row.Flags |= TViewListItem::Expanded;
        FRows.insert(FRows.begin() + position++, row);
        if (expand)
            position = InsertRows(position, Supports<IWkDataItems>(item), level + 1);
    }
    return position;
}

void TWkDataConsumerViewList::RemoveRows(int index, int end) {
    FRows.erase(FRows.begin() + index, FRows.begin() + end);
}

// Records the expanded rows in [begin, end) so that InsertRows reopens them when those rows are
// built again.
void TWkDataConsumerViewList::RememberExpanded(int begin, int end) {
    for (int i = begin; i < end; ++i) {
        if (FRows[i].Flags & TViewListItem::Expanded)
            FReopen.insert(FRows[i].ItemID);
    }
}

void TWkDataConsumerViewList::ToggleItem(int index) {
    if (!ItemHasChildren(index))
        return;
    TViewListItem& row = FRows[index];
    // Collapsing drops the whole subtree, including deeper open rows, so reopening it later shows
    // the children closed.
    if (row.Flags & TViewListItem::Expanded) {
        row.Flags &= ~TViewListItem::Expanded;
        RemoveRows(index + 1, EndOfSubtree(index));
    } else {
        row.Flags |= TViewListItem::Expanded;
        // Children open closed, whatever the automatic level says.
        InsertRows(index + 1, Supports<IWkDataItems>(Item(index)), row.Level() + 1);
    }
    // Passes itself as the cause: the other services and OnChanged hear of the change, but this
    // list is not told of its own.
    Consumer().ViewChanged(this);
}

void TWkDataConsumerViewList::Rebuild(bool keepExpanded) {
    // FReopen is filled only from the rows about to be dropped and is emptied afterwards, so IDs
    // left from earlier changes cannot reopen rows.
    FReopen.clear();
    if (keepExpanded)
        RememberExpanded(0, Count());
    FRows.clear();
    if (Consumer().Provider() != nullptr) {
        // Set only for this build and reset afterwards, so later toggles and inserts open nothing
        // automatically. Example: with AutoExpandLevel 1, root rows with children open and their
        // children stay closed unless remembered.
        FRebuildExpandLevel = AutoExpandLevel();
        InsertRows(0, Source(), 0);
        FRebuildExpandLevel = 0;
    }
    FReopen.clear();
    Consumer().ViewChanged(this);
}

// Returns the row index, or -1 when the item (or null) has no row.
int TWkDataConsumerViewList::RefreshRow(IWkDataItem* item) {
    const int index = IndexOfItem(item);
    if (index < 0)
        return -1;
    TViewListItem& row = FRows[index];
    // The child flags are recomputed from the item, but the row keeps its level and open state. An
    // open row whose item lost all its children is closed and its rows removed, so no open row is
    // left with nothing under it.
    const unsigned kept = row.Flags & (TViewListItem::LevelMask | TViewListItem::Expanded);
    row.Flags = (MakeRow(item, 0).Flags & ~TViewListItem::LevelMask) | kept;
    if (!(row.Flags & TViewListItem::HasChildren) && (row.Flags & TViewListItem::Expanded)) {
        row.Flags &= ~TViewListItem::Expanded;
        RemoveRows(index + 1, EndOfSubtree(index));
    }
    return index;
}

// A new row goes just past the subtree of the nearest earlier sibling that has a row, else right
// after the parent row; roots use parentRow -1, which gives 0. Example: parent at row 3, the item
// third in its list, and the second sibling at row 6 with its subtree ending at 8: insert at 8.
// The item must be non-null.
int TWkDataConsumerViewList::InsertionPoint(IWkDataItem* item, int parentRow) const {
    IWkDataItems* list = item->OwnerList();
    const int at = PlaceInList(item);
    for (int i = at - 1; i >= 0; --i) {
        const int row = IndexOfItem(list->Item(i));
        if (row > parentRow)
            return EndOfSubtree(row);
    }
    return parentRow + 1;
}

// The parent row is refreshed first so it gains HasChildren even when it stays closed. With
// ExpandOnNewItem, a closed parent has its path and then itself opened, and the InsertRows that
// ToggleItem runs includes the new item.
void TWkDataConsumerViewList::ItemAdded(IWkDataItem* item) {
    const int level = LevelOf(item);
    if (level < 0)
        return;
    // Root items have no parent row to check.
    if (level == 0) {
        if (ItemVisible(item))
            FRows.insert(FRows.begin() + InsertionPoint(item, -1), MakeRow(item, 0));
        return;
    }
    IWkDataItem* parent = item->OwnerList()->ParentItem();
    const int parentRow = RefreshRow(parent);
    if (parentRow >= 0 && ItemIsExpanded(parentRow)) {
        if (ItemVisible(item))
            FRows.insert(FRows.begin() + InsertionPoint(item, parentRow), MakeRow(item, level));
        return;
    }
    if (!ExpandOnNewItem())
        return;
    ExpandTreeTo(parent);
    const int shown = RefreshRow(parent);
    if (shown >= 0 && !ItemIsExpanded(shown))
        ToggleItem(shown);
}

// An item that became hidden loses its row and subtree. One that became visible gets a row only if
// its list already holds it and its parent is open, or it is a root.
void TWkDataConsumerViewList::ItemUpdated(IWkDataItem* item) {
    const int level = LevelOf(item);
    if (level < 0)
        return;
    const int row = IndexOfItem(item);
    const bool visible = ItemVisible(item);
    if (row >= 0) {
        if (visible)
            RefreshRow(item);
        else
            RemoveRows(row, EndOfSubtree(row));
        return;
    }
    // An item still being made (read from a stream) gets its row when it is added.
    if (!visible || PlaceInList(item) < 0)
        return;
    int parentRow = -1;
    if (level > 0) {
        parentRow = IndexOfItem(item->OwnerList()->ParentItem());
        // ItemIsExpanded(-1) is false, so when the parent has no row the item gets none either.
        if (!ItemIsExpanded(parentRow))
            return;
    }
    FRows.insert(FRows.begin() + InsertionPoint(item, parentRow), MakeRow(item, level));
}

// First half of a pcrUpdateItems pair: drops the rows the change can touch, keeping open ones in
// FReopen. It records in FChangingParent what ListChanged must re-read: an empty ID for
// everything, else the parent's ID. A list that has no parent row and is neither the source nor
// above it leaves FChangingParentKnown false, so ListChanged does nothing.
void TWkDataConsumerViewList::ListChanging(IWkDataItems* list) {
    FChangingParentKnown = false;
    // Every row is read again once the change is done.
    const auto rereadAll = [this] {
        RememberExpanded(0, Count());
        FRows.clear();
        FChangingParent.clear();
        FChangingParentKnown = true;
    };
    IWkDataItems* source = Source();
    if (list == source) {
        rereadAll();
        return;
    }
    IWkDataItem* parent = list != nullptr ? list->ParentItem() : nullptr;
    const int parentRow = IndexOfItem(parent);
    // A closed parent row has an empty subtree, so only its ID is recorded and ListChanged
    // refreshes its flags.
    if (parentRow >= 0) {
        const int end = EndOfSubtree(parentRow);
        RememberExpanded(parentRow + 1, end);
        RemoveRows(parentRow + 1, end);
        FChangingParent = parent->ID();
        FChangingParentKnown = true;
        return;
    }
    // A change of something else than a list, or of a list above the view's source: read
    // everything again once it is done.
    bool above = list == nullptr;
    // Walks from the source up through the owner lists above it; a change to any of them may
    // affect the source itself.
    for (IWkDataItems* walk = source; walk != nullptr && !above;) {
        IWkDataItem* owner = walk->ParentItem();
        walk = owner != nullptr ? owner->OwnerList() : nullptr;
        above = walk == list;
    }
    if (above)
        rereadAll();
}

void TWkDataConsumerViewList::ListChanged() {
    if (!FChangingParentKnown)
        return;
    FChangingParentKnown = false;
    if (FChangingParent.isEmpty()) {
        // ListChanging cleared every row, so the whole tree is inserted again from row 0.
        InsertRows(0, Source(), 0);
    } else {
        // Found again by the recorded ID rather than by a pointer held across the change; its
        // children are re-inserted only while the row is open.
        IWkDataItem* parent = FindItemBelow(Source(), FChangingParent);
        const int parentRow = RefreshRow(parent);
        if (parentRow >= 0 && ItemIsExpanded(parentRow))
            InsertRows(parentRow + 1, Supports<IWkDataItems>(parent), ItemLevel(parentRow) + 1);
    }
    // Remembered open rows serve a single re-read.
    FReopen.clear();
}

void TWkDataConsumerViewList::ProviderNotifyChanging(TDataProviderChangeReason reason,
                                                     IWkInterface* source) {
    switch (reason) {
    // The rows go before the item does. The parent's ID is kept so the changed notification can
    // refresh the parent's HasChildren once the item has left its list. This uses the same
    // FChangingParentKnown flag as pcrUpdateItems.
    case pcrDelete: {
        IWkDataItem* item = Supports<IWkDataItem>(source);
        const int row = IndexOfItem(item);
        if (row >= 0)
            RemoveRows(row, EndOfSubtree(row));
        IWkDataItems* list = item != nullptr ? item->OwnerList() : nullptr;
        IWkDataItem* parent = list != nullptr ? list->ParentItem() : nullptr;
        FChangingParent = parent != nullptr ? parent->ID() : TWkDataItemID();
        FChangingParentKnown = parent != nullptr;
        break;
    }
    case pcrUpdateItems:
        ListChanging(Supports<IWkDataItems>(source));
        break;
    case pcrDestroy:
        // The consumer sets its provider to none right after its services hear pcrDestroy.
        FRows.clear();
        break;
    default:
        break;
    }
}

void TWkDataConsumerViewList::ProviderNotifyChanged(TDataProviderChangeReason reason,
                                                    IWkInterface* source) {
    switch (reason) {
    case pcrAdd:
        ItemAdded(Supports<IWkDataItem>(source));
        break;
    case pcrDelete:
        if (FChangingParentKnown) {
            FChangingParentKnown = false;
            RefreshRow(FindItemBelow(Source(), FChangingParent));
        }
        break;
    case pcrUpdateItems:
        ListChanged();
        break;
    case pcrUpdateItem:
        ItemUpdated(Supports<IWkDataItem>(source));
        break;
    default:
        break;
    }
}

// The nearest earlier row with a smaller level. Example: levels [0,1,2,1], index 3 gives 0, and a
// root row gives -1.
int TWkDataConsumerViewList::ItemParentIndex(int index) const {
    if (!Valid(index))
        return -1;
    const int level = FRows[index].Level();
    for (int i = index - 1; i >= 0; --i) {
        if (FRows[i].Level() < level)
            return i;
    }
    return -1;
}

// Scans forward past deeper rows, and a row of smaller level ends the group. Example: levels
// [0,1,2,1,0]: index 1 gives 3, and index 3 gives -1.
int TWkDataConsumerViewList::ItemSiblingIndex(int index) const {
    if (!Valid(index))
        return -1;
    const int level = FRows[index].Level();
    for (int i = index + 1; i < Count(); ++i) {
        if (FRows[i].Level() == level)
            return i;
        if (FRows[i].Level() < level)
            return -1;
    }
    return -1;
}

// parent -1 stands for the roots, whose first row is 0. The index-th child is reached by stepping
// through siblings from the first child row.
int TWkDataConsumerViewList::SubItemIndex(int parent, int index) const {
    int row = parent + 1;
    if (parent < -1 || parent >= Count() || !Valid(row))
        return -1;
    // A closed or childless parent row has no child rows below it.
    if (parent >= 0 && FRows[row].Level() <= FRows[parent].Level())
        return -1;
    for (int step = 0; step < index; ++step) {
        row = ItemSiblingIndex(row);
        if (row < 0)
            return -1;
    }
    return row;
}

int TWkDataConsumerViewList::SubItemIndex(IWkDataItem* parent, int index) const {
    if (parent == nullptr)
        return SubItemIndex(-1, index);
    // A parent without a row has no child rows, rather than standing for the roots.
    const int row = IndexOfItem(parent);
    return row >= 0 ? SubItemIndex(row, index) : -1;
}
