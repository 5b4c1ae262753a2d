/*
 * Checks how a data consumer attaches a control to a provider: picking contexts by name, selecting
 * one item or listing items, and passing a master's choice to its followers. The consumer's
 * attributes decide which sub-services it makes when a provider is set, and events can replace or
 * cancel those classes. Ordering is tested too: services are told before servers, and OnChanged
 * may remove an extension during a notification. Values set while loading are resolved once the
 * provider comes, and a freed provider or master empties consumers. A selected context outlives
 * its list until the consumer releases it.
 */
#include "components/data/data_consumer.h"
#include "components/data/data_errors.h"
#include "test_provider.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A control that shows one item of a provider, or its own caption without one, the way the
// library's label attaches to a consumer.
class CaptionControl : public QWidget {
public:
    // Every change reason is recorded before a repaint is scheduled, so tests can check which
    // change the consumer announced.
    CaptionControl() {
        consumer.OnChanged = [this](TWkDataConsumer&, TWkDataConsumerChangeReason reason) {
            reasons.push_back(reason);
            update();
        };
    }

    // Falls back to the own caption without a provider, item-select service or selected item.
    // Otherwise it reads the item's caption inside an EnterScope, whose select and release steps
    // show up in the provider log. An item without IWkDataItemText gives an empty string.
    QString ShownText() {
        TWkDataConsumerItemSelect* select = consumer.ItemSelect();
        if (consumer.Provider() == nullptr || select == nullptr || select->ItemIntf() == nullptr)
            return caption;
        const EnterScope scope(consumer);
        auto* text = Supports<IWkDataItemText>(select->ItemIntf());
        return text != nullptr ? text->Caption() : QString();
    }

    QString caption = QStringLiteral("Filter");
    // The attribute list names caOneItem twice; the tests only check that caOneItem is present and
    // caItemList absent.
    TWkDataConsumer consumer{this, {TWkDataConsumer::caOneItem, TWkDataConsumer::caOneItem}};
    std::vector<TWkDataConsumerChangeReason> reasons;
};

} // namespace

// Without a provider the control shows "Filter" and has no item select. SetContext throws unless
// loading, in which case the name is kept for a later provider.
TEST(DataConsumer, AControlWithoutProviderShowsItsOwnCaption) {
    CaptionControl control;
    EXPECT_EQ(control.ShownText(), QStringLiteral("Filter"));
    EXPECT_EQ(control.consumer.Owner(), &control);
    EXPECT_TRUE(control.consumer.HasAttribute(TWkDataConsumer::caOneItem));
    EXPECT_FALSE(control.consumer.HasAttribute(TWkDataConsumer::caItemList));
    EXPECT_EQ(control.consumer.ItemSelect(), nullptr);
    EXPECT_EQ(Supports<IWkDataConsumer>(&control.consumer),
              static_cast<IWkDataConsumer*>(&control.consumer));
    try {
        control.consumer.SetContext(QStringLiteral("Night"));
        FAIL() << "no error";
    } catch (const EWkDataConsumer& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("You must specify a provider before setting the context"));
    }
    // Loading lifts the need for a provider, so the next SetContext only stores the name.
    control.consumer.SetLoading(true);
    control.consumer.SetContext(QStringLiteral("Night"));
    EXPECT_EQ(control.consumer.Context(), QStringLiteral("Night")) << "kept until a provider comes";
}

