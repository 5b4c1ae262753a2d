/*
 * Keeps a control's link to a data source. SetDataSource registers the connector with a source
 * that keeps registrations, and the source's notifications arrive through DataEvent; Dispatch
 * turns each one into the virtual hooks, first for this connector and then for its master. A lock
 * counter, held while the connector reads into or writes from the control, makes Edit and Modify
 * ignore the changes the control raises meanwhile. Field connectors resolve one named field
 * whenever the source, activity or layout changes, and the combo edit connector moves text between
 * that field and the edit.
 */
#include "components/base/data_connector.h"

#include <utility>

namespace {

// Holds a connector's lock for one notification or write, also when it raises.
class RecordLock {
public:
    // A counter rather than a flag, so nested locks such as a write inside a notification are
    // released in turn.
    explicit RecordLock(int& count) : count(count) { ++count; }
    ~RecordLock() { --count; }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    int& count;
};

IWkConnectorRegistration* registration(const std::shared_ptr<IWkDataSource>& source) {
    return dynamic_cast<IWkConnectorRegistration*>(source.get());
}

} // namespace

TWkDataConnector::~TWkDataConnector() {
    // The followers' back pointers are cleared directly; going through SetMaster would erase from
    // FFollowers during this loop.
    if (auto* list = registration(FDataSource))
        list->UnregisterConnector(this);
    SetMaster(nullptr);
    for (TWkDataConnector* follower : FFollowers)
        follower->FMaster = nullptr;
}

void TWkDataConnector::SetMaster(TWkDataConnector* master) {
    if (master == FMaster)
        return;
    if (FMaster != nullptr)
        std::erase(FMaster->FFollowers, this);
    FMaster = master;
    if (FMaster != nullptr)
        FMaster->FFollowers.push_back(this);
}

void TWkDataConnector::SetDataSource(std::shared_ptr<IWkDataSource> source) {
    if (source == FDataSource)
        return;
    // The old source is dropped first, so a new source without registration leaves the connector
    // with none.
    if (FDataSource)
        Disconnect();
    auto* list = registration(source);
    if (list == nullptr)
        return;
    FDataSource = std::move(source);
    list->RegisterConnector(this);
    FModified = false;
    FActive = true;
    // SourceChanged runs first, so a field connector has resolved its field before the control
    // re-reads it.
    SourceChanged();
    DataEvent(dmRecordChanged);
}

void TWkDataConnector::Disconnect() {
    if (auto* list = registration(FDataSource))
        list->UnregisterConnector(this);
    FDataSource.reset();
    SourceChanged();
    DataEvent(dmRecordChanged);
    // The notification goes out while still active but with the source gone, so the control clears
    // its shown value.
    FActive = false;
    FModified = false;
    FFields.clear();
}

QObject* TWkDataConnector::GetDataLink() const {
    return FDataSource ? FDataSource->DataLink() : nullptr;
}

TWkDataConnectorField* TWkDataConnector::FindField(const QString& name) {
    if (!FDataSource)
        return nullptr;
    // Names match case-insensitively, so "Price" and "PRICE" share one field; pointers handed out
    // become invalid on a layout change or a disconnect, which clear the cache.
    for (const auto& field : FFields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    // An unknown name is not cached, so a later lookup asks the source again.
    if (FDataSource->FindField(name) == NoField)
        return nullptr;
    FFields.push_back(std::make_unique<TWkDataConnectorField>(FDataSource, name));
    return FFields.back().get();
}

bool TWkDataConnector::CanEdit() const {
    return Connected() && FDataSource->CanEdit();
}

void TWkDataConnector::Edit() {
    // Inside a notification the source is not put into edit mode.
    if (!CanEdit() || FLockRecordChange > 0)
        return;
    const RecordLock lock(FLockRecordChange);
    FDataSource->Edit();
}

void TWkDataConnector::Modify() {
    // A change the control raises while the connector updates it does not mark it modified.
    if (!FActive || FLockRecordChange > 0)
        return;
    Edit();
    FModified = true;
}

void TWkDataConnector::Reset() {
    if (!Connected() || !FActive)
        return;
    // Inactive during the re-read so that changes the control raises are ignored by Modify; an
    // exception restores the flag before it passes on.
    FActive = false;
    try {
        DataEvent(dmRecordChanged);
    } catch (...) {
        FActive = true;
        throw;
    }
    FActive = true;
    FModified = false;
}

void TWkDataConnector::UpdateRecord() {
    if (!Connected() || !FModified || !FActive)
        return;
    {
        const RecordLock lock(FLockRecordChange);
        UpdateData();
    }
    FModified = false;
}

void TWkDataConnector::DataEvent(int message) {
    Dispatch(message);
    if (FMaster != nullptr)
        FMaster->Dispatch(message);
}

void TWkDataConnector::Dispatch(int message) {
    switch (message) {
    case dmActiveChanged:
        ActiveChanged();
        break;
    case dmRecordChanged: {
        const RecordLock lock(FLockRecordChange);
        RecordChanged();
        break;
    }
    case dmUpdateData:
        if (FActive) {
            const RecordLock lock(FLockRecordChange);
            UpdateData();
        }
        break;
    case dmLayoutChanged:
        // Cached fields are dropped before the hook, since the new layout may not have them.
        FFields.clear();
        LayoutChanged();
        break;
    default:
        // Unknown messages leave FModified as it is; every handled one clears it, as the control
        // then matches the source.
        return;
    }
    FModified = false;
}

void TWkFieldDataConnector::SetDataField(const QString& name) {
    FDataField = name;
    Resolve();
    // Without a source there is nothing to show: the control keeps its own text.
    if (DataSource())
        DataEvent(dmRecordChanged);
}

bool TWkFieldDataConnector::CanEdit() const {
    return TWkDataConnector::CanEdit() && FField && FField->CanModify();
}

void TWkFieldDataConnector::Resolve() {
    // Reset first, so a blank name or no source leaves no stale field.
    FField.reset();
    if (DataSource() && !FDataField.isEmpty())
        FField = std::make_unique<TWkDataConnectorField>(DataSource(), FDataField);
}

void TWkCustomComboEditDataConnector::RecordChanged() {
    const TWkDataConnectorField* field = Field();
    if (field != nullptr && field->IsValid()) {
        FEdit.SetReadOnly(!field->CanModify());
        FEdit.SetText(field->AsString());
    } else {
        FEdit.SetText(QString());
        FEdit.SetReadOnly(true);
    }
}

void TWkCustomComboEditDataConnector::UpdateData() {
    TWkDataConnectorField* field = Field();
    if (field == nullptr)
        return;
    field->SetAsString(FEdit.Text());
    // Reads the value back, so the edit shows the text as the field stored and formatted it.
    FEdit.SetText(field->AsString());
}
