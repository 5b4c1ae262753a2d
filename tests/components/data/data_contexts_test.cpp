/*
 * Exercises the provider's context list through a TestProvider: adding, naming, finding by path,
 * deleting and clearing contexts, and what each step announces to the provider's log. Contexts go
 * into the list as unique_ptrs and the list hands back raw pointers, so a test uses a pointer only
 * while its context is still listed. Other tests check three things. Item text aspects keep
 * captions per selected context. A deleted context is told to the list, its items and sub-lists in
 * a set order. A caption stored for a deleted context does not show for a new context built at the
 * same address.
 */
#include "components/data/data_consumer.h"
#include "components/data/data_errors.h"
#include "test_provider.h"

#include <gtest/gtest.h>
#include <new>

TEST(DataContexts, NamesAreUniqueAndFixedContextsStay) {
    TestProvider provider;
    // Each Add is announced as a changing/changed pair in provider.log, with the changed entry
    // naming the new context, as the expected list below shows for both adds.
    auto* day = provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    auto* fixed =
        provider.contexts.Add(std::make_unique<TWkFixedDataContext>(&provider.contexts, "Default"));
    EXPECT_EQ(provider.log, QStringList({"changing 5 none", "changed 5 context Day",
                                         "changing 5 none", "changed 5 context Default"}));
    // Names clash without regard to case, so "DAY" is refused while "Day" is listed.
    EXPECT_THROW(provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "DAY")),
                 EWkDataContexts);
    // A context needs a list to belong to, and building one with a null list throws.
    EXPECT_THROW(TWkDataContext(nullptr, "Lost"), EWkDataContexts);
    // Of the two kinds here, only the fixed one reports itself streamable.
    EXPECT_FALSE(day->Streamable());
    EXPECT_TRUE(fixed->Streamable());

    provider.log.clear();
    // Remove and Delete(1) both target the fixed context at index 1. Neither takes it out or logs
    // anything, so the count stays at 2.
    provider.contexts.Remove(fixed);
    provider.contexts.Delete(1);
    EXPECT_EQ(provider.contexts.Count(), 2);
    EXPECT_TRUE(provider.log.isEmpty());
    // Deleting the ordinary context at index 0 is announced, with the changing entry naming Day
    // and the changed entry naming none.
    provider.contexts.Delete(0);
    EXPECT_EQ(provider.log, QStringList({"changing 6 context Day", "changed 6 none"}));
    provider.log.clear();
    // Clear empties the list, fixed context included, with no announcement, unlike Delete.
    provider.contexts.Clear();
    EXPECT_EQ(provider.contexts.Count(), 0);
    EXPECT_TRUE(provider.log.isEmpty()) << "clearing announces nothing";
}

TEST(DataContexts, NamesAndPathsFindContextsWithoutRegardToCase) {
    TestProvider provider;
    // The unique_ptr is moved into the list, so its raw pointer is taken first for comparing
    // lookups later.
    auto managed = std::make_unique<TWkManagedDataContext>(&provider.contexts, "Night");
    TWkManagedDataContext* night = managed.get();
    provider.contexts.Add(std::move(managed));
    auto* day = provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    EXPECT_EQ(provider.contexts.ContextByName("night"), night);
    // A leading slash or backslash starts from the root list, and names match in any case.
    EXPECT_EQ(provider.contexts.ContextByName("/DAY"), day);
    EXPECT_EQ(provider.contexts.ContextByName("\\Day"), day);
    EXPECT_EQ(provider.contexts.ContextByName(".."), nullptr) << "the root list has no ancestor";
    EXPECT_EQ(provider.contexts.ContextByName("Dusk"), nullptr);
    // Stepping back with .. from Day returns to the root list even though Day has no sub-contexts,
    // so Night is found there. A further .. from the root, as in the next line, finds nothing.
    EXPECT_EQ(provider.contexts.ContextByName("Day/../Night"), night)
        << "back from a context without sub-contexts";
    EXPECT_EQ(provider.contexts.ContextByName("Day/../.."), nullptr);
    EXPECT_EQ(provider.contexts.IndexOf(day), 1);
    EXPECT_NE(Supports<IWkDataContext>(night), nullptr);
    // Only the managed kind answers for the naming interface; the plain context yields null for
    // the same IID.
    EXPECT_NE(night->QueryInterface(IWkDataContextNaming::IID), nullptr);
    EXPECT_EQ(day->QueryInterface(IWkDataContextNaming::IID), nullptr);
    // Renaming checks the other names without regard to case, so "day" clashes with Day. A free
    // name is taken and then found in lower case.
    EXPECT_THROW(night->SetName("day"), EWkDataContexts);
    night->SetName("Evening");
    EXPECT_EQ(provider.contexts.ContextByName("evening"), night);
}