// SetProvider makes the item select and announces ccrProviderSelect, but the caption stays until
// an item is chosen. Choosing one by ID shows its caption, and an unknown ID throws. A caption
// change reports ccrProviderChange, and clearing the provider's items drops the selection.
TEST(DataConsumer, AControlWithAProviderShowsTheSelectedItem) {
    TestProvider provider;
    provider.AddItem(QStringLiteral("A"), QStringLiteral("Dead zone"));
    CaptionControl control;
    control.consumer.SetProvider(&provider);
    ASSERT_NE(control.consumer.ItemSelect(), nullptr);
    EXPECT_EQ(control.reasons.back(), ccrProviderSelect);
    EXPECT_EQ(control.ShownText(), QStringLiteral("Filter")) << "no item chosen yet";

    // The first four entries logged from here show the consumer entered with no context and
    // released in reverse order.
    provider.log.clear();
    control.consumer.ItemSelect()->SetItem(QStringLiteral("A"));
    EXPECT_EQ(control.ShownText(), QStringLiteral("Dead zone"));
    EXPECT_EQ(provider.log.mid(0, 4), QStringList({"select consumer", "select context none",
                                                   "release context", "release consumer"}));
    EXPECT_THROW(control.consumer.ItemSelect()->SetItem(QStringLiteral("missing")),
                 EWkDataConsumer);

    control.reasons.clear();
    Supports<IWkDataItemText>(provider.root.Item(0))->SetCaption(QStringLiteral("Trim"));
    EXPECT_EQ(control.reasons, std::vector({ccrProviderChange}));
    EXPECT_EQ(control.ShownText(), QStringLiteral("Trim"));

    provider.Manage().Clear();
    EXPECT_EQ(control.consumer.ItemSelect()->ItemIntf(), nullptr) << "the item went with its list";
    EXPECT_EQ(control.ShownText(), QStringLiteral("Filter"));
}

// SetProvider selects the first context, and names match regardless of case. An unknown name
// throws with the name quoted, and an empty name selects none. A name stored while loading is
// resolved once the provider is set.
TEST(DataConsumer, ContextsAreChosenByName) {
    TestProvider provider;
    auto* day = provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    auto* night =
        provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Night"));
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caOneItem});
    consumer.SetProvider(&provider);
    EXPECT_EQ(consumer.ContextIntf(), day) << "the first context is selected";
    consumer.SetContext(QStringLiteral("night"));
    EXPECT_EQ(consumer.ContextIntf(), night);
    try {
        consumer.SetContext(QStringLiteral("Dusk"));
        FAIL() << "no error";
    } catch (const EWkDataConsumer& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Provider has no context named \"Dusk\""));
    }
    consumer.SetContext(QString());
    EXPECT_EQ(consumer.ContextIntf(), nullptr);
    // With withContexts off the provider takes no contexts, so even a known name throws.
    provider.withContexts = false;
    EXPECT_THROW(consumer.SetContext(QStringLiteral("Day")), EWkDataConsumer);

    provider.withContexts = true;
    TWkDataConsumer loading(nullptr, {});
    loading.SetLoading(true);
    loading.SetContext(QStringLiteral("Night"));
    loading.SetProvider(&provider);
    EXPECT_EQ(loading.ContextIntf(), night) << "the stored name is resolved with the provider";
}

// When the provider is destroyed while attached, the consumer drops it and keeps its view list,
// now empty. Enter then throws for lack of a provider.
TEST(DataConsumer, AProviderThatGoesLeavesTheConsumerEmpty) {
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caItemList});
    {
        TestProvider provider;
        provider.AddItem(QStringLiteral("A"), QStringLiteral("X"));
        consumer.SetProvider(&provider);
        ASSERT_NE(consumer.ViewList(), nullptr);
        EXPECT_EQ(consumer.ViewList()->Count(), 1);
    }
    EXPECT_EQ(consumer.Provider(), nullptr);
    EXPECT_EQ(consumer.ViewList()->Count(), 0) << "the view list stays, empty";
    EXPECT_THROW(consumer.Enter(), EWkDataConsumer);
}

