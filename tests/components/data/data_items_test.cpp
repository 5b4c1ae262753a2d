/*
 * Tests the item lists of a TestProvider. It covers identifiers, announcements around add, delete
 * and clear, items that refuse deletion, sub-item lists, text aspects, renderers and render
 * passes, reference-counted items of dynamic lists, and lookups by identifier path and index
 * chain. Destructors bump two file-local counters, freedItems and freedLists, so a test can tell
 * exactly when items and lists are freed; the counters are reset before each counted step.
 * DynamicFixture holds a dynamic list through a counted reference, and PathTree builds a small
 * fixed tree for the lookups.
 */
#include "components/data/data_consumer.h"
#include "components/data/data_errors.h"
#include "components/data/data_paths.h"
#include "components/data/render_pass.h"
#include "platform/ui/canvas.h"
#include "test_provider.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Bumped by every CountedItem destructor, so tests zero it before the step they count.
int freedItems = 0;

class CountedItem : public TWkBaseDataItem {
public:
    using TWkBaseDataItem::TWkBaseDataItem;
    ~CountedItem() override { ++freedItems; }
};

class FixedItem : public CountedItem {
public:
    using CountedItem::CountedItem;
    // Refusing deletion makes Delete and Remove throw and leave the item in place.
    bool Deletable() const override { return false; }
};

} // namespace

TEST(DataItems, NewItemsGetAHexIdentifierOfTheirOwn) {
    TestProvider provider;
    const TWkBaseDataItem first(&provider.root);
    const TWkBaseDataItem second(&provider.root);
    // The identifier is 32 upper-case hex digits, and two items built one after the other get
    // different ones.
    EXPECT_EQ(first.ID().size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(first.ID()).hasMatch());
    EXPECT_NE(first.ID(), second.ID());
}

TEST(DataItems, ChangesAreAnnouncedAroundTheirWork) {
    TestProvider provider;
    auto& manage = provider.Manage();
    // The item names the root as its list but is only listed once Add takes it.
    auto item = std::make_unique<CountedItem>(&provider.root);
    item->SetID(QStringLiteral("A"));
    manage.Add(std::move(item));
    manage.Add(std::make_unique<CountedItem>(&provider.root))->SetID(QStringLiteral("B"));
    // Only the first pair is checked: the changing entry names the list, and the changed entry
    // names the new item A.
    EXPECT_EQ(provider.log.mid(0, 2), QStringList({"changing 0 list", "changed 0 item A"}));

    provider.log.clear();
    // Deleting A is announced with the item before and none after.
    manage.Delete(0);
    EXPECT_EQ(provider.log, QStringList({"changing 1 item A", "changed 1 none"}));
    provider.log.clear();
    // An index past the end throws before any announcement, so the count and log stay unchanged.
    EXPECT_THROW(manage.Delete(5), EWkDataItems) << "the list form checks its index";
    EXPECT_EQ(provider.root.Count(), 1);
    EXPECT_TRUE(provider.log.isEmpty());

    freedItems = 0;
    provider.log.clear();
    // The list now holds B and this new item, so the Clear below frees two.
    manage.Add(std::make_unique<CountedItem>(&provider.root));
    provider.log.clear();
    // Clear is a single list update, one changing/changed pair naming the list, rather than one
    // pair per item.
    manage.Clear();
    EXPECT_EQ(provider.log, QStringList({"changing 3 list", "changed 3 list"}))
        << "clearing is one update of the list, not deletions";
    EXPECT_EQ(freedItems, 2);
    EXPECT_EQ(provider.root.Count(), 0);
}

TEST(DataItems, ADeletionAnnouncedTakesItsOwnItemWhateverTheHandlersDeleted) {
    TestProvider provider;
    for (const char* id : {"A", "B", "C"})
        provider.AddItem(id, id);
    TWkDataConsumer consumer(nullptr, {});
    consumer.SetProvider(&provider);
    bool first = true;
    // The handler acts only on the first delete announcement, since std::exchange returns true
    // once and then leaves first false.
    consumer.OnProviderChanging = [&](IWkDataProvider*, TDataProviderChangeReason reason,
                                      IWkInterface*) {
        if (reason == pcrDelete && std::exchange(first, false))
            provider.Manage().Delete(0);
    };
    // The list is A, B, C. Delete(1) announces B, and the handler deletes A in between. The outer
    // deletion still takes B, leaving only C.
    provider.Manage().Delete(1);
    ASSERT_EQ(provider.root.Count(), 1);
    EXPECT_EQ(provider.root.ItemObject(0)->ID(), QStringLiteral("C"))
        << "B as asked, A by the handler";
}