TEST(DataContexts, ContextTextsFallBackToThePlainCaption) {
    TestProvider provider;
    auto* day = provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    TWkBaseDataItem* item = provider.AddItem(QStringLiteral("A"), QString());
    // The context text aspect keeps a plain caption and captions per context. With no context
    // selected, SetCaption writes the plain one.
    auto* text = item->AddExtension<TWkDataItemContextTextImpl>();
    text->SetCaption(QStringLiteral("Plain"));
    // With Day selected and no caption of its own, Caption falls back to Plain, and the item
    // counts as equal to its ancestor.
    provider.SelectContext(day);
    EXPECT_EQ(text->Caption(), QStringLiteral("Plain"));
    EXPECT_TRUE(item->IsEqualToAncestor());
    // Written with Day selected, the caption belongs to Day alone: the item now differs from its
    // ancestor, and releasing the context shows Plain again.
    text->SetCaption(QStringLiteral("Daylight"));
    EXPECT_EQ(text->Caption(), QStringLiteral("Daylight"));
    EXPECT_FALSE(item->IsEqualToAncestor());
    provider.ReleaseContext();
    EXPECT_EQ(text->Caption(), QStringLiteral("Plain"));
    provider.SelectContext(day);
    // RevertToAncestor drops Day's own caption, so the fallback Plain shows while Day stays
    // selected.
    item->RevertToAncestor();
    EXPECT_EQ(text->Caption(), QStringLiteral("Plain"));
    EXPECT_TRUE(item->IsEqualToAncestor());
}

namespace {

// A manager whose new contexts can be renamed.
class ManagedContexts : public TWkBaseDataContextsManager {
public:
    using TWkBaseDataContextsManager::TWkBaseDataContextsManager;
    const char* ClassName() const override { return "ManagedContexts"; }
    // Builds the managed, renamable kind on this manager's contexts list and adds it through Add,
    // so creation is announced like any other addition.
    TWkBaseDataContext* NewContext(const TWkDataContextID& name) override {
        return Add(std::make_unique<TWkManagedDataContext>(&Contexts(), name));
    }
};

} // namespace

TEST(DataContexts, AListMadeWithAManagerClassIsManagedThroughIt) {
    TestProvider provider;
    // A list built without a manager class does not answer for the manager interface.
    TWkDataContexts plain(&provider, nullptr);
    EXPECT_EQ(Supports<IWkDataContextsManager>(&plain), nullptr);

    // Given ContextsManagerClass<ManagedContexts>, the list answers for IWkDataContextsManager
    // with a manager it has built.
    TWkDataContexts list(&provider, nullptr, ContextsManagerClass<ManagedContexts>());
    auto* manager = Supports<IWkDataContextsManager>(&list);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(list.Provider(), static_cast<IWkDataProvider*>(&provider));
    // NewContext goes through the override above, so the new context supports renaming.
    TWkBaseDataContext* day = manager->NewContext("Day");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_NE(Supports<IWkDataContextNaming>(day), nullptr) << "the provider's own kind";
    TWkBaseDataContext* night = manager->Add(std::make_unique<TWkFixedDataContext>(&list, "Night"));
    EXPECT_EQ(list.IndexOf(night), 1);
    EXPECT_EQ(provider.log, QStringList({"changing 5 none", "changed 5 context Day",
                                         "changing 5 none", "changed 5 context Night"}));

    provider.log.clear();
    // Delete by pointer leaves a fixed context in place and announces nothing.
    manager->Delete(night);
    EXPECT_EQ(list.Count(), 2) << "a fixed context is not deleted";
    EXPECT_TRUE(provider.log.isEmpty());
    manager->Delete(day);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(provider.log, QStringList({"changing 6 context Day", "changed 6 none"}));
    provider.log.clear();
    // As with the plain list, Clear removes everything silently.
    manager->Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(provider.log.isEmpty());
}