namespace {

// Exists only to show that BeforeCreateSubSvc can swap the view-list class; its ClassName is what
// AfterCreateSubSvc logs.
class CountingViewList : public TWkDataConsumerViewList {
public:
    static constexpr const char* RegisteredName = "CountingViewList";
    using TWkDataConsumerViewList::TWkDataConsumerViewList;
    const char* ClassName() const override { return RegisteredName; }
};

// A service that stays across provider changes and logs what it is told.
class RecordingService : public TWkDataConsumerAggregatedObject {
public:
    // The log is held by reference, so it must outlive the service.
    RecordingService(TExtensibleInterfacedPersistent& consumer, QStringList& log)
        : TWkDataConsumerAggregatedObject(consumer), log(log) {}
    const char* ClassName() const override { return "RecordingService"; }
    // Returning true keeps the service through provider changes, so it hears both the changing and
    // changed hooks.
    bool StaysAcrossProviderChange() const override { return true; }
    void ProviderChanging() override { log << "changing"; }
    void ProviderChanged() override { log << "changed"; }

private:
    QStringList& log;
};

// A service whose hooks announce a change of its own, running the consumer's handler.
class AnnouncingService : public TWkDataConsumerAggregatedObject {
public:
    using TWkDataConsumerAggregatedObject::TWkDataConsumerAggregatedObject;
    const char* ClassName() const override { return "AnnouncingService"; }
    bool StaysAcrossProviderChange() const override { return true; }
    // Each hook announces ccrOther, running the consumer's OnChanged from inside a notification it
    // is being sent.
    void ViewChanged() override { Changed(ccrOther); }
    void ItemSelected(IWkDataItem*) override { Changed(ccrOther); }
    void ProviderNotifyChanged(TDataProviderChangeReason, IWkInterface*) override {
        Changed(ccrOther);
    }
};

// A follower that logs what its master tells it.
class RecordingServer : public IWkDataConsumerServer {
public:
    // Logs whether the master's item select already exists when the server is told, which shows
    // services are made before servers hear.
    void MasterProviderSelected(TWkDataConsumer& master) override {
        log << QStringLiteral("provider selected, item select %1")
                   .arg(master.ItemSelect() != nullptr ? "made" : "missing");
    }
    void MasterItemChanged(TWkDataConsumer&, IWkDataItem* item) override {
        // Logs the item's ID, or "none" for a null item.
        log << QStringLiteral("item %1").arg(item != nullptr ? item->ID() : "none");
    }
    QStringList log;
};

} // namespace

// SetProvider creates the item select, then the view list, calling Before with a class it may
// change and After with the object made. Swapping the view-list class yields a CountingViewList,
// and an emptied class makes nothing.
TEST(DataConsumer, SubServicesAreMadeThroughTheEvents) {
    TestProvider provider;
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caItemList, TWkDataConsumer::caSelectItem});
    QStringList log;
    consumer.BeforeCreateSubSvc = [&](TWkDataConsumer& sender,
                                      TWkDataConsumerServiceClass& subSvcClass) {
        EXPECT_EQ(&sender, &consumer);
        log << QStringLiteral("before ") + subSvcClass.Name;
        if (subSvcClass == ServiceClassOf<TWkDataConsumerViewList>())
            subSvcClass = ServiceClassOf<CountingViewList>();
    };
    consumer.AfterCreateSubSvc = [&](TWkDataConsumer&, TWkDataConsumerAggregatedObject& subSvc) {
        log << QStringLiteral("after ") + subSvc.ClassName();
    };
    consumer.SetProvider(&provider);
    EXPECT_EQ(log,
              QStringList({"before TWkDataConsumerItemSelect", "after TWkDataConsumerItemSelect",
                           "before TWkDataConsumerViewList", "after CountingViewList"}));
    EXPECT_NE(dynamic_cast<CountingViewList*>(consumer.ViewList()), nullptr);

    TWkDataConsumer without(nullptr, {TWkDataConsumer::caOneItem});
    without.BeforeCreateSubSvc = [](TWkDataConsumer&, TWkDataConsumerServiceClass& subSvcClass) {
        subSvcClass = {};
    };
    without.SetProvider(&provider);
    EXPECT_EQ(without.ItemSelect(), nullptr) << "an emptied class makes no service";
}

