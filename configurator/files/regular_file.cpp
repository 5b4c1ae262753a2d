#include "configurator/files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool openFailed(const QString& path, const QString& reason, QString* error) {
    *error = QStringLiteral("Opening '%1' failed: %2").arg(path, reason);
    return false;
}

bool notRegular(const QString& path, QString* error) {
    return openFailed(path, QStringLiteral("it is not a regular file"), error);
}

} // namespace

bool openRegularFile(QFile& file, const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    // Checked before opening, since opening a device may already act on it; checked again on what
    // was opened, in case the name changed hands in between.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return openFailed(path, qt_error_string(errno), error);
    if (!S_ISREG(info.st_mode))
        return notRegular(path, error);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return openFailed(path, qt_error_string(errno), error);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular(path, error);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return openFailed(path, file.errorString(), error);
    }
    return true;
}
