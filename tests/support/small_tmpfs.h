#pragma once
// A small tmpfs mounted for one test, so that writes meet a full or a read-only file system for
// real. Mounting needs root (the tests run as root); where it is refused, the test says so and
// skips (REQUIRE_SMALL_TMPFS).

#include <QString>
#include <QTemporaryDir>

class SmallTmpfs {
public:
    explicit SmallTmpfs(qint64 sizeBytes = 64 * 1024);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    QString refusal() const { return refusal_; } // why it is not mounted
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Fills the free space with a filler file, then gives freePages pages of it back, so that
    // exactly that many more pages can be written. False when the filler could not be made.
    bool fill(int freePages = 0);
    // Makes the file system read-only; its files stay as they are.
    bool remountReadOnly();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString refusal_;
};

#define REQUIRE_SMALL_TMPFS(fs)                                                                    \
    if (!(fs).mounted())                                                                           \
    GTEST_SKIP() << "mounting a small tmpfs was refused: " << (fs).refusal().toStdString()
