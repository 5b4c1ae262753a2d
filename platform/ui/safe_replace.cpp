#include "platform/ui/safe_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries for a free temporary name; another writer would have to take each one first.
constexpr int NameAttempts = 64;

struct Outcome {
    int error = 0;           // errno of the failing step
    bool notRegular = false; // the name is taken by something other than a regular file
    bool ok() const { return error == 0 && !notRegular; }
};

Outcome fromErrno() {
    return Outcome{errno, false};
}

bool fail(const QString& path, const Outcome& outcome, QString* error) {
    const QString reason = outcome.notRegular ? QStringLiteral("it is not a regular file")
                                              : qt_error_string(outcome.error);
    *error = QStringLiteral("Writing '%1' failed: %2").arg(path, reason);
    return false;
}

// The file a write to path ends in: path itself, or the file its links lead to.
QByteArray writtenFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return QFile::encodeName(path);
    const QString target = info.canonicalFilePath();
    return QFile::encodeName(target.isEmpty() ? info.symLinkTarget() : target);
}

// A new file beside the one it is to replace, removed again unless it took that one's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& target) : target_(target) {}
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    Outcome create(const struct stat* old);
    Outcome write(QByteArrayView bytes);
    Outcome close(bool sync);
    Outcome renameOverTarget();

private:
    QByteArray target_;
    QByteArray name_;
    int fd_ = -1;
};

Outcome TemporaryFile::create(const struct stat* old) {
    const qsizetype slash = target_.lastIndexOf('/');
    const QByteArray folder = target_.left(slash + 1);
    const QByteArray base = target_.mid(slash + 1);
    // A new file gets what the umask leaves of 0666, as any file the program creates.
    const mode_t mode = old ? (old->st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = folder + '.' + base + '.' +
                                QByteArray::number(QRandomGenerator::global()->generate(), 16) +
                                ".tmp";
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            name_ = name;
            break;
        }
        if (errno != EEXIST)
            return fromErrno();
    }
    if (fd_ < 0)
        return Outcome{EEXIST, false};
    // The umask may have taken bits the old file had.
    if (old && ::fchmod(fd_, old->st_mode & 07777) != 0)
        return fromErrno();
    return {};
}

Outcome TemporaryFile::write(QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fromErrno();
        if (written == 0)
            return Outcome{EIO, false};
        next += written;
        left -= written;
    }
    return {};
}

Outcome TemporaryFile::close(bool sync) {
    const bool synced = !sync || ::fsync(fd_) == 0;
    const int syncError = errno;
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (!synced)
        return Outcome{syncError, false};
    if (closed != 0 && closeError != EINTR)
        return Outcome{closeError, false};
    return {};
}

Outcome TemporaryFile::renameOverTarget() {
    if (::rename(name_.constData(), target_.constData()) != 0)
        return fromErrno();
    name_.clear();
    // The new name reaches the disk with the folder; the file is replaced already, so a folder
    // that cannot be flushed changes nothing the caller could act on.
    const qsizetype slash = target_.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : target_.left(std::max<qsizetype>(slash, 1));
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

// The old file's state; a name that is free is no problem, anything but a regular file is.
Outcome inspectTarget(const QByteArray& target, struct stat* old, bool* exists) {
    *exists = false;
    if (::stat(target.constData(), old) != 0)
        return errno == ENOENT ? Outcome{} : fromErrno();
    *exists = true;
    return Outcome{0, !S_ISREG(old->st_mode)};
}

// Writes bytes beside the file at path; with replace they then take its name, else they go again.
Outcome writeBeside(const QString& path, QByteArrayView bytes, bool replace) {
    const QByteArray target = writtenFile(path);
    struct stat old {};
    bool exists = false;
    Outcome outcome = inspectTarget(target, &old, &exists);
    if (!outcome.ok())
        return outcome;
    TemporaryFile temporary(target);
    outcome = temporary.create(exists ? &old : nullptr);
    if (outcome.ok())
        outcome = temporary.write(bytes);
    if (outcome.ok())
        outcome = temporary.close(replace);
    if (outcome.ok() && replace)
        outcome = temporary.renameOverTarget();
    return outcome;
}

} // namespace

bool SafeReplaceFile(const QString& path, QByteArrayView bytes, QString* error) {
    const Outcome outcome = writeBeside(path, bytes, true);
    return outcome.ok() || fail(path, outcome, error);
}

bool CanReplaceFile(const QString& path, QByteArrayView bytes, QString* error) {
    const Outcome outcome = writeBeside(path, bytes, false);
    return outcome.ok() || fail(path, outcome, error);
}
