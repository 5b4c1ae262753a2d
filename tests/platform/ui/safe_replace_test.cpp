/*
 * Tests SafeReplaceFile and CanReplaceFile, which share one signature (path, bytes, error out) and
 * so run through the same failure cases via WriteKinds. Failures are provoked for real on a small
 * mounted tmpfs that is filled or remounted read-only. Each failing case must return false, name
 * the path and the system's reason in the error, keep the old bytes and leave the folder listing
 * as before. Other tests cover kept permissions, creating a missing file, writing through a
 * symbolic link, the check touching nothing, and refusing a folder or pipe name.
 */
#include "platform/ui/safe_replace.h"
#include "tests/support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The old content differs from the new one in both length and byte, so a half-written or truncated
// file cannot compare equal to either.
const QByteArray OldBytes(1001, 'o');
const QByteArray NewBytes(6000, 'n'); // more than one page

// Lists hidden and system entries too, so any leftover temporary file shows up whatever its name.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

using Write = std::function<bool(const QString&, QByteArrayView, QString*)>;

struct WriteKind {
    const char* name;
    Write write;
};

const WriteKind WriteKinds[] = {
    {"replace", SafeReplaceFile},
    {"check", CanReplaceFile},
};

// A failed write, wherever it fails, leaves the old file as it was and no temporary file beside
// it, and says which file and why.
TEST(SafeReplace, FailureOnAFullOrReadOnlyFileSystemKeepsTheOldFile) {
    const struct {
        const char* name;
        // With one free page the 6000-byte write can begin and then runs out part-way, which
        // differs from failing on the first byte.
        int freePages; // -1: read-only
        const char* reason;
    } conditions[] = {
        {"full", 0, "No space left on device"},
        {"room for part of the new bytes", 1, "No space left on device"},
        {"read-only", -1, "Read-only file system"},
    };
    for (const auto& condition : conditions) {
        for (const WriteKind& kind : WriteKinds) {
            SCOPED_TRACE(std::string(condition.name) + ", " + kind.name);
            SmallTmpfs fs;
            REQUIRE_SMALL_TMPFS(fs);
            const QString path = fs.filePath("Brantuse.ini");
            ASSERT_TRUE(PutFileBytes(path, OldBytes));
            if (condition.freePages < 0)
                ASSERT_TRUE(fs.remountReadOnly());
            else
                ASSERT_TRUE(fs.fill(condition.freePages));
            // Taken after filling, so the filler file is in both listings and only a file the
            // write left behind makes them differ.
            const QStringList before = Entries(fs.path());
            QString error;
            EXPECT_FALSE(kind.write(path, NewBytes, &error));
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_TRUE(error.contains(condition.reason)) << error.toStdString();
            EXPECT_EQ(FileBytes(path), OldBytes);
            EXPECT_EQ(Entries(fs.path()), before);
        }
    }
}

TEST(SafeReplace, ReplacesTheFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg.tavro");
    ASSERT_TRUE(PutFileBytes(path, OldBytes));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(SafeReplaceFile(path, NewBytes, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), NewBytes);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
    // sticky bits, so 0640 must come back unchanged.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.path()), QStringList{"cfg.tavro"});
}

TEST(SafeReplace, CreatesAMissingFileAndWritesThroughALink) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(SafeReplaceFile(dir.filePath("new.csv"), NewBytes, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(dir.filePath("new.csv")), NewBytes);

    ASSERT_TRUE(PutFileBytes(dir.filePath("target.ini"), OldBytes));
    ASSERT_TRUE(QFile::link(dir.filePath("target.ini"), dir.filePath("link.ini")));
    ASSERT_TRUE(SafeReplaceFile(dir.filePath("link.ini"), NewBytes, &error)) << error.toStdString();
    // The link itself must survive as a link, with the new bytes landing in the file it points to.
    EXPECT_TRUE(QFileInfo(dir.filePath("link.ini")).isSymLink());
    EXPECT_EQ(FileBytes(dir.filePath("target.ini")), NewBytes);
}

TEST(SafeReplace, CheckWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Brantuse.ini");
    ASSERT_TRUE(PutFileBytes(path, OldBytes));
    QString error;
    EXPECT_TRUE(CanReplaceFile(path, NewBytes, &error)) << error.toStdString();
    EXPECT_TRUE(CanReplaceFile(dir.filePath("missing.ini"), NewBytes, &error));
    EXPECT_EQ(FileBytes(path), OldBytes);
    EXPECT_EQ(Entries(dir.path()), QStringList{"Brantuse.ini"});
}

TEST(SafeReplace, RefusesANameTakenByAFolderOrAPipe) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0644), 0);
    for (const char* name : {"folder", "pipe"}) {
        for (const WriteKind& kind : WriteKinds) {
            SCOPED_TRACE(std::string(name) + ", " + kind.name);
            QString error;
            EXPECT_FALSE(kind.write(dir.filePath(name), NewBytes, &error));
            EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("pipe")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Neither kind may have removed, replaced or added anything beside the two names.
    EXPECT_EQ(Entries(dir.path()), QStringList({"folder", "pipe"}));
}

} // namespace
