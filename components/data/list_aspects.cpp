/*
 * Implements the aspects of an item list, each reaching its list through its controller and
 * announcing every change to the list's provider with NotifyChanging before the work and
 * NotifyChanged after; without a provider the announcements are skipped but the work still
 * happens. The renderer lets an item supporting IWkDataItemDraw draw and measure itself and
 * otherwise falls back to the derived DoDrawItem and DoMeasureItem. The list management works on
 * the TWkDataItemsList and finds an item again after an announcement, because handlers may change
 * the list. The image aspect holds its lists as QPointers and streams them as names looked up
 * under the stream's root.
 */
#include "components/data/list_aspects.h"

#include "components/data/data_errors.h"
#include "components/data/property_stream.h"
#include "components/data/render_pass.h"
#include "platform/ui/canvas.h"

IWkDataItems& TWkDataItemsAggregatedObject::ItemsIntf() const {
    // Dereferences the controller, so one must be set; dynamic_cast to a reference throws
    // std::bad_cast when the controller is not an IWkDataItems.
    return dynamic_cast<IWkDataItems&>(*Controller());
}

TWkBaseDataItems& TWkDataItemsAggregatedObject::ItemsObject() const {
    return dynamic_cast<TWkBaseDataItems&>(*Controller());
}

void TWkDataItemsAggregatedObject::Changing(TDataProviderChangeReason reason,
                                            IWkInterface* source) const {
    if (IWkDataProvider* provider = ItemsIntf().Provider())
        provider->NotifyChanging(reason, source);
}

void TWkDataItemsAggregatedObject::Changed(TDataProviderChangeReason reason,
                                           IWkInterface* source) const {
    if (IWkDataProvider* provider = ItemsIntf().Provider())
        provider->NotifyChanged(reason, source);
}

void TWkBaseDataItemsRenderer::DrawItem(TCanvas& canvas, const TRect& rect,
                                        TProviderDrawStates state, IWkDataItem* item) {
    if (auto* self = Supports<IWkDataItemDraw>(item))
        self->Draw(canvas, rect, state);
    else
        DoDrawItem(canvas, rect, state, item);
}

TSize TWkBaseDataItemsRenderer::MeasureItem(TCanvas& canvas, IWkDataItem* item) {
    if (auto* self = Supports<IWkDataItemDraw>(item))
        return self->Measure(canvas);
    return DoMeasureItem(canvas, item);
}

void TWkBaseDataItemsRenderer::DrawItemAt(TCanvas& canvas, const TRect& rect,
                                          TProviderDrawStates state, int index) {
    DrawItem(canvas, rect, state, ItemsIntf().Item(index));
}

TSize TWkBaseDataItemsRenderer::MeasureItemAt(TCanvas& canvas, int index) {
    return MeasureItem(canvas, ItemsIntf().Item(index));
}

void* TWkBaseDataItemsRenderer::OwnInterface(const QUuid& iid) {
    return iid == IWkDataItemsRenderer::IID ? static_cast<IWkDataItemsRenderer*>(this) : nullptr;
}

void TWkCustomDataItemsTextRenderer::DoDrawItem(TCanvas& canvas, const TRect& rect,
                                                TProviderDrawStates state, IWkDataItem* item) {
    // The text-only pass is made for this one call and gets the caller's draw state unchanged.
    TWkDP_ProviderTextOnlyRender::Draw(item, canvas, rect, state);
}

TSize TWkCustomDataItemsTextRenderer::DoMeasureItem(TCanvas& canvas, IWkDataItem* item) {
    // Measures with state 0 rather than a caller's state, since MeasureItem is given none.
    return TWkDP_ProviderTextOnlyRender::Measure(item, canvas, 0);
}

TSize TWkCustomDataItemsTextRenderer::AverageItemSize(TCanvas& canvas) {
    const QString sample = QString::fromLatin1(SampleText);
    const TSize size = canvas.TextExtent(sample);
    // Average character width with the sample's line height: 20 sample characters measuring 140
    // wide give cx 7; the division truncates, so 145 wide also gives 7.
    return TSize{size.cx / int(sample.size()), size.cy};
}

TWkBaseDataItem* TWkBaseDataItemsManagement::NewItem() {
    // Every call throws unless a derived management overrides it.
    throw EWkDataItems(QStringLiteral("This provider makes no new items"));
}

TWkDataItemsList& TWkBaseDataItemsListManagement::List() const {
    // Throws std::bad_cast when the controlled list is not a TWkDataItemsList.
    return dynamic_cast<TWkDataItemsList&>(ItemsObject());
}

TWkBaseDataItem* TWkBaseDataItemsListManagement::Add(std::unique_ptr<TWkBaseDataItem> item) {
    TWkDataItemsList& list = List();
    Changing(pcrAdd, static_cast<IWkDataItems*>(&list));
    // The raw pointer is taken before the move, since item is empty afterwards; from Append on the
    // list owns the item, and the later announcement names the item rather than the list.
    TWkBaseDataItem* added = item.get();
    list.Append(std::move(item));
    Changed(pcrAdd, &static_cast<IWkDataItem&>(*added));
    return added;
}

void TWkBaseDataItemsListManagement::Clear() {
    TWkDataItemsList& list = List();
    Changing(pcrUpdateItems, static_cast<IWkDataItems*>(&list));
    list.ClearItems();
    Changed(pcrUpdateItems, static_cast<IWkDataItems*>(&list));
}