TEST(DataItems, AnItemThatRefusesDeletionStays) {
    TestProvider provider;
    auto* fixed = provider.Manage().Add(std::make_unique<FixedItem>(&provider.root));
    provider.log.clear();
    // Delete by index and Remove by reference both throw for the refusing item, and neither
    // announces anything, so Changes stays empty.
    EXPECT_THROW(provider.Manage().Delete(0), EWkDataItems);
    TWkRef<IWkDataItem> reference(fixed);
    EXPECT_THROW(provider.Manage().Remove(reference), EWkDataItems);
    EXPECT_EQ(provider.root.Count(), 1);
    EXPECT_TRUE(provider.Changes().isEmpty());
    // Reads the thrown error's message. The check inside catch runs only if Delete throws, which
    // the EXPECT_THROW above already required.
    try {
        provider.Manage().Delete(0);
    } catch (const EWkDataItems& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Item cannot be deleted"));
    }
}

TEST(DataItems, SubItemListsHangUnderTheirParent) {
    TestProvider provider;
    TWkBaseDataItem* parent = provider.AddItem(QStringLiteral("P"), QStringLiteral("Axes"));
    // An item has no sub-list until MakeSubItems makes one.
    EXPECT_EQ(parent->SubItems(), nullptr);
    TWkDataItemsList* children = MakeSubItems(*parent);
    EXPECT_EQ(Supports<IWkDataItems>(parent), static_cast<IWkDataItems*>(children))
        << "the parent answers for its sub-list";
    TWkBaseDataItem* child = provider.AddItem(QStringLiteral("C"), QStringLiteral("X"), children);
    TWkBaseDataItem* grandchild =
        provider.AddItem(QStringLiteral("G"), QStringLiteral("Dead zone"), MakeSubItems(*child));

    EXPECT_EQ(children->Provider(), &provider);
    // FindItem searches only the top level unless its second argument is true, which lets it reach
    // the grandchild.
    EXPECT_EQ(provider.root.FindItem(QStringLiteral("G"), false), nullptr);
    EXPECT_EQ(provider.root.FindItem(QStringLiteral("G"), true), grandchild);
    // IsParentOf with false accepts any ancestor, and with true only the direct parent, so P is an
    // ancestor of G but not its parent.
    EXPECT_TRUE(parent->IsParentOf(grandchild, false));
    EXPECT_FALSE(parent->IsParentOf(grandchild, true));
    EXPECT_TRUE(child->IsParentOf(grandchild, true));
    EXPECT_FALSE(grandchild->IsParentOf(parent, false));
    EXPECT_EQ(child->Index(), 0);
    EXPECT_EQ(grandchild->NamePath(), QStringLiteral("Provider1: Item[G]"));

    freedItems = 0;
    // The sub-list now holds C and one CountedItem. Clearing the root frees P, its sub-list and
    // their items, and the counter sees the single CountedItem.
    children->Append(std::make_unique<CountedItem>(children));
    provider.root.ClearItems();
    EXPECT_EQ(freedItems, 1) << "freeing a parent frees its sub-list and its items";
}

TEST(DataItems, ASubListFreedFirstUnlinksItself) {
    TestProvider provider;
    TWkBaseDataItem* parent = provider.AddItem(QStringLiteral("P"), QStringLiteral("Axes"));
    {
        // A sub-list built directly on the parent links itself in as the parent's SubItems.
        TWkDataItemsList standalone(*parent);
        EXPECT_EQ(parent->SubItems(), static_cast<IWkDataItems*>(&standalone));
    }
    // Leaving the block frees the stack list, which unlinks itself, so the parent no longer points
    // at it.
    EXPECT_EQ(parent->SubItems(), nullptr);
    EXPECT_EQ(parent->ExtensionCount(), 1) << "only the text aspect is left";
}