namespace {

// Records the contexts it is told are going, under a label.
class DestroyingRecorder : public TAggregatedPersistentEx, public IWkDataContextDestroying {
public:
    DestroyingRecorder(TExtensibleInterfacedPersistent& owner, QStringList& log, QString label)
        : TAggregatedPersistentEx(owner), log(log), label(std::move(label)) {}
    const char* ClassName() const override { return "DestroyingRecorder"; }
    // Each call appends the label, a space and the context's name, so the shared log shows who
    // heard of which context, in order.
    void ContextDestroying(IWkDataContext* context) override {
        log << label + QStringLiteral(" ") + context->Name();
    }

protected:
    // Answers for IWkDataContextDestroying and gives null for every other IID.
    void* OwnInterface(const QUuid& iid) override {
        return iid == IWkDataContextDestroying::IID ? static_cast<IWkDataContextDestroying*>(this)
                                                    : nullptr;
    }

private:
    // Held by reference, so the QStringList must outlive the recorder.
    QStringList& log;
    QString label;
};

// Contexts of this class take the storage the last one left, as an allocator may.
class RecycledContext : public TWkDataContext {
public:
    using TWkDataContext::TWkDataContext;
    // Hands out the one static buffer while it is free and falls back to the global heap while it
    // is taken. The size check fails the test if a context outgrows the buffer.
    static void* operator new(std::size_t size) {
        EXPECT_LE(size, sizeof(storage));
        if (inUse)
            return ::operator new(size);
        inUse = true;
        return storage;
    }
    // Releasing the buffer marks it free, so the next RecycledContext gets the same address as the
    // one before.
    static void operator delete(void* object) {
        if (object == storage)
            inUse = false;
        else
            ::operator delete(object);
    }

private:
    alignas(std::max_align_t) static inline unsigned char storage[512];
    // True while a context occupies storage.
    static inline bool inUse = false;
};

} // namespace

TEST(DataContexts, AGoingContextIsToldToTheListThenItsExtensionsItemsAndSubLists) {
    TestProvider provider;
    QStringList log;
    // Recorders sit on the root list, item A, A's sub-list, A1 and B, and all write to one log.
    provider.root.AddExtension<DestroyingRecorder>(log, "list");
    TWkBaseDataItem* a = provider.AddItem("A", "A");
    a->AddExtension<DestroyingRecorder>(log, "A");
    TWkDataItemsList* sub = MakeSubItems(*a);
    sub->AddExtension<DestroyingRecorder>(log, "A's list");
    provider.AddItem("A1", "A1", sub)->AddExtension<DestroyingRecorder>(log, "A1");
    provider.AddItem("B", "B")->AddExtension<DestroyingRecorder>(log, "B");
    provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    provider.contexts.Add(std::make_unique<TWkFixedDataContext>(&provider.contexts, "Fixed"));

    // Deleting Day tells the root list first, then A, A's sub-list, A1 and finally B, as the
    // expected log shows.
    provider.contexts.Delete(0);
    EXPECT_EQ(log, QStringList({"list Day", "A Day", "A's list Day", "A1 Day", "B Day"}));
    log.clear();
    // Only Fixed is left after the deletion, and Clear still tells all five recorders about it,
    // giving five entries.
    provider.contexts.Clear();
    EXPECT_EQ(log.size(), 5) << "clearing tells the items about every context too";
}

