/*
 * Mounts a size-limited tmpfs on a temporary folder, keeps the system's error text when that
 * fails, and unmounts in the destructor. fill and remountReadOnly then make writes there fail for
 * real.
 */
#include "tests/support/small_tmpfs.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallTmpfs::SmallTmpfs(qint64 sizeBytes) {
    if (!dir_.isValid()) {
        refusal_ = QStringLiteral("no folder to mount on");
        return;
    }
    // The size option caps the file system in bytes, 64 KiB by default.
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        refusal_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
    if (!mounted_)
        return;
    const QByteArray target = QFile::encodeName(dir_.path());
    // A plain unmount fails while something is still open there. The detach fallback frees the
    // folder before dir_ is destroyed after this body.
    if (::umount2(target.constData(), 0) != 0)
        ::umount2(target.constData(), MNT_DETACH);
}

bool SmallTmpfs::fill(int freePages) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray chunk(page, 'f');
    off_t size = 0;
    for (;;) {
        const ssize_t written = ::write(fd, chunk.constData(), chunk.size());
        if (written <= 0)
            break;
        size += written;
    }
    // Only a loop stopped by ENOSPC counts as full.
    const bool full = errno == ENOSPC;
    // With a page of 4096 and a filler that reached 61440 bytes, freePages 1 truncates it to
    // 57344, leaving exactly one page free.
    const off_t kept = size - off_t(freePages) * page;
    const bool given = full && kept >= 0 && ::ftruncate(fd, kept) == 0;
    ::close(fd);
    return given;
}

bool SmallTmpfs::remountReadOnly() {
    return mounted_ && ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool PutFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