TEST(DataItems, AspectChangesAreAnnouncedOnlyWhenTheyChangeSomething) {
    TestProvider provider;
    TWkBaseDataItem* item = provider.AddItem(QStringLiteral("A"), QStringLiteral("Filter"));
    auto* text = Supports<IWkDataItemText>(item);
    ASSERT_NE(text, nullptr);
    provider.log.clear();
    // The same caption announces nothing. A caption differing only in case counts as a change and
    // is announced once, naming the item.
    text->SetCaption(QStringLiteral("Filter"));
    EXPECT_TRUE(provider.log.isEmpty());
    text->SetCaption(QStringLiteral("filter"));
    EXPECT_EQ(provider.log, QStringList({"changing 2 item A", "changed 2 item A"}));

    // The blockable aspect is added last, so it answers for IWkDataItemText. Once it is read-only,
    // it ignores the new caption and keeps Trim.
    auto* blockable = item->AddExtension<TWkDataItemBlockableTextImpl>();
    blockable->SetCaption(QStringLiteral("Trim"));
    blockable->SetReadOnly(true);
    blockable->SetCaption(QStringLiteral("Curve"));
    EXPECT_EQ(Supports<IWkDataItemText>(item)->Caption(), QStringLiteral("Trim"))
        << "the newest aspect answers, and it is blocked";
}

TEST(DataItems, TheRendererIsFoundUpTheTreeAndChecksIndexes) {
    TestProvider provider;
    TWkBaseDataItem* parent = provider.AddItem(QStringLiteral("P"), QStringLiteral("Axes"));
    TWkBaseDataItem* child =
        provider.AddItem(QStringLiteral("C"), QStringLiteral("X"), MakeSubItems(*parent));
    // FindRenderer goes up the tree from the child, and child and parent find the same renderer.
    IWkDataItemsRenderer* renderer = FindRenderer(child);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer, FindRenderer(parent));

    QImage surface(100, 20, QImage::Format_ARGB32);
    TCanvas canvas(&surface);
    // MeasureItem gives the canvas text extent of the item's caption, here "X".
    EXPECT_EQ(renderer->MeasureItem(canvas, child), canvas.TextExtent(QStringLiteral("X")));
    auto* text = provider.root.FindExtension<TWkCustomDataItemsTextRenderer>();
    // MeasureItemAt takes an index into the root list, which holds only P, so index 1 throws.
    EXPECT_THROW(text->MeasureItemAt(canvas, 1), EWkDataItems);
    EXPECT_EQ(text->MeasureItemAt(canvas, 0), canvas.TextExtent(QStringLiteral("Axes")));
}

namespace {

// A provider's own pass: it notes what it was made for.
class MarkingRender : public TWkDP_ProviderBaseRender {
public:
    using TWkDP_ProviderBaseRender::TWkDP_ProviderBaseRender;
    // Holds the description of the last draw and is overwritten on each DoDraw.
    static inline QString log;

protected:
    void DoDraw(const TRect& rect) override {
        log =
            QStringLiteral("draw %1 at %2 state %3").arg(Item()->ID()).arg(rect.Left).arg(State());
    }
    // Reports the state as the width, so a test can see that the state passed to Measure came
    // through.
    TSize DoMeasure() override { return TSize{int(State()), 7}; }
};

} // namespace

TEST(DataItems, RenderPassesDrawAndMeasureOneItem) {
    TestProvider provider;
    TWkBaseDataItem* item = provider.AddItem(QStringLiteral("A"), QStringLiteral("Throttle"));
    TWkBaseDataItem* bare = provider.AddItem(QStringLiteral("B"), QString());
    // With its extensions cleared, B has no text aspect and measures as the empty string.
    bare->ClearExtensions();
    QImage surface(100, 20, QImage::Format_ARGB32);
    surface.fill(Qt::white);
    TCanvas canvas(&surface);

    EXPECT_EQ(TWkDP_ProviderTextOnlyRender::Measure(item, canvas, 0),
              canvas.TextExtent(QStringLiteral("Throttle")));
    EXPECT_EQ(TWkDP_ProviderTextOnlyRender::Measure(bare, canvas, 0), canvas.TextExtent(QString()));
    // Draws into the left 50 pixels of a white surface. The scan below flags any non-white pixel
    // inside and outside that rectangle.
    TWkDP_ProviderTextOnlyRender::Draw(item, canvas, TRect{0, 0, 50, 20}, 0);
    bool inside = false;
    bool outside = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x)
            (x < 50 ? inside : outside) |= surface.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(inside) << "the caption is drawn";
    EXPECT_FALSE(outside) << "and kept in its rectangle";

    // The template forms build a MarkingRender for the item and state. The logged left edge, 3,
    // comes from the rectangle.
    TWkDP_ProviderBaseRender::Draw<MarkingRender>(item, canvas, TRect{3, 0, 9, 9}, pdsHot);
    EXPECT_EQ(MarkingRender::log, QStringLiteral("draw A at 3 state 64"));
    EXPECT_EQ(TWkDP_ProviderBaseRender::Measure<MarkingRender>(item, canvas, pdsChecked),
              (TSize{int(pdsChecked), 7}));
}

