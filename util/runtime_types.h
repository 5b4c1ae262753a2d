#pragma once
// Type-information records made while the program runs: enumerations with their value names, and
// sets of an enumeration. From the library's start-up to its clean-up every record made is kept
// in a process-wide list, which the clean-up empties by releasing each record once.
//
// A record is reference counted. It starts with one reference, the list's. A holder that keeps a
// record beyond the clean-up takes a reference of its own (AddRefTypeInfo) and gives it back
// (ReleaseTypeInfo); a set holds one on its element type. A record whose count reaches 0 is freed
// together with its name data, and releases its element type in turn. All functions may be
// called from any thread.

#include <QString>
#include <QStringList>
#include <atomic>

enum class TCkTypeKind { Enumeration, Set };

struct TCkTypeInfo {
    TCkTypeKind Kind;
    QString Name;
    // Enumeration: the names of its values 0, 1, ...
    QStringList ValueNames;
    // Set: its element type, held by a counted reference.
    TCkTypeInfo* ElementType = nullptr;
    std::atomic<int> RefCount{1};
};

// Makes the list; nothing when it is there already.
void StartRuntimeTypeList();
// Releases every listed record once and frees the list.
void FinishRuntimeTypeList();

// A new enumeration record, listed. Raises ECkInternalError when there is no list.
TCkTypeInfo* GenerateEnumType(const QString& typeName, const QStringList& valueNames);
// A new set record over an enumeration record, listed. Raises ECkInternalError when there is no
// list or the element type is not an enumeration.
TCkTypeInfo* GenerateSetType(TCkTypeInfo* elementType, const QString& typeName);

void AddRefTypeInfo(TCkTypeInfo* info);
// Gives back a reference taken by AddRefTypeInfo (or the list's, for the list alone).
void ReleaseTypeInfo(TCkTypeInfo* info);

// Records made and not yet freed, in the whole process.
int RuntimeTypeInfoCount();
