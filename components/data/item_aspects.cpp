/*
 * Item aspects are extensions whose every setter compares first and then stores through Announce,
 * so that the item's provider is told before and after the change. Text aspects keep a plain
 * caption, optionally a read-only flag, or captions per data context that fall back through
 * ancestor contexts. Image aspects keep an alignment and two indexes. Each aspect streams its
 * fields as named properties, and reading goes through the setters, so read values are announced
 * too.
 */
#include "components/data/item_aspects.h"

#include "components/data/data_errors.h"
#include "components/data/data_items.h"
#include "components/data/property_stream.h"

#include <algorithm>

TWkBaseDataItem* TWkDataItemAggregatedObject::Item() const {
    // Null when the controller is not an item; Provider is then null as well, and Announce stores
    // without any notification.
    return dynamic_cast<TWkBaseDataItem*>(Controller());
}

IWkDataProvider* TWkDataItemAggregatedObject::Provider() const {
    TWkBaseDataItem* item = Item();
    return item != nullptr ? item->Provider() : nullptr;
}

void TWkBaseDataItemTextImpl::SetCaption(const QString& caption) {
    // Compares with what ReadText gives, so for a per-context caption, setting the text inherited
    // from an ancestor context stores nothing for the selected context.
    if (!Editable() || caption == Caption())
        return;
    // StoreText is virtual, so each text class decides where the caption goes.
    Announce([&] { StoreText(caption); });
}

void* TWkBaseDataItemTextImpl::OwnInterface(const QUuid& iid) {
    return iid == IWkDataItemText::IID ? static_cast<IWkDataItemText*>(this) : nullptr;
}

void TWkDataItemTextImpl::SetPlainCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    // Writes FCaption directly, passing over Editable and StoreText: a read-only caption can still
    // be read from a stream, and a per-context caption changes its plain text even while a context
    // is selected.
    Announce([&] { FCaption = caption; });
}

void TWkDataItemTextImpl::WriteProperties(THackWriter& writer) {
    writer.WritePropName("Caption");
    writer.WriteString(FCaption);
}

bool TWkDataItemTextImpl::ReadProperty(TWkPropertyReader& reader, const QString& name) {
    if (name != QLatin1String("Caption"))
        return false;
    // Going through the setter means that a streamed caption equal to the current one is not
    // announced.
    SetPlainCaption(reader.ReadString());
    return true;
}

void TWkDataItemBlockableTextImpl::WriteProperties(THackWriter& writer) {
    TWkDataItemTextImpl::WriteProperties(writer);
    writer.WritePropName("ReadOnly");
    writer.WriteBoolean(FReadOnly);
}

bool TWkDataItemBlockableTextImpl::ReadProperty(TWkPropertyReader& reader, const QString& name) {
    // Any other name goes to the caption's reader, which returns false for every name but
    // "Caption".
    if (name != QLatin1String("ReadOnly"))
        return TWkDataItemTextImpl::ReadProperty(reader, name);
    SetReadOnly(reader.ReadBoolean());
    return true;
}

void TWkDataItemBlockableTextImpl::SetReadOnly(bool readOnly) {
    if (readOnly == FReadOnly)
        return;
    Announce([&] { FReadOnly = readOnly; });
}

IWkDataContext* TWkDataItemContextTextImpl::SelectedContext() const {
    IWkDataProvider* provider = Provider();
    return provider != nullptr ? provider->SelectedContext() : nullptr;
}

QString TWkDataItemContextTextImpl::ReadText() const {
    // Walks up from the selected context: if context C has no entry and its list's Ancestor P has
    // one, P's caption is given. The walk ends when there is no context list or no ancestor.
    for (IWkDataContext* context = SelectedContext(); context != nullptr;) {
        for (const auto& [owner, text] : FTexts) {
            if (owner.Get() == context)
                return text;
        }
        IWkDataContexts* list = context->ContextList();
        context = list != nullptr ? list->Ancestor() : nullptr;
    }
    return TWkDataItemTextImpl::ReadText();
}