// Adding the same server twice keeps one. It hears MasterProviderSelected after the item select
// exists and before OnChanged with ccrProviderSelect. Once removed, it hears nothing when the
// provider is unset.
TEST(DataConsumer, SelectingAProviderTellsTheServersAfterTheServices) {
    TestProvider provider;
    TWkDataConsumer master(nullptr, {TWkDataConsumer::caSelectItem});
    RecordingServer server;
    master.OnChanged = [&](TWkDataConsumer&, TWkDataConsumerChangeReason reason) {
        if (reason == ccrProviderSelect)
            server.log << "changed";
    };
    master.AddServer(&server);
    master.AddServer(&server);
    EXPECT_EQ(master.ServerCount(), 1);
    master.SetProvider(&provider);
    EXPECT_EQ(server.log, QStringList({"provider selected, item select made", "changed"}));
    master.RemoveServer(&server);
    master.OnChanged = nullptr;
    master.SetProvider(nullptr);
    EXPECT_EQ(server.log.size(), 2);
}

// A follower added as a server takes the master's provider. With no master item it lists the two
// root items, and selecting P lists P's one sub-item X. Clearing the item brings the roots back,
// and destroying the follower takes it off the master.
TEST(DataConsumer, AFollowerShowsTheSubItemsOfItsMastersItem) {
    TestProvider provider;
    TWkBaseDataItem* parent = provider.AddItem("P", "Axes");
    provider.AddItem("X", "X", MakeSubItems(*parent));
    provider.AddItem("Q", "Buttons");
    TWkDataConsumer master(nullptr, {TWkDataConsumer::caSelectItem});
    {
        TWkDataConsumer follower(nullptr, {TWkDataConsumer::caItemList});
        master.AddServer(&follower);
        master.SetProvider(&provider);
        EXPECT_EQ(follower.Provider(), &provider) << "the follower takes the master's provider";
        ASSERT_NE(follower.ViewList(), nullptr);
        EXPECT_EQ(follower.ViewList()->Count(), 2);
        master.ItemSelect()->SetItem("P");
        ASSERT_EQ(follower.ViewList()->Count(), 1);
        EXPECT_EQ(follower.ViewList()->Item(0)->ID(), QStringLiteral("X"));
        master.ItemSelect()->SetItem(QString());
        EXPECT_EQ(follower.ViewList()->Count(), 2) << "no item: the root items again";
    }
    EXPECT_EQ(master.ServerCount(), 0) << "a follower leaves its master's list as it goes";
}

// Freeing the provider clears the master's provider, item and context, and empties the follower's
// list, where Item(0) gives null. Freeing the master afterwards leaves the follower usable.
TEST(DataConsumer, AProviderOrMasterFreedFirstLeavesItsConsumersEmpty) {
    auto provider = std::make_unique<TestProvider>();
    TWkBaseDataItem* parent = provider->AddItem("P", "Axes");
    provider->AddItem("X", "X", MakeSubItems(*parent));
    provider->contexts.Add(std::make_unique<TWkDataContext>(&provider->contexts, "Day"));
    // The explicit initializer_list is needed because make_unique cannot deduce a braced list
    // through its forwarding parameters.
    auto master = std::make_unique<TWkDataConsumer>(
        nullptr, std::initializer_list<int>{TWkDataConsumer::caSelectItem});
    TWkDataConsumer follower(nullptr, {TWkDataConsumer::caItemList});
    master->AddServer(&follower);
    master->SetProvider(provider.get());
    master->ItemSelect()->SetItem("P");
    follower.ViewList()->ToggleItem(0);
    ASSERT_EQ(follower.ViewList()->Count(), 1);

    provider.reset();
    EXPECT_EQ(master->Provider(), nullptr);
    const TWkDataConsumerItemSelect* select = master->ItemSelect();
    EXPECT_TRUE(select == nullptr || select->ItemIntf() == nullptr) << "no item selected";
    EXPECT_EQ(master->Context(), QString());
    EXPECT_EQ(follower.Provider(), nullptr);
    EXPECT_EQ(follower.ViewList()->Count(), 0);
    EXPECT_EQ(follower.ViewList()->Item(0), nullptr);

    master.reset();
    EXPECT_EQ(follower.ViewList()->Count(), 0) << "the follower outlives its master";
}

