/*
 * Tests `TWkDataConnector` and the combo edit connector that moves values between an edit and a
 * field of a data source. `RecordDataSource` from the test support code acts as a working source
 * that records which connectors it holds and how often it was put into editing. `SilentSource`
 * acts as a source that gives no link, and `FakeEdit` records the text and read-only state the
 * connector pushes into it. `CountingConnector` acts as a master and logs the record and layout
 * notifications a connector forwards to it. The tests cover use without a source, the modify,
 * write and reset cycle, locked fields, and what happens when sources, connectors or masters are
 * replaced or destroyed.
 */
#include "components/base/data_connector.h"
#include "tests/support/record_data_source.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A source without a connector registration.
class SilentSource final : public IWkDataSource {
public:
    // Returning no link is what makes the connector drop this source when it is set.
    QObject* DataLink() const override { return nullptr; }
    bool IsConnected() const override { return true; }
    bool CanEdit() const override { return true; }
    void Edit() override {}
    TWkFieldHandle FindField(const QString&) const override { return 0; }
    TWkFieldAttributes Attributes(TWkFieldHandle) const override { return {}; }
    void SetDisplayWidth(TWkFieldHandle, int) override {}
    QVariant Value(TWkFieldHandle) const override { return {}; }
    QVariant OldValue(TWkFieldHandle) const override { return {}; }
    void SetValue(TWkFieldHandle, const QVariant&) override {}
    void Clear(TWkFieldHandle) override {}
};

struct FakeEdit final : IWkConnectedEdit {
    // Starts with a known text so a test can see whether the connector overwrote it.
    QString text = QStringLiteral("typed");
    bool readOnly = false;
    QString Text() const override { return text; }
    void SetText(const QString& value) override { text = value; }
    void SetReadOnly(bool value) override { readOnly = value; }
};

class CountingConnector final : public TWkDataConnector {
public:
    QStringList heard;

protected:
    // Both overrides append to the same list, so a test can check the order of notifications as
    // well as their number.
    void RecordChanged() override { heard << QStringLiteral("record"); }
    void LayoutChanged() override { heard << QStringLiteral("layout"); }
};

} // namespace

// With no source, every call is expected to do nothing: nothing is marked modified and nothing is
// written into the edit.
TEST(DataConnector, WithoutASourceEveryCallIsHarmless) {
    FakeEdit edit;
    TWkCustomComboEditDataConnector connector(edit);
    connector.SetDataField(QStringLiteral("Name"));
    connector.Modify();
    connector.UpdateRecord();
    connector.Reset();
    connector.Edit();
    EXPECT_FALSE(connector.Modified());
    EXPECT_FALSE(connector.Active());
    EXPECT_EQ(connector.FindField(QStringLiteral("Name")), nullptr);
    EXPECT_EQ(connector.GetDataLink(), nullptr);
    EXPECT_EQ(edit.text, QStringLiteral("typed"));
    EXPECT_FALSE(edit.readOnly) << "a field name without a source leaves the edit alone";
}

TEST(DataConnector, ASourceThatCannotRegisterIsDropped) {
    TWkDataConnector connector;
    connector.SetDataSource(std::make_shared<SilentSource>());
    EXPECT_EQ(connector.DataSource(), nullptr);
    EXPECT_FALSE(connector.Active());
}