void TWkDataItemContextTextImpl::StoreText(const QString& caption) {
    IWkDataContext* context = SelectedContext();
    if (context == nullptr) {
        TWkDataItemTextImpl::StoreText(caption);
        return;
    }
    for (auto& [owner, text] : FTexts) {
        if (owner.Get() == context) {
            text = caption;
            return;
        }
    }
    // Adds an entry that holds a counted reference to the selected context.
    FTexts.emplace_back(context, caption);
}

void TWkDataItemContextTextImpl::RevertToAncestor() {
    IWkDataContext* context = SelectedContext();
    // Entries are only ever made for a non-null context, so with no selected context nothing is
    // removed.
    std::erase_if(FTexts, [&](const auto& entry) { return entry.first.Get() == context; });
}

bool TWkDataItemContextTextImpl::IsEqualToAncestor() const {
    IWkDataContext* context = SelectedContext();
    // Only checks whether the selected context has its own entry, not whether that entry's text
    // differs from the ancestor's.
    return std::none_of(FTexts.begin(), FTexts.end(),
                        [&](const auto& entry) { return entry.first.Get() == context; });
}

void TWkDataItemContextTextImpl::ContextDestroying(IWkDataContext* context) {
    // Erasing the entry also drops its counted reference to the context.
    std::erase_if(FTexts, [&](const auto& entry) { return entry.first.Get() == context; });
}

void* TWkDataItemContextTextImpl::OwnInterface(const QUuid& iid) {
    // Each static_cast gives the pointer for that base class; any other iid goes to the caption's
    // own interfaces.
    if (iid == IWkDataItemAncestor::IID)
        return static_cast<IWkDataItemAncestor*>(this);
    if (iid == IWkDataContextDestroying::IID)
        return static_cast<IWkDataContextDestroying*>(this);
    return TWkDataItemTextImpl::OwnInterface(iid);
}

void* TWkBaseDataItemImageImpl::OwnInterface(const QUuid& iid) {
    return iid == IWkDataItemImage::IID ? static_cast<IWkDataItemImage*>(this) : nullptr;
}

// Shared by the three image setters, so every change is compared and announced the same way.
template <typename T> void TWkDataItemImageImpl::Change(T& field, T value) {
    if (value == field)
        return;
    Announce([&] { field = value; });
}

void TWkDataItemImageImpl::SetImageAlignment(TAlignment alignment) {
    Change(FImageAlignment, alignment);
}

void TWkDataItemImageImpl::SetImageIndex(int index) {
    Change(FImageIndex, index);
}

void TWkDataItemImageImpl::SetSelectedIndex(int index) {
    Change(FSelectedIndex, index);
}

void TWkDataItemImageImpl::WriteProperties(THackWriter& writer) {
    writer.WritePropName("ImageAlignment");
    writer.WriteInteger(FImageAlignment);
    writer.WritePropName("ImageIndex");
    writer.WriteInteger(FImageIndex);
    writer.WritePropName("SelectedIndex");
    writer.WriteInteger(FSelectedIndex);
}

bool TWkDataItemImageImpl::ReadProperty(TWkPropertyReader& reader, const QString& name) {
    if (name == QLatin1String("ImageAlignment")) {
        const std::int32_t value = reader.ReadInteger();
        // Checked before the cast, so a streamed value outside taLeftJustify..taCenter throws and
        // is never stored as an alignment.
        if (value < taLeftJustify || value > taCenter)
            throw EReadError(QStringLiteral("Invalid property value"));
        SetImageAlignment(TAlignment(value));
    } else if (name == QLatin1String("ImageIndex")) {
        // The indexes accept any integer; only the alignment is range-checked.
        SetImageIndex(reader.ReadInteger());
    } else if (name == QLatin1String("SelectedIndex")) {
        SetSelectedIndex(reader.ReadInteger());
    } else {
        // False lets the caller report the name as an unknown property.
        return false;
    }
    return true;
}
