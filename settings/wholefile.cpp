#include "settings/wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// The permissions a new file beside path gets: the old file's where there is one.
mode_t modeFor(const QByteArray &path)
{
    struct stat old = {};
    return ::stat(path.constData(), &old) == 0 ? old.st_mode & 07777 : 0666;
}

/// Opens a new file of its own beside target (O_EXCL, so nothing is ever overwritten).
int openNewBeside(const QByteArray &target, QByteArray &path, int &error)
{
    const mode_t mode = modeFor(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = target + '.' +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36).right(6);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // The umask may have taken away what the old file had.
            if (mode != 0666)
                ::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray &content, int &error)
{
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QString writtenFile(const QString &file)
{
    const QFileInfo info(file);
    return info.isSymLink() ? info.symLinkTarget() : file;
}

QString newFileBeside(const QString &file, QString &error)
{
    QByteArray path;
    int reason = 0;
    const int fd = openNewBeside(QFile::encodeName(writtenFile(file)), path, reason);
    if (fd < 0) {
        error = systemReason(reason);
        return {};
    }
    ::close(fd);
    return QFile::decodeName(path);
}

QString replaceWhole(const QString &file, const QByteArray &content)
{
    // Each step is checked: a buffered write that fails only as the file is closed must not
    // let an empty or cut file take the old one's place.
    const QByteArray target = QFile::encodeName(writtenFile(file));
    QByteArray path;
    int error = 0;
    const int fd = openNewBeside(target, path, error);
    if (fd < 0)
        return systemReason(error);
    bool written = writeAll(fd, content, error);
    if (written && ::fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (written && ::rename(path.constData(), target.constData()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(path.constData());
        return systemReason(error);
    }
    return {};
}

QString cutShortReason(const QString &path, bool whole)
{
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(path).constData(), &disk) == 0 && disk.f_bavail == 0)
        return systemReason(ENOSPC);
    if (!whole)
        return QCoreApplication::translate("SettingsKey", "the file written came out cut short");
    return {};
}
