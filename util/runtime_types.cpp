/*
 * Keeps every generated type record in a heap-held vector guarded by a mutex, beside an atomic
 * count of records not yet freed. The generate functions fill a record and hand it to Listed,
 * which appends it and raises the count. FinishRuntimeTypeList detaches the vector under the lock
 * and releases each record once. ReleaseTypeInfo frees a record when its count reaches 0 and
 * follows its element chain.
 */
#include "util/runtime_types.h"

#include "util/errors.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

// records is null before StartRuntimeTypeList and after FinishRuntimeTypeList; alive counts
// records made and not yet freed.
struct TypeList {
    std::mutex lock;
    std::unique_ptr<std::vector<TCkTypeInfo*>> records;
    std::atomic<int> alive{0};
};

// Never freed: records may be released from static destructors.
TypeList& List() {
    static auto* const list = new TypeList;
    return *list;
}

// The unique_ptr keeps ownership until push_back has succeeded, so a missing list or a failed
// push_back frees the record and leaves alive unchanged.
TCkTypeInfo* Listed(std::unique_ptr<TCkTypeInfo> info) {
    TypeList& list = List();
    const std::lock_guard guard(list.lock);
    if (!list.records)
        throw ECkInternalError(QStringLiteral("The run-time type list is not available"));
    list.records->push_back(info.get());
    list.alive.fetch_add(1);
    return info.release();
}

} // namespace

void StartRuntimeTypeList() {
    TypeList& list = List();
    const std::lock_guard guard(list.lock);
    if (!list.records)
        list.records = std::make_unique<std::vector<TCkTypeInfo*>>();
}

void FinishRuntimeTypeList() {
    TypeList& list = List();
    std::unique_ptr<std::vector<TCkTypeInfo*>> records;
    {
        const std::lock_guard guard(list.lock);
        // With the vector moved out, later Listed calls throw, and a second finish returns early.
        records = std::move(list.records);
    }
    if (!records)
        return;
    for (TCkTypeInfo* info : *records)
        ReleaseTypeInfo(info);
}

TCkTypeInfo* GenerateEnumType(const QString& typeName, const QStringList& valueNames) {
    auto info = std::make_unique<TCkTypeInfo>();
    info->Kind = TCkTypeKind::Enumeration;
    info->Name = typeName;
    info->ValueNames = valueNames;
    return Listed(std::move(info));
}

TCkTypeInfo* GenerateSetType(TCkTypeInfo* elementType, const QString& typeName) {
    if (!elementType || elementType->Kind != TCkTypeKind::Enumeration)
        throw ECkInternalError(QStringLiteral("A set needs an enumeration as its element type"));
    auto info = std::make_unique<TCkTypeInfo>();
    info->Kind = TCkTypeKind::Set;
    info->Name = typeName;
    info->ElementType = elementType;
    // The reference is taken before listing, and the catch gives it back, because a failed Listed
    // frees the set record without releasing its element.
    AddRefTypeInfo(elementType);
    try {
        return Listed(std::move(info));
    } catch (...) {
        ReleaseTypeInfo(elementType);
        throw;
    }
}

void AddRefTypeInfo(TCkTypeInfo* info) {
    info->RefCount.fetch_add(1);
}

void ReleaseTypeInfo(TCkTypeInfo* info) {
    // fetch_sub returns the old count, so 1 means this release reached 0. Example: a set with
    // count 1 over an enumeration with count 2 frees the set, then drops the enumeration to 1 and
    // stops.
    while (info && info->RefCount.fetch_sub(1) == 1) {
        TCkTypeInfo* element = info->ElementType;
        delete info;
        List().alive.fetch_sub(1);
        info = element;
    }
}

int RuntimeTypeInfoCount() {
    return List().alive.load();
}
