#pragma once
// A small tmpfs mounted for one test, so that writes meet a full or a read-only file system for
// real. Mounting needs root (the tests run as root); where it is refused, the test says so and
// skips (REQUIRE_SMALL_TMPFS).

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The two ways a file system refuses a write that the tests meet for real, with the reason the
// system gives.
struct Unwritable {
    const char* name;
    bool readOnly;
    const char* reason;
};
inline constexpr Unwritable UnwritableKinds[] = {
    {"full", false, "No space left on device"},
    {"read-only", true, "Read-only file system"},
};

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
    // Fills it or makes it read-only, as kind says.
    bool makeUnwritable(const Unwritable& kind) {
        return kind.readOnly ? remountReadOnly() : fill();
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString refusal_;
};

#define REQUIRE_SMALL_TMPFS(fs)                                                                    \
    if (!(fs).mounted())                                                                           \
    GTEST_SKIP() << "mounting a small tmpfs was refused: " << (fs).refusal().toStdString()

// Writes bytes as the file's whole content; false when that failed.
bool PutFileBytes(const QString& path, const QByteArray& bytes);
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray FileBytes(const QString& path);