namespace {

// Bumped by each DynamicList destructor.
int freedLists = 0;

// A list whose items are counted: they live while references to them exist.
class DynamicList : public TWkDataItemsList {
public:
    using TWkDataItemsList::TWkDataItemsList;
    ~DynamicList() override { ++freedLists; }
    // Being dynamic makes the list count references to its items.
    bool IsDynamic() const override { return true; }
};

// A dynamic list of the test provider, with list management, held by a counted reference.
struct DynamicFixture {
    // Members are built before this body runs, so the list exists when management is added and
    // both counters are zeroed.
    DynamicFixture() {
        list->AddExtension<TWkBaseDataItemsListManagement>();
        freedItems = 0;
        freedLists = 0;
    }
    TWkBaseDataItemsListManagement& Manage() {
        return *list->FindExtension<TWkBaseDataItemsListManagement>();
    }
    CountedItem* Add(const QString& id) {
        // Add returns the base pointer, and the cast is to the CountedItem just made.
        auto* item = static_cast<CountedItem*>(Manage().Add(std::make_unique<CountedItem>(list)));
        item->SetID(id);
        return item;
    }

    // The provider is declared before list and listRef, so it is built first and destroyed last.
    // The list, made with new, is held through listRef.
    TestProvider provider;
    DynamicList* list = new DynamicList(static_cast<IWkDataProvider*>(&provider));
    TWkRef<IWkDataItems> listRef{list};
};

} // namespace

TEST(DataItems, ItemsOfAListThatIsNotDynamicAreNotCounted) {
    TestProvider provider;
    auto* day = provider.contexts.Add(std::make_unique<TWkDataContext>(&provider.contexts, "Day"));
    freedItems = 0;
    auto* item = provider.Manage().Add(std::make_unique<CountedItem>(&provider.root));
    provider.SelectContext(day);
    provider.log.clear();
    // In a list that is not dynamic, AddRef and Release answer -1 and change nothing.
    EXPECT_EQ(item->AddRef(), -1);
    // The log shows AddRef selecting no context and then releasing, and the next check shows Day
    // selected again afterwards.
    EXPECT_EQ(provider.log, QStringList({"select context none", "release context"}))
        << "the list is asked with no context selected";
    EXPECT_EQ(provider.SelectedContext(), day) << "the consumer's selection is back";
    EXPECT_EQ(item->Release(), -1);
    EXPECT_EQ(item->Release(), -1);
    { const TWkRef<IWkDataItem> reference(item); }
    EXPECT_EQ(freedItems, 0) << "dropping references never frees it";
    EXPECT_EQ(provider.root.Count(), 1);
}

TEST(DataItems, ACountedItemLivesWhileReferenced) {
    DynamicFixture f;
    CountedItem* a = f.Add("A");
    // Listing the item in the dynamic list gives it one reference, the list's own, and AddRef and
    // Release return the new count.
    EXPECT_EQ(a->RefCount(), 1) << "the list's own reference";
    EXPECT_EQ(a->AddRef(), 2);
    EXPECT_EQ(a->Release(), 1);

    TWkRef<IWkDataItem> held(a);
    // Delete drops the list's reference, and held keeps A alive outside the list: index -1, but
    // still naming its list as owner.
    f.Manage().Delete(0);
    EXPECT_EQ(f.list->Count(), 0);
    EXPECT_EQ(freedItems, 0) << "a deleted item still referenced stays alive";
    EXPECT_EQ(a->Index(), -1);
    EXPECT_EQ(a->OwnerList(), static_cast<IWkDataItems*>(f.list));
    // Dropping the last reference frees A.
    held.Reset();
    EXPECT_EQ(freedItems, 1);

    f.Add("B");
    f.Manage().Delete(0);
    EXPECT_EQ(freedItems, 2) << "an item nobody else holds goes with its deletion";
}