// For each kind of notification, AnnouncingService, added first, runs OnChanged, which removes the
// later RecordingService mid-notification. The consumer must carry on, and afterwards only one
// extension remains.
TEST(DataConsumer, AServiceTakenAwayByAHandlerIsNotToldAnyMore) {
    const struct {
        const char* what;
        std::function<void(TestProvider&, TWkDataConsumer&)> tell;
    } cases[] = {
        {"view changed",
         [](TestProvider&, TWkDataConsumer& c) {
             c.ViewChanged();
         }},
        {"item selected",
         [](TestProvider&, TWkDataConsumer& c) {
             c.ItemSelected(nullptr);
         }},
        {"provider changed",
         [](TestProvider& p, TWkDataConsumer&) {
             p.NotifyChanged(pcrUpdateItem, nullptr);
         }},
    };
    for (const auto& c : cases) {
        TestProvider provider;
        TWkDataConsumer consumer(nullptr, {});
        consumer.SetProvider(&provider);
        consumer.AddExtension<AnnouncingService>();
        QStringList log;
        auto* later = consumer.AddExtension<RecordingService>(log);
        consumer.OnChanged = [&](TWkDataConsumer& sender, TWkDataConsumerChangeReason reason) {
            // std::exchange nulls the pointer before removal, so repeated ccrOther announcements
            // remove the service only once.
            if (reason == ccrOther && later != nullptr)
                sender.RemoveExtension(std::exchange(later, nullptr));
        };
        c.tell(provider, consumer);
        EXPECT_EQ(later, nullptr) << c.what;
        EXPECT_EQ(consumer.ExtensionCount(), 1) << c.what;
    }
}

// SetItem without a provider throws unless loading. While loading, the ID is kept, marked as
// streamed in without a provider, and the consumer needs fix-ups. SetProvider resolves the ID on
// the same item select and clears both flags.
TEST(DataConsumer, AnItemSetWhileLoadingWaitsForTheProvider) {
    TestProvider provider;
    provider.AddItem("A", "Dead zone");
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caOneItem});
    QStringList log;
    consumer.AddExtension<RecordingService>(log);
    auto* select = consumer.AddExtension<TWkDataConsumerItemSelect>();
    try {
        select->SetItem("A");
        FAIL() << "no error";
    } catch (const EWkDataConsumer& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("You must specify a provider before setting the item"));
    }
    consumer.SetLoading(true);
    select->SetItem("A");
    EXPECT_EQ(select->Item(), QStringLiteral("A"));
    EXPECT_TRUE(select->StreamedInWithoutProvider());
    EXPECT_TRUE(consumer.NeedFixups());

    consumer.SetProvider(&provider);
    EXPECT_EQ(consumer.ItemSelect(), select) << "kept across the provider change";
    ASSERT_NE(select->ItemIntf(), nullptr);
    EXPECT_EQ(select->ItemIntf()->ID(), QStringLiteral("A"));
    EXPECT_FALSE(select->StreamedInWithoutProvider());
    EXPECT_FALSE(consumer.NeedFixups());
    // The first provider replaces none, so the service hears only changed; a later real change
    // below logs changing then changed.
    EXPECT_EQ(log, QStringList({"changed"})) << "no provider to let go of while a fix-up waits";

    log.clear();
    TestProvider other;
    consumer.SetProvider(&other);
    EXPECT_EQ(log, QStringList({"changing", "changed"}));
}

// A kept ID the provider lacks resolves to no item without throwing, and the stored ID is cleared.
TEST(DataConsumer, AKeptItemTheProviderLacksSelectsNothing) {
    TestProvider provider;
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caOneItem});
    auto* select = consumer.AddExtension<TWkDataConsumerItemSelect>();
    consumer.SetLoading(true);
    select->SetItem("missing");
    EXPECT_NO_THROW(consumer.SetProvider(&provider));
    EXPECT_EQ(select->ItemIntf(), nullptr);
    EXPECT_EQ(select->Item(), QString());
}

