/*
 * Checks the file-name helpers. IsValidFileName follows the Linux rule, so backslashes, drive
 * letters and characters such as < > | * are accepted. ContainsAnyChar tests a string against a
 * set of characters. GetLongFileName and GetShortFileName look up a path in the file system and
 * give back the existing entry's name without its folder: empty for a missing entry, the folder
 * name for a path ending in a slash, and the first match for a wildcard name.
 */
#include "components/util/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Only the empty string and a name with an embedded NUL are refused. A single space is accepted.
TEST(FileNames, LinuxNamesAreRefusedOnlyWhenEmptyOrHoldingANul) {
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("/home/pilot/configs/stick.cfg"), true},
        {QStringLiteral("C:\\Tavro\\stick.cfg"), true},
        {QStringLiteral("a<b>c\"d?e*f|g"), true},
        {QStringLiteral(" "), true},
        {QStringLiteral("stick") + QChar(u'\0') + QStringLiteral(".cfg"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name.toStdString();
}

TEST(FileNames, FindsAnyOfTheCharacters) {
    EXPECT_TRUE(ContainsAnyChar(QStringLiteral("a|b"), QStringLiteral("<>|")));
    EXPECT_FALSE(ContainsAnyChar(QStringLiteral("abc"), QStringLiteral("<>|")));
    // An empty set of characters matches nothing.
    EXPECT_FALSE(ContainsAnyChar(QStringLiteral("abc"), QString()));
}

TEST(FileNames, LooksUpTheEntryNameWithoutItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Stick Profile.cfg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("loaders")));

    EXPECT_EQ(GetLongFileName(file.fileName()), QStringLiteral("Stick Profile.cfg"));
    EXPECT_EQ(GetShortFileName(file.fileName()), QStringLiteral("Stick Profile.cfg"));
    EXPECT_EQ(GetLongFileName(dir.filePath(QStringLiteral("loaders/"))), QStringLiteral("loaders"));
    EXPECT_EQ(GetLongFileName(dir.filePath(QStringLiteral("missing.cfg"))), QString());
    EXPECT_EQ(GetShortFileName(dir.filePath(QStringLiteral("missing.cfg"))), QString());
    EXPECT_EQ(GetLongFileName(QString()), QString());
}

// b.txt is created before a.txt, yet ?.txt finds a.txt, and * finds .hidden.txt ahead of the
// others. So the first match is not creation order, and hidden entries take part. Brackets are
// literal, so [?].cfg finds [a].cfg. w* finds the folder w.
TEST(FileNames, AWildcardNameGivesTheFirstEntryItMatches) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.txt", "a.txt", "c.cfg", "[a].cfg", ".hidden.txt", "x*y"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("w")));
    const struct {
        const char* pattern;
        const char* found;
    } cases[] = {
        {"*.txt", ".hidden.txt"}, {"?.txt", "a.txt"},     {"b*", "b.txt"},
        {"?.cfg", "c.cfg"},       {"[?].cfg", "[a].cfg"}, {"*.none", ""},
        {"x*y", "x*y"},           {"*", ".hidden.txt"},   {"w*", "w"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.pattern));
        EXPECT_EQ(GetLongFileName(path), QString::fromLatin1(c.found)) << c.pattern;
        EXPECT_EQ(GetShortFileName(path), QString::fromLatin1(c.found)) << c.pattern;
    }
    // A wildcard in a folder part of the path finds nothing.
    EXPECT_EQ(GetLongFileName(dir.filePath(QStringLiteral("*/a.txt"))), QString())
        << "wildcards name entries of a folder, not folders on the way";
}
