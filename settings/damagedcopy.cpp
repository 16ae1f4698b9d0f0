#include "settings/damagedcopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Files are compared and copied in blocks: a damaged file may be far larger than any settings.
constexpr qint64 blockSize = 64 * 1024;

bool sameContent(const QString &one, const QString &other)
{
    QFile a(one);
    QFile b(other);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray block = a.read(blockSize);
        if (block.isEmpty() || b.read(blockSize) != block)
            return false;
    }
    return b.atEnd();
}

/// Copies source to the new file target; an existing target is never touched. Returns the
/// system's reason on failure, when the unfinished copy is removed again.
QString copyToNew(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return out.errorString();
    QString error;
    while (error.isEmpty() && !in.atEnd()) {
        const QByteArray block = in.read(blockSize);
        if (in.error() != QFileDevice::NoError)
            error = in.errorString();
        else if (out.write(block) != block.size())
            error = out.errorString();
    }
    if (error.isEmpty() && !out.flush())
        error = out.errorString();
    out.close();
    if (error.isEmpty() && out.error() != QFileDevice::NoError)
        error = out.errorString();
    if (!error.isEmpty())
        out.remove();
    else
        out.setPermissions(in.permissions());
    return error;
}

} // namespace

DamagedCopy keepDamagedCopy(const QString &path)
{
    const QFileInfo original(path);
    const QDir folder = original.dir();
    const QString name = original.fileName() + QStringLiteral(".bad");

    // Only files of their own count: a link could lead back to the file itself.
    const QFileInfoList kept = folder.entryInfoList(
        {name + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &copy : kept) {
        if (copy.size() == original.size() && sameContent(path, copy.filePath()))
            return {copy.filePath(), {}};
    }

    const QString dated = name + QLatin1Char('-') +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = name;
    for (int attempt = 1;; ++attempt) {
        const QString target = folder.filePath(candidate);
        const QFileInfo taken(target);
        if (!taken.exists() && !taken.isSymLink()) {
            const QString error = copyToNew(path, target);
            // Only a name taken meanwhile is worth another try.
            if (error.isEmpty() || !QFileInfo(target).exists())
                return error.isEmpty() ? DamagedCopy{target, {}} : DamagedCopy{{}, error};
        }
        if (attempt == 100)
            return {
                {},
                QCoreApplication::translate("SettingsKey", "no free name for a copy beside it")};
        candidate = attempt == 1 ? dated : dated + QLatin1Char('-') + QString::number(attempt);
    }
}