// The context counts as stored only once a provider with contexts has something other than its
// first selected; clearing to none also counts as stored.
TEST(DataConsumer, TheContextIsStoredOnlyWhenItIsNotTheFirst) {
    TestProvider provider;
    TWkDataConsumer consumer(nullptr, {});
    EXPECT_FALSE(consumer.IsContextStored()) << "no provider";
    consumer.SetProvider(&provider);
    EXPECT_FALSE(consumer.IsContextStored()) << "no contexts";
    provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Night"));
    consumer.SetContext("Day");
    EXPECT_FALSE(consumer.IsContextStored());
    consumer.SetContext("Night");
    EXPECT_TRUE(consumer.IsContextStored());
    consumer.SetContext(QString());
    EXPECT_TRUE(consumer.IsContextStored());
}

namespace {

// Counts the contexts of its kind that are alive.
class CountedContext : public TWkDataContext {
public:
    // Every instance adds to alive and its destructor subtracts; the static count is shared by all
    // cases, so each must end at 0.
    CountedContext(TWkBaseDataContexts* contexts, const TWkDataContextID& name)
        : TWkDataContext(contexts, name) {
        ++alive;
    }
    ~CountedContext() override { --alive; }
    static inline int alive = 0;
};

} // namespace

// For three ways of taking Night out of its list, the consumer keeps it selected: same name and
// interface, no list, and Enter still selects it on the provider. Deselecting frees it, since the
// consumer held the last reference, and clearing the list frees Day.
TEST(DataConsumer, ASelectedContextOutlivesItsList) {
    const struct {
        const char* how;
        std::function<void(TestProvider&, IWkDataContext*)> letGo;
    } cases[] = {
        {"deleted by index",
         [](TestProvider& p, IWkDataContext*) {
             // Index 1 is Night, the second context added.
             p.contexts.Delete(1);
         }},
        {"removed",
         [](TestProvider& p, IWkDataContext* night) {
             p.contexts.Remove(night);
         }},
        {"cleared",
         [](TestProvider& p, IWkDataContext*) {
             p.contexts.Clear();
         }},
    };
    for (const auto& c : cases) {
        TestProvider provider;
        provider.contexts.Add(std::make_unique<CountedContext>(&provider.contexts, "Day"));
        IWkDataContext* night =
            provider.contexts.Add(std::make_unique<CountedContext>(&provider.contexts, "Night"));
        TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caOneItem});
        consumer.SetProvider(&provider);
        consumer.SetContext(QStringLiteral("Night"));

        c.letGo(provider, night);
        EXPECT_EQ(provider.contexts.IndexOf(night), -1) << c.how;
        EXPECT_EQ(consumer.Context(), QStringLiteral("Night")) << c.how;
        ASSERT_EQ(consumer.ContextIntf(), night) << c.how;
        EXPECT_EQ(night->ContextList(), nullptr) << c.how << ": it has left its list";
        provider.log.clear();
        consumer.Enter();
        ASSERT_EQ(provider.SelectedContext(), night) << c.how;
        EXPECT_EQ(provider.SelectedContext()->Name(), QStringLiteral("Night")) << c.how;
        consumer.Leave();
        EXPECT_EQ(provider.log, QStringList({"select consumer", "select context Night",
                                             "release context", "release consumer"}))
            << c.how;

        // Counts Night plus Day whenever Day is still in the list, so only Night's release is
        // measured.
        const int before = CountedContext::alive;
        consumer.SetContext(QString());
        EXPECT_EQ(CountedContext::alive, before - 1) << c.how << ": freed with the last reference";
        provider.contexts.Clear();
        EXPECT_EQ(CountedContext::alive, 0) << c.how;
    }
}

// When the consumer lets go of its first, selected context, the list is the only holder, so
// deleting Day from the list frees it.
TEST(DataConsumer, AContextLeftUnselectedGoesWithItsList) {
    TestProvider provider;
    provider.contexts.Add(std::make_unique<CountedContext>(&provider.contexts, "Day"));
    TWkDataConsumer consumer(nullptr, {});
    consumer.SetProvider(&provider);
    ASSERT_NE(consumer.ContextIntf(), nullptr);
    consumer.SetProvider(nullptr);
    EXPECT_EQ(CountedContext::alive, 1) << "the list still holds it";
    provider.contexts.Delete(0);
    EXPECT_EQ(CountedContext::alive, 0);
}