void TWkBaseDataItemsListManagement::Delete(int index) {
    TWkDataItemsList& list = List();
    // An entry that is not a TWkBaseDataItem is skipped without any announcement.
    auto* item = dynamic_cast<TWkBaseDataItem*>(list.Item(index));
    if (item == nullptr)
        return;
    if (!item->Deletable())
        throw EWkDataItems(QStringLiteral("Item cannot be deleted"));
    Changing(pcrDelete, static_cast<IWkDataItem*>(item));
    deleteAnnounced(list, item, index);
    // The item has been deleted by now, so the announcement after carries no source.
    Changed(pcrDelete, nullptr);
}

void TWkBaseDataItemsListManagement::deleteAnnounced(TWkDataItemsList& list,
                                                     const TWkBaseDataItem* item, int index) {
    // The handlers of the announcement may have changed the list: the item is found again by
    // identity, and is gone when they deleted it themselves.
    if (list.ItemObject(index) != item)
        index = list.IndexOfObject(item);
    // item is only compared as an address, never dereferenced, so it may already be freed.
    // Example: announced at 3, a handler inserts before it, so ItemObject(3) differs,
    // IndexOfObject gives 4 and index 4 is deleted; had a handler deleted it, the index is
    // negative and nothing is deleted.
    if (index >= 0)
        list.Delete(index);
}

void TWkBaseDataItemsListManagement::Remove(TWkRef<IWkDataItem>& reference) {
    auto* item = dynamic_cast<TWkBaseDataItem*>(reference.Get());
    if (item == nullptr)
        return;
    if (!item->Deletable())
        throw EWkDataItems(QStringLiteral("Item cannot be deleted"));
    TWkDataItemsList& list = List();
    // An item of another list, or of none, is left alone; its Index is asked only when it belongs
    // to this list.
    const int index = item->Items() == &list ? item->Index() : -1;
    if (index < 0)
        return;
    // The caller's reference counts only on a counted item.
    if (item->OtherReferences() > 1) {
        // Other references remain, so only the caller's is dropped and no change is announced.
        reference.Reset();
        return;
    }
    {
        // The caller's reference is released only after the Changing announcement, within the
        // suspension, which ends at the closing brace before the item is deleted.
        const TWkCountingSuspension suspended(*item);
        Changing(pcrDelete, static_cast<IWkDataItem*>(item));
        reference.Reset();
    }
    deleteAnnounced(list, item, index);
    Changed(pcrDelete, nullptr);
}

void TWkCustomDataItemsImages::Change(QPointer<TCustomImageList>& field, TCustomImageList* images) {
    // Setting the list already held announces nothing.
    if (field.data() == images)
        return;
    IWkInterface* source = &ItemsIntf();
    Changing(pcrUpdateItems, source);
    field = images;
    Changed(pcrUpdateItems, source);
}

namespace {

// The reference's name, or empty for a list that cannot be found again under root.
QString referenceName(QObject* root, TCustomImageList* images) {
    // Without a root, a list or a name there is nothing to store.
    if (root == nullptr || images == nullptr || images->objectName().isEmpty())
        return {};
    const QString name = images->objectName();
    // findChild searches root's descendants and returns the first match, so the name is kept only
    // when it leads back to this very list; a list outside root, or one shadowed by an earlier
    // list with the same name, is not written.
    return root->findChild<TCustomImageList*>(name) == images ? name : QString();
}

void writeReference(THackWriter& writer, const char* property, TCustomImageList* images) {
    const QString name = referenceName(writer.Root(), images);
    if (name.isEmpty())
        return;
    writer.WritePropName(property);
    writer.WriteString(name);
}

TCustomImageList* readReference(TWkPropertyReader& reader) {
    const QString name = reader.ReadString();
    // The string is always consumed first, so the reader stays past the value even when nothing is
    // looked up.
    if (reader.Root() == nullptr || name.isEmpty())
        return nullptr;
    // Null when no list of that name is under root, which leaves the reference empty.
    return reader.Root()->findChild<TCustomImageList*>(name);
}

} // namespace

void TWkCustomDataItemsImages::WriteProperties(THackWriter& writer) {
    writeReference(writer, "DisabledImages", FDisabledImages);
    writeReference(writer, "HotImages", FHotImages);
    writeReference(writer, "Images", FImages);
}

bool TWkCustomDataItemsImages::ReadProperty(TWkPropertyReader& reader, const QString& name) {
    // Goes through the setters, so each reference read that differs from the current one announces
    // pcrUpdateItems.
    if (name == QLatin1String("DisabledImages"))
        SetDisabledImages(readReference(reader));
    else if (name == QLatin1String("HotImages"))
        SetHotImages(readReference(reader));
    else if (name == QLatin1String("Images"))
        SetImages(readReference(reader));
    else
        return false;
    // true tells the caller the property was consumed; false leaves an unknown name to it.
    return true;
}

IWkDataItemsRenderer* FindRenderer(IWkDataItem* item) {
    // The walk climbs from the item's list to the list owning its parent item, until a list has no
    // parent item: an item two levels deep tries its own list, its parent's list, then the top
    // list.
    IWkDataItems* list = item != nullptr ? item->OwnerList() : nullptr;
    while (list != nullptr) {
        if (auto* renderer = Supports<IWkDataItemsRenderer>(list))
            return renderer;
        IWkDataItem* parent = list->ParentItem();
        list = parent != nullptr ? parent->OwnerList() : nullptr;
    }
    // Also null for a null item or an item with no owning list.
    return nullptr;
}
