// Searching and deleting items by text, and cutting texts to a pixel width.

#include "components/util/items_search.h"
#include "components/util/max_pixel.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records the order in which a search reads the items.
class VisitLog final : public TWkSearchableItems {
public:
    // Each case builds a fresh log, so the visits and item list hold only what one search or
    // delete call did.
    explicit VisitLog(QStringList list) : items(std::move(list)) {}
    int Count() const override { return int(items.size()); }
    QString Get(int index) const override {
        // Get is the only read the searches make, so the indices logged here give the exact order
        // in which a search scans the items.
        visited.push_back(index);
        return items.at(index);
    }
    void Delete(int index) override { items.removeAt(index); }
    void BeginUpdate() override { ++updates; }
    // BeginUpdate counts up and EndUpdate counts down, so a search or delete that pairs every
    // begin with an end leaves the count at zero.
    void EndUpdate() override { --updates; }

    QStringList items;
    // Mutable because Get is const and still has to log each index it is asked for.
    mutable std::vector<int> visited;
    int updates = 0;
};

// The scan starts one past start and wraps around to start itself. For three items, start 1 reads
// 2, 0, 1 and start -1 reads 0, 1, 2. Start 2 is the last item, so the scan wraps straight to 0. A
// start at or past the count reads nothing at all.
TEST(ItemsSearch, ScansAfterTheStartAndWrapsToIt) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"from before the first", -1, {0, 1, 2}}, {"from the middle", 1, {2, 0, 1}},
        {"from the last", 2, {0, 1, 2}},          {"from the count", 3, {}},
        {"far beyond the count", 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitLog list({"a", "b", "c"});
        // "none" equals no item, so every index the scan reaches is logged and the result is -1.
        EXPECT_EQ(TWkItemsSearchs::SearchExactString(list, "none", true, c.start), -1);
        EXPECT_EQ(list.visited, c.order);
    }
}

// Case-sensitive, only "red" at 2 matches. Without case, "Red" at 0 comes first. Starting at 0
// skips it and finds 2. Starting at 2 wraps round to 0. "Dark red" never matches, since the whole
// text has to be equal.
TEST(ItemsSearch, FirstMatchAfterTheStartWins) {
    QStringList names{"Red", "Green", "red", "Dark red"};
    const TWkStringListItems items(names);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(items, "red", true, -1), 2);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(items, "red", false, -1), 0);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(items, "red", false, 0), 2);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(items, "RED", false, 2), 0);
}

// Case-sensitive "red" is no prefix of any item but sits inside "Dark red" at 0. Without case,
// "ÖL" and "grÜn" find "Ölgrün", so folding covers non-ASCII letters. An empty value matches
// nothing as a prefix or a substring.
TEST(ItemsSearch, PrefixAndSubstringFollowTheCaseRule) {
    QStringList names{"Dark red", "Green", "Redwood", "Ölgrün"};
    const TWkStringListItems items(names);
    struct Case {
        const char* value;
        bool caseSensitive;
        int prefix;
        int substring;
    };
    const Case cases[] = {
        {"Red", true, 2, 2},    {"red", true, -1, 0}, {"red", false, 2, 0},
        {"ee", false, -1, 1},   {"ÖL", false, 3, 3},  {"ÖL", true, -1, -1},
        {"grÜn", false, -1, 3}, {"", false, -1, -1},  {"", true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TWkItemsSearchs::SearchPrefix(items, c.value, c.caseSensitive, -1), c.prefix);
        EXPECT_EQ(TWkItemsSearchs::SearchSubString(items, c.value, c.caseSensitive, -1),
                  c.substring);
    }
}

// An empty value exactly matches the empty item at 1. An empty list gives -1 whatever the value or
// start.
TEST(ItemsSearch, EmptyValuesAndLists) {
    QStringList names{"a", ""};
    const TWkStringListItems items(names);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(items, "", true, -1), 1);
    QStringList none;
    const TWkStringListItems empty(none);
    EXPECT_EQ(TWkItemsSearchs::SearchExactString(empty, "", true, -1), -1);
    EXPECT_EQ(TWkItemsSearchs::SearchPrefix(empty, "a", true, -1), -1);
    EXPECT_EQ(TWkItemsSearchs::SearchSubString(empty, "a", true, 0), -1);
}

