/*
 * Tests the list of run-time type records. GenerateEnumType and GenerateSetType each add a record
 * to the list opened by StartRuntimeTypeList, and FinishRuntimeTypeList frees the records nobody
 * else holds a counted reference to. The fixture opens a list before each test and finishes it
 * afterwards. Counts are measured against the count taken when the fixture is constructed.
 */
#include "util/errors.h"
#include "util/runtime_types.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QStringList Colours{QStringLiteral("ckRed"), QStringLiteral("ckGreen")};

class RuntimeTypes : public ::testing::Test {
protected:
    void SetUp() override { StartRuntimeTypeList(); }
    void TearDown() override { FinishRuntimeTypeList(); }

    // Member initialisation runs before SetUp, so this count covers only records that existed
    // before the test's list was opened.
    const int before = RuntimeTypeInfoCount();
};

TEST_F(RuntimeTypes, TheFinishFreesEveryListedRecordWithWhatItReferences) {
    TCkTypeInfo* colour = GenerateEnumType(QStringLiteral("TColourKind"), Colours);
    TCkTypeInfo* colours = GenerateSetType(colour, QStringLiteral("TColourKinds"));
    GenerateSetType(colour, QStringLiteral("TOtherColourKinds"));
    EXPECT_EQ(colour->RefCount, 3) << "the list's and one of each set";
    EXPECT_EQ(colours->ElementType, colour);
    // Three records: the enumeration and its two sets.
    EXPECT_EQ(RuntimeTypeInfoCount(), before + 3);

    FinishRuntimeTypeList();
    EXPECT_EQ(RuntimeTypeInfoCount(), before);
}

// A set keeps its element type through a counted reference, so a holder of the set can read it
// after the list has let both go.
TEST_F(RuntimeTypes, AHeldSetKeepsItsElementTypePastTheFinish) {
    TCkTypeInfo* colours = GenerateSetType(GenerateEnumType(QStringLiteral("TColourKind"), Colours),
                                           QStringLiteral("TColourKinds"));
    // The extra reference keeps the set past the finish, and the set's reference keeps the
    // enumeration, so two records remain.
    AddRefTypeInfo(colours);
    FinishRuntimeTypeList();
    EXPECT_EQ(RuntimeTypeInfoCount(), before + 2);
    EXPECT_EQ(colours->ElementType->ValueNames, Colours);
    EXPECT_EQ(colours->ElementType->Name, QStringLiteral("TColourKind"));

    // Dropping the set's last reference frees it and, through it, the enumeration it held.
    ReleaseTypeInfo(colours);
    EXPECT_EQ(RuntimeTypeInfoCount(), before);
}

TEST_F(RuntimeTypes, RefusesRecordsWithoutAListAndSetsOfAnythingButAnEnumeration) {
    TCkTypeInfo* colour = GenerateEnumType(QStringLiteral("TColourKind"), Colours);
    TCkTypeInfo* colours = GenerateSetType(colour, QStringLiteral("TColourKinds"));
    // A set of a set and a set of null both throw ECkInternalError and add no record, so the count
    // stays two above before.
    EXPECT_THROW(GenerateSetType(colours, QStringLiteral("TSetOfSets")), ECkInternalError);
    EXPECT_THROW(GenerateSetType(nullptr, QStringLiteral("TNothing")), ECkInternalError);
    EXPECT_EQ(RuntimeTypeInfoCount(), before + 2);

    // This reference keeps the enumeration alive past the finish, so it can be offered to a late
    // GenerateSetType.
    AddRefTypeInfo(colour);
    FinishRuntimeTypeList();
    // Once the list is finished, there is no list to add to, and making a record throws.
    EXPECT_THROW(GenerateEnumType(QStringLiteral("TLate"), Colours), ECkInternalError);
    EXPECT_THROW(GenerateSetType(colour, QStringLiteral("TLateSet")), ECkInternalError);
    EXPECT_EQ(colour->RefCount, 1) << "a refused set gives its element type back";
    ReleaseTypeInfo(colour);
    EXPECT_EQ(RuntimeTypeInfoCount(), before);
}

// 4 threads times 500 rounds times 2 records gives 4000 records. The final count must include
// every one of them.
TEST_F(RuntimeTypes, RecordsMadeOnSeveralThreadsAreAllListed) {
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    std::vector<std::future<void>> makers;
    for (int t = 0; t < Threads; ++t) {
        makers.push_back(std::async(std::launch::async, [] {
            for (int i = 0; i < PerThread; ++i) {
                TCkTypeInfo* kind = GenerateEnumType(QStringLiteral("TKind"), Colours);
                GenerateSetType(kind, QStringLiteral("TKinds"));
            }
        }));
    }
    for (auto& maker : makers)
        ASSERT_EQ(maker.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(RuntimeTypeInfoCount(), before + Threads * PerThread * 2);
    FinishRuntimeTypeList();
    EXPECT_EQ(RuntimeTypeInfoCount(), before);
}

} // namespace