TEST(DataItems, RemovingAnItemReferencedElsewhereOnlyDropsTheCallersReference) {
    DynamicFixture f;
    CountedItem* a = f.Add("A");
    TWkRef<IWkDataItem> other(a);
    TWkRef<IWkDataItem> caller(a);
    f.provider.log.clear();
    // Remove clears the caller's TWkRef. Because other still refers to A, A stays listed and
    // nothing is announced.
    f.Manage().Remove(caller);
    EXPECT_FALSE(caller);
    EXPECT_EQ(f.list->Count(), 1) << "still referenced: it stays in the list";
    EXPECT_TRUE(f.provider.Changes().isEmpty());

    // Handed the last outside reference, Remove takes A out of the list, announces the deletion
    // and frees it.
    f.Manage().Remove(other);
    EXPECT_FALSE(other);
    EXPECT_EQ(f.list->Count(), 0);
    EXPECT_EQ(freedItems, 1);
    EXPECT_EQ(f.provider.Changes(), QStringList({"changing 1 item A", "changed 1 none"}));

    TWkRef<IWkDataItem> none;
    // An empty reference makes Remove do nothing.
    f.Manage().Remove(none);
    EXPECT_EQ(f.provider.Changes().size(), 2) << "no item: nothing";
}

TEST(DataItems, AReferencedItemKeepsItsDynamicListAlive) {
    DynamicFixture f;
    TWkRef<IWkDataItem> held(f.Add("A"));
    f.Add("B");
    // Dropping the fixture's list reference leaves the list alive through held's item. Releasing
    // held then frees the list and both items together.
    f.listRef.Reset();
    EXPECT_EQ(freedLists, 0) << "the held item needs its list";
    EXPECT_EQ(held->OwnerList()->Count(), 2);
    held.Reset();
    EXPECT_EQ(freedLists, 1);
    EXPECT_EQ(freedItems, 2) << "the list and its items go together, nothing is left behind";
}

TEST(DataItems, ASubListOfACountedParentKeepsItsParentWhileHeld) {
    DynamicFixture f;
    CountedItem* parent = f.Add("P");
    TWkDataItemsList* children = MakeSubItems(*parent);
    children->Append(std::make_unique<CountedItem>(children));
    // Holding the sub-list keeps P alive after P is deleted from the dynamic list, and the
    // sub-list still reports P as its parent.
    TWkRef<IWkDataItems> held(children);
    f.Manage().Delete(0);
    EXPECT_EQ(freedItems, 0) << "the held sub-list keeps its parent";
    EXPECT_EQ(held->ParentItem(), static_cast<IWkDataItem*>(parent));
    // Letting go frees the sub-list and then P and the child, two CountedItems.
    held.Reset();
    EXPECT_EQ(freedItems, 2) << "parent and child go once the sub-list is let go";

    CountedItem* alone = f.Add("Q");
    // An unheld sub-list does not keep its parent, so deleting Q frees it at once, bringing the
    // count to three.
    MakeSubItems(*alone);
    f.Manage().Delete(0);
    EXPECT_EQ(freedItems, 3) << "a parent and its unheld sub-list do not hold each other";
}