// With all set, every exact match is removed; otherwise only the first one is. The returned count
// is the number removed, and the updates counter must be back at zero afterwards.
TEST(ItemsSearch, DeletesOneOrEveryExactMatchInsideAnUpdate) {
    struct Case {
        const char* name;
        const char* value;
        bool all;
        bool caseSensitive;
        int deleted;
        QStringList left;
    };
    const Case cases[] = {
        {"all three", "x", true, true, 3, {"y", "z"}},
        {"the first", "x", false, true, 1, {"y", "x", "z", "x"}},
        {"absent", "w", true, true, 0, {"x", "y", "x", "z", "x"}},
        {"any case", "X", true, false, 3, {"y", "z"}},
        {"exact case", "X", true, true, 0, {"x", "y", "x", "z", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitLog list({"x", "y", "x", "z", "x"});
        EXPECT_EQ(TWkItemsSearchs::DeleteExactString(list, c.value, c.all, c.caseSensitive),
                  c.deleted);
        EXPECT_EQ(list.items, c.left);
        EXPECT_EQ(list.updates, 0);
    }
}

class MaxPixelTest : public ::testing::Test {
protected:
    QWidget owner;
    // Built with the owner as its parent, which the parent-gone test below removes.
    TWkMaxPixel fit{&owner};
    QFont font = owner.font();
    // Measures against the owner as paint device, so the widths match what fit is expected to see
    // for the same font.
    int Width(const QString& text) const {
        return QFontMetrics(font, &owner).horizontalAdvance(text);
    }
};

TEST_F(MaxPixelTest, WithoutALimitNothingIsCut) {
    QString text = QStringLiteral("a long text that goes on");
    // No length has been set, so the text must come back whole.
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_EQ(text, QStringLiteral("a long text that goes on"));
}

TEST(MaxPixel, MeasuresWithoutItsParentOnceTheParentIsGone) {
    auto parent = std::make_unique<QWidget>();
    TWkMaxPixel fit(parent.get());
    const QFont font = parent->font();
    // Measured without a device, since the parent is deleted before Test runs. A limit of exactly
    // four W's then cuts eight W's to four.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("WWWW"));
    fit.SetLength(width);
    parent.reset();
    QString text = QStringLiteral("WWWWWWWW");
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_EQ(text, QStringLiteral("WWWW"));
}

TEST_F(MaxPixelTest, CutsFromTheEndUntilTheTextFits) {
    const QString full = QStringLiteral("WWWWWWWWWW");
    // One pixel over four W's lets four fit but not five, so ten W's are cut from the end down to
    // four.
    fit.SetLength(Width(QStringLiteral("WWWW")) + 1);
    QString text = full;
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_EQ(text, QStringLiteral("WWWW"));
    EXPECT_FALSE(fit.Test(text, font)) << "a text that fits is left alone";
    EXPECT_EQ(text, QStringLiteral("WWWW"));

    // One pixel is narrower than a single W, so everything is cut and the text is left empty.
    fit.SetLength(1);
    text = full;
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_EQ(text, QString()) << "narrower than the first character";
}

TEST_F(MaxPixelTest, NeverSplitsACharacterOutsideTheBasicPlane) {
    // This character is a UTF-16 surrogate pair, two code units. Cutting the last clef must drop
    // both units, so the result equals "a" plus one whole clef.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString fits = QStringLiteral("a") + clef;
    fit.SetLength(Width(fits));
    QString text = fits + clef;
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_EQ(text, fits);
}

TEST_F(MaxPixelTest, MeasuresWithItsOwnFontWhenAsked) {
    QFont big = font;
    // pixelSize is -1 when the font is sized in points, so 60 pixels is used then. Either way,
    // four W's in the big font are much wider than the limit.
    big.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 4 : 60);
    fit.SetFont(big);
    fit.SetLength(Width(QStringLiteral("WWWW")) + 1);
    QString text = QStringLiteral("WWWW");
    // While the control font is used, the font passed in is measured and four W's fit. Once it is
    // turned off, fit's own big font is measured and the text is cut.
    EXPECT_FALSE(fit.Test(text, font));
    fit.SetUseControlFont(false);
    EXPECT_TRUE(fit.Test(text, font));
    EXPECT_LT(text.size(), 4);
}

TEST_F(MaxPixelTest, OnlyRealChangesAreReported) {
    int changes = 0;
    fit.OnChanged = [&] {
        ++changes;
    };
    // Length 0 and using the control font are the starting settings, so neither call counts as a
    // change. The three calls after them do.
    fit.SetLength(0);
    fit.SetUseControlFont(true);
    EXPECT_EQ(changes, 0);
    fit.SetLength(10);
    fit.SetUseControlFont(false);
    fit.SetFont(font);
    EXPECT_EQ(changes, 3);
}

} // namespace