TEST(DataConnector, AnEditShowsChangesAndWritesItsField) {
    auto source = std::make_shared<RecordDataSource>();
    FakeEdit edit;
    TWkCustomComboEditDataConnector connector(edit);
    connector.SetDataField(QStringLiteral("Name"));
    connector.SetDataSource(source);
    // Setting the source registers the connector with it exactly once.
    EXPECT_EQ(source->connectors.count(&connector), 1u);
    EXPECT_TRUE(connector.Active());
    // Attaching shows the field's current value, "stick", in the edit at once.
    EXPECT_EQ(edit.text, QStringLiteral("stick"));
    EXPECT_FALSE(edit.readOnly);

    edit.text = QStringLiteral("throttle");
    // `Modify` puts the source into editing once and marks the connector modified.
    connector.Modify();
    EXPECT_EQ(source->edits, 1);
    EXPECT_TRUE(connector.Modified());
    connector.UpdateRecord();
    // The edit held "throttle", but the stored value is expected in upper case, and the edit shows
    // what was stored rather than what was typed.
    EXPECT_EQ(source->fields["Name"], QStringLiteral("THROTTLE"));
    EXPECT_EQ(edit.text, QStringLiteral("THROTTLE")) << "the edit re-reads the written field";
    EXPECT_FALSE(connector.Modified());

    edit.text = QStringLiteral("rudder");
    connector.Modify();
    // `Reset` restores the edit to the last stored value and clears `Modified`, so the following
    // `UpdateRecord` writes nothing.
    connector.Reset();
    EXPECT_EQ(edit.text, QStringLiteral("THROTTLE"));
    EXPECT_FALSE(connector.Modified());
    connector.UpdateRecord();
    EXPECT_EQ(source->fields["Name"], QStringLiteral("THROTTLE"))
        << "a reset change stays unwritten";
}

TEST(DataConnector, ReadOnlyAndMissingFieldsLockTheEdit) {
    auto source = std::make_shared<RecordDataSource>();
    FakeEdit edit;
    TWkCustomComboEditDataConnector connector(edit);
    connector.SetDataSource(source);
    // The field is chosen after the source is attached; a field the source reports as read-only
    // still shows its value "7" but locks the edit.
    connector.SetDataField(QStringLiteral("Id"));
    EXPECT_EQ(edit.text, QStringLiteral("7"));
    EXPECT_TRUE(edit.readOnly);
    connector.Modify();
    EXPECT_EQ(source->edits, 0) << "a field that cannot be modified is not edited";

    // An unknown field name clears the edit and keeps it locked.
    connector.SetDataField(QStringLiteral("Serial"));
    EXPECT_EQ(edit.text, QString());
    EXPECT_TRUE(edit.readOnly);
}

TEST(DataConnector, NotificationsReachTheMasterAndSourcesLetGo) {
    auto source = std::make_shared<RecordDataSource>();
    CountingConnector master;
    {
        TWkDataConnector connector;
        connector.SetMaster(&master);
        connector.SetDataSource(source);
        ASSERT_NE(connector.FindField(QStringLiteral("Name")), nullptr);
        // Repeated lookups of one name return the same field object, whether through `FindField`
        // or `FieldByName`.
        EXPECT_EQ(connector.FindField(QStringLiteral("Name")),
                  connector.FieldByName(QStringLiteral("Name")))
            << "one field object per name";
        EXPECT_EQ(connector.FindField(QStringLiteral("Serial")), nullptr);
        connector.DataEvent(TWkDataConnector::dmLayoutChanged);
        // The master has heard two notifications by now, a record change ahead of the layout
        // change sent here.
        EXPECT_EQ(master.heard, QStringList({"record", "layout"}));

        auto other = std::make_shared<RecordDataSource>();
        connector.SetDataSource(other);
        // Switching sources unregisters the connector from the old one before it registers with
        // the new one.
        EXPECT_TRUE(source->connectors.empty()) << "the old source is left";
        EXPECT_EQ(other->connectors.size(), 1u);
        // Going back to the first source lets the scope end check that destruction unregisters as
        // well.
        connector.SetDataSource(source);
    }
    EXPECT_TRUE(source->connectors.empty()) << "a destroyed connector unregisters";
}

TEST(DataConnector, AMasterThatGoesFirstLetsGoOfItsConnectors) {
    auto source = std::make_shared<RecordDataSource>();
    TWkDataConnector connector;
    connector.SetDataSource(source);
    {
        CountingConnector master;
        connector.SetMaster(&master);
        connector.DataEvent(TWkDataConnector::dmLayoutChanged);
        EXPECT_EQ(master.heard, QStringList({"layout"}));
    }
    // Destroying the master clears the connector's reference, so the next event is not forwarded
    // and a new master can be set.
    EXPECT_EQ(connector.Master(), nullptr);
    connector.DataEvent(TWkDataConnector::dmLayoutChanged);
    CountingConnector next;
    connector.SetMaster(&next);
    connector.DataEvent(TWkDataConnector::dmLayoutChanged);
    EXPECT_EQ(next.heard, QStringList({"layout"}));
}