TEST(DataItems, AHeldSubListOutlivesItsDeletedParentWithoutALinkToIt) {
    TestProvider provider;
    freedItems = 0;
    auto* parent = provider.Manage().Add(std::make_unique<CountedItem>(&provider.root));
    TWkDataItemsList* children = MakeSubItems(*parent);
    children->Append(std::make_unique<CountedItem>(children));
    TWkRef<IWkDataItems> held(children);
    // The parent sits in the root list, which is not dynamic, so the held sub-list adds no
    // reference to it.
    EXPECT_EQ(parent->RefCount(), 0) << "an item of a list that is not dynamic is not held";

    // Deleting frees the parent anyway. The held sub-list survives, unlinked, with its child.
    provider.Manage().Delete(0);
    EXPECT_EQ(freedItems, 1) << "the list owns its items: the parent goes";
    EXPECT_EQ(held->ParentItem(), nullptr);
    EXPECT_EQ(held->Count(), 1);
    held.Reset();
    EXPECT_EQ(freedItems, 2) << "the child goes with the last reference to its list";

    auto* kept = provider.Manage().Add(std::make_unique<CountedItem>(&provider.root));
    // A second MakeSubItems on the same item replaces the first sub-list. The replaced list, kept
    // alive by replaced, then has no parent.
    TWkRef<IWkDataItems> replaced(MakeSubItems(*kept));
    MakeSubItems(*kept);
    EXPECT_EQ(replaced->ParentItem(), nullptr) << "a replaced sub-list is no longer the item's";
    EXPECT_NE(kept->SubItems(), replaced.Get());
}

namespace {

// Roots R0 (children C0, C1 with child G) and R1.
struct PathTree {
    // Adds R0, its children C0 and C1, G under C1, then R1, so R0 is index 0 and R1 index 1 of the
    // root.
    PathTree() {
        r0 = provider.AddItem("R0", "R0");
        TWkDataItemsList* children = MakeSubItems(*r0);
        c0 = provider.AddItem("C0", "C0", children);
        c1 = provider.AddItem("C1", "C1", children);
        g = provider.AddItem("G", "G", MakeSubItems(*c1));
        r1 = provider.AddItem("R1", "R1");
    }
    TestProvider provider;
    TWkBaseDataItem *r0, *c0, *c1, *g, *r1;
};

} // namespace

TEST(DataItems, PathsOfIdentifiersLeadThroughTheTree) {
    PathTree t;
    IWkDataItems* root = &t.provider.root;
    IWkDataItems* underC1 = t.c1->SubItems();
    // Each path starts from a list. Identifiers match in any case and are split by / or \, a
    // leading separator restarts at the root, and .. steps back out of the last item's level. For
    // example R0/C1/.. enters C1's level and leaves it, ending on C1. R1/../.. steps back past the
    // root and gives null, and any unmatched step gives null too.
    const struct {
        const char* path;
        IWkDataItems* from;
        IWkDataItem* expected;
    } cases[] = {
        {"R0", root, t.r0},
        {"r0/c1/g", root, t.g},
        {"R0\\C1", root, t.c1},
        {"R0/C1\\G", root, t.g},
        {"../C0", underC1, t.c0},
        {"../../R1", underC1, t.r1},
        {"/R1", underC1, t.r1},
        {"\\R0/C0", underC1, t.c0},
        {"R0/C1/..", root, t.c1},
        {"..", root, nullptr},
        {"R0/missing", root, nullptr},
        {"R1/x", root, nullptr},
        {"", root, nullptr},
        {"G", root, nullptr},
        // Stepping back from an item without sub-items, as from one with them.
        {"R0/C0/../C1", root, t.c1},
        {"R0/C1/G/../../C0", root, t.c0},
        {"R1/../R0", root, t.r0},
        {"R0/C0/..", root, t.c0},
        {"R1/../..", root, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemByPath(c.from, QString::fromLatin1(c.path)), c.expected) << c.path;

    // A second root item "r1" matches R1 without regard to case, and the lookup returns the later
    // of the two.
    TWkBaseDataItem* twin = t.provider.AddItem("r1", "second R1");
    EXPECT_EQ(ItemByPath(root, "R1"), twin) << "the last item of that identifier";
}

TEST(DataItems, IndexesLeadOneLevelEach) {
    PathTree t;
    IWkDataItems* root = &t.provider.root;
    // Each index picks an item in the current list, and the next index goes into that item's
    // sub-list: {0,1,0} is R0, then C1, then G. An index out of range, a negative index, a step
    // below an item without sub-items, or an empty chain gives null.
    const struct {
        std::vector<int> indexes;
        IWkDataItem* expected;
    } cases[] = {
        {{0}, t.r0},       {{1}, t.r1},       {{0, 1, 0}, t.g}, {{0, 0}, t.c0},
        {{0, 5}, nullptr}, {{1, 0}, nullptr}, {{-1}, nullptr},  {{}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemByIndexes(root, c.indexes), c.expected) << c.indexes.size();
}