TEST(DataContexts, ADeletionAnnouncedTakesItsOwnContextWhateverTheHandlersDeleted) {
    TestProvider provider;
    for (const char* name : {"Day", "Night", "Dusk"})
        provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, name));
    TWkDataConsumer consumer(nullptr, {});
    consumer.SetProvider(&provider);
    bool first = true;
    // The handler acts on the first context-delete announcement only. std::exchange returns true
    // once and leaves first false, so the nested Delete(0), itself announced, does not trigger
    // again.
    consumer.OnProviderChanging = [&](IWkDataProvider*, TDataProviderChangeReason reason,
                                      IWkInterface*) {
        if (reason == pcrContextDelete && std::exchange(first, false))
            provider.contexts.Delete(0);
    };
    // The list is Day, Night, Dusk. Delete(1) announces Night, and the handler deletes Day in
    // between. The outer deletion still takes Night rather than whatever now sits at index 1,
    // leaving Dusk alone.
    provider.contexts.Delete(1);
    ASSERT_EQ(provider.contexts.Count(), 1);
    EXPECT_EQ(provider.contexts.Context(0)->Name(), QStringLiteral("Dusk"))
        << "Night as asked, Day by the handler";
}

TEST(DataContexts, ADeletedContextTakesItsCaptionsWithIt) {
    TestProvider provider;
    TWkBaseDataItem* item = provider.AddItem("A", QString());
    auto* text = item->AddExtension<TWkDataItemContextTextImpl>();
    text->SetCaption("Plain");
    // A RecycledContext, so the next one can land at Day's address.
    auto* day = provider.contexts.Add(std::make_unique<RecycledContext>(&provider.contexts, "Day"));
    provider.SelectContext(day);
    text->SetCaption("Daylight");
    EXPECT_FALSE(item->IsEqualToAncestor());
    provider.ReleaseContext();

    // Deleting Day drops the caption stored for it, leaving no context captions.
    provider.contexts.Delete(0);
    EXPECT_EQ(text->ContextCaptionCount(), 0);
    auto* night =
        provider.contexts.Add(std::make_unique<RecycledContext>(&provider.contexts, "Night"));
    // Night occupies Day's former storage, so the check below shows that Day's caption is not
    // found for Night.
    ASSERT_EQ(static_cast<IWkDataContext*>(night), static_cast<IWkDataContext*>(day))
        << "the new context lives where the old one did";
    provider.SelectContext(night);
    EXPECT_EQ(text->Caption(), QStringLiteral("Plain")) << "no caption of the old context";
    EXPECT_TRUE(item->IsEqualToAncestor());
    provider.ReleaseContext();
    // Clears the list while the provider is still alive.
    provider.contexts.Clear();
}

TEST(DataContexts, ACaptionWrittenForADeletedContextNeverShowsForAnother) {
    TestProvider provider;
    TWkBaseDataItem* item = provider.AddItem("A", QString());
    auto* text = item->AddExtension<TWkDataItemContextTextImpl>();
    text->SetCaption("Plain");
    provider.contexts.Add(std::make_unique<RecycledContext>(&provider.contexts, "Day"));
    TWkDataConsumer consumer(nullptr, {});
    consumer.SetProvider(&provider);
    // Day is deleted while the consumer is attached.
    provider.contexts.Delete(0);
    {
        // Inside the scope, the caption just written is read back as the selected context's own,
        // as the message says.
        const EnterScope scope(consumer);
        text->SetCaption("Daylight");
        EXPECT_EQ(text->Caption(), QStringLiteral("Daylight")) << "the selected context's own";
    }
    // Detaching the consumer ends its scope on the provider before the new context is added.
    consumer.SetProvider(nullptr);

    // Night may take Day's recycled storage, yet once the consumer is attached again Night shows
    // Plain, not the caption written after Day's deletion.
    provider.contexts.Add(std::make_unique<RecycledContext>(&provider.contexts, "Night"));
    consumer.SetProvider(&provider);
    const EnterScope scope(consumer);
    EXPECT_EQ(text->Caption(), QStringLiteral("Plain"));
    EXPECT_TRUE(item->IsEqualToAncestor());
}
