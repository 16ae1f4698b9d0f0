#include "settings/settingskey.h"

#include "fade/userconfigfolder.h"
#include "settings/damagedcopy.h"
#include "settings/savelock.h"
#include "settings/settingserror.h"
#include "settings/settingssnapshot.h"
#include "settings/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

QString &userFolderOverride()
{
    static QString folder;
    return folder;
}

/// "\Software\Brisklane\Fadewright" -> organisation "Brisklane", application "Fadewright".
std::pair<QString, QString> organisationAndApplication(const QString &keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return {QCoreApplication::organizationName(), QCoreApplication::applicationName()};
    const QString organisation = parts.takeFirst();
    return {organisation, parts.join(QLatin1Char('/'))};
}

constexpr bool fileBased()
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return false;
#else
    return true;
#endif
}

enum class FileKind
{
    Missing,
    Regular,
    Folder,
    Other, ///< FIFO, device or socket: opening may block, replacing would destroy it
};

/// What is at path, through symbolic links.
FileKind kindOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    if (info.isFile())
        return FileKind::Regular;
    if (info.isDir())
        return FileKind::Folder;
    return FileKind::Other;
}

/// Makes the folder that holds file where it is missing; returns why it cannot be, empty when it
/// is there.
QString makeFolderFor(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return QCoreApplication::translate("SettingsKey", "the folder %1 could not be made (%2)")
            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message()));
    return {};
}

QString shownPath(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

QString dataSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

SettingsError saveFailed(const QString &file, const QString &reason)
{
    return SettingsError(
        QCoreApplication::translate("SettingsKey",
                                    "The settings could not be saved to %1: %2. The text and "
                                    "choices of this run were not kept.")
            .arg(shownPath(file), reason)
            .toStdString());
}

/// What the user is told at start about a file that could not be read whole.
QString damagedFileMessage(const QString &file, const SettingsSnapshot &snapshot,
                           const DamagedCopy &copy)
{
    const bool tooLarge = snapshot.state() == SettingsSnapshot::State::TooLarge;
    QString message =
        tooLarge
            ? QCoreApplication::translate(
                  "SettingsKey", "The settings file %1 is %2, larger than any settings file the "
                                 "program writes (at most %3), so it was not read.")
                  .arg(shownPath(file), dataSize(snapshot.size()),
                       dataSize(SettingsSnapshot::largestFile))
            : QCoreApplication::translate("SettingsKey",
                                          "The settings file %1 could not be read whole.")
                  .arg(shownPath(file));
    if (copy.path.isEmpty())
        message +=
            QCoreApplication::translate(
                "SettingsKey", " No copy of it could be kept beside it (%1), so it is left as "
                               "it is and the settings are not saved.")
                .arg(copy.error);
    else
        message += QCoreApplication::translate("SettingsKey", " A copy of it was kept as %1.")
                       .arg(shownPath(copy.path));
    message += tooLarge
                   ? QCoreApplication::translate("SettingsKey", " The defaults are used.")
                   : QCoreApplication::translate("SettingsKey",
                                                 " The settings that could be read are used, the "
                                                 "defaults for the rest.");
    return message;
}

std::optional<QString> textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // A hand-edited "10,20,300,400" comes back split; it was written as one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return std::nullopt;
}

} // namespace

SettingsKey::SettingsKey(const QString &keyPath, Use use)
    : m_keyPath(keyPath)
{
    const auto [organisation, application] = organisationAndApplication(keyPath);
    if (!fileBased()) {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 organisation, application);
        return;
    }
    // The file's kind is looked at before anything opens it: opening a FIFO for reading waits
    // for a writer that never comes.
    m_file = userFolder() + QLatin1Char('/') + organisation + QLatin1Char('/') + application +
             QStringLiteral(".conf");
    if (use == Use::Save) {
        // The folder is made here, not only at the commit, so that the lock can be made in it;
        // where it cannot be, the commit tells why.
        makeFolderFor(m_file);
        m_saveLock = std::make_unique<SaveLock>(m_file);
    }
    switch (kindOf(m_file)) {
    case FileKind::Regular:
        openFile();
        break;
    case FileKind::Other:
        m_readProblem = QCoreApplication::translate(
                            "SettingsKey", "The settings file %1 is not a regular file; the "
                                           "settings were not read")
                            .arg(shownPath(m_file));
        break;
    case FileKind::Missing:
    case FileKind::Folder:
        break;
    }
}

SettingsKey::~SettingsKey() = default;

void SettingsKey::openFile()
{
    m_snapshot = std::make_unique<SettingsSnapshot>(m_file);
    switch (m_snapshot->state()) {
    case SettingsSnapshot::State::Sound:
        return;
    case SettingsSnapshot::State::Unreadable:
        m_readProblem =
            QCoreApplication::translate("SettingsKey",
                                        "The settings file %1 could not be read (%2). The defaults "
                                        "are used.")
                .arg(shownPath(m_file), m_snapshot->readError());
        return;
    case SettingsSnapshot::State::Damaged:
    case SettingsSnapshot::State::TooLarge:
        break;
    }
    // Kept before anything can write over it, and before the user is told where it is.
    const DamagedCopy copy = keepDamagedCopy(m_file);
    m_copyError = copy.error;
    m_readProblem = damagedFileMessage(m_file, *m_snapshot, copy);
}

const QSettings *SettingsKey::values() const
{
    if (m_settings)
        return m_settings->status() == QSettings::NoError ? m_settings.get() : nullptr;
    return m_snapshot ? m_snapshot->settings() : nullptr;
}

std::optional<QString> SettingsKey::readString(const QString &name) const
{
    const QSettings *settings = values();
    if (!settings || !settings->contains(name))
        return std::nullopt;
    std::optional<QString> text = textOf(settings->value(name));
    if (!text) {
        m_foreignValues.append(name);
        throw SettingsError(QCoreApplication::translate("SettingsKey", "Invalid data type for '%1'")
                                .arg(name)
                                .toStdString());
    }
    const qsizetype zero = text->indexOf(QChar(0));
    if (zero >= 0)
        text->truncate(zero);
    return text;
}

void SettingsKey::writeString(const QString &name, const QString &value)
{
    m_written.emplace_back(name, value);
}

void SettingsKey::commit()
{
    if (m_written.empty())
        return;
    if (!m_file.isEmpty()) {
        commitFile();
        return;
    }
    for (const auto &[name, value] : m_written)
        m_settings->setValue(name, value);
    // The status keeps the first problem it saw, so only a clean start tells about the write.
    const bool cleanBefore = m_settings->status() == QSettings::NoError;
    m_settings->sync();
    if (cleanBefore && m_settings->status() != QSettings::NoError)
        throw saveFailed(
            m_settings->fileName(),
            QCoreApplication::translate("SettingsKey", "the system refused the values"));
}

void SettingsKey::commitFile()
{
    if (const QString error = makeFolderFor(m_file); !error.isEmpty())
        throw saveFailed(m_file, error);
    switch (kindOf(m_file)) {
    case FileKind::Other:
        throw saveFailed(m_file,
                         QCoreApplication::translate("SettingsKey", "it is not a regular file"));
    case FileKind::Folder:
        throw saveFailed(m_file, QCoreApplication::translate("SettingsKey", "it is a folder"));
    case FileKind::Regular: {
        // A file that appeared since the key was opened is looked at as any other.
        if (!m_snapshot)
            openFile();
        if (m_snapshot->state() == SettingsSnapshot::State::Unreadable)
            throw saveFailed(
                m_file, QCoreApplication::translate("SettingsKey",
                                                    "it could not be read (%1), and a file that "
                                                    "cannot be read is not replaced")
                            .arg(m_snapshot->readError()));
        if (!m_copyError.isEmpty())
            throw saveFailed(m_file, QCoreApplication::translate(
                                         "SettingsKey", "no copy of the damaged file could be kept "
                                                        "beside it (%1)")
                                         .arg(m_copyError));
        // A file the user made read-only is not replaced, not even by a user the system lets
        // write it (root).
        QFile probe(m_file);
        if (!probe.open(QIODevice::ReadWrite))
            throw saveFailed(m_file, probe.errorString());
        if (!(probe.permissions() & QFileDevice::WriteOwner))
            throw saveFailed(m_file, QString::fromLocal8Bit(std::strerror(EACCES)));
        break;
    }
    case FileKind::Missing:
        break;
    }

    const QByteArray content = renderFile();
    if (content.size() > SettingsSnapshot::largestFile)
        throw saveFailed(
            m_file, QCoreApplication::translate("SettingsKey",
                                                "they would take %1, more than a settings file "
                                                "may hold (%2)")
                        .arg(dataSize(content.size()), dataSize(SettingsSnapshot::largestFile)));
    const QString error = fileWriter()(m_file, content);
    if (!error.isEmpty())
        throw saveFailed(m_file, error);
}

/// The new file's bytes, as Qt writes INI files: a sound file with the values set, a damaged
/// one's readable values with them, or the values alone.
QByteArray SettingsKey::renderFile() const
{
    // Qt renders them in a file of the save's own beside the settings file, so that no copy of
    // the settings is kept anywhere else, and the file is removed before the save ends.
    QString error;
    const QString path = newFileBeside(m_file, error);
    if (path.isEmpty())
        throw saveFailed(m_file, error);
    const auto removeRendered = qScopeGuard([&] { QFile::remove(path); });
    const bool sound = m_snapshot && m_snapshot->state() == SettingsSnapshot::State::Sound;
    if (sound) {
        if (const QString reason = replaceWhole(path, m_snapshot->content()); !reason.isEmpty())
            throw saveFailed(m_file, reason);
    }
    {
        QSettings out(path, QSettings::IniFormat);
        const QSettings *readable = m_snapshot ? m_snapshot->settings() : nullptr;
        if (!sound && readable) {
            for (const QString &name : readable->allKeys()) {
                if (!SettingsSnapshot::isMisreadName(name))
                    out.setValue(name, readable->value(name));
            }
        }
        for (const auto &[name, value] : m_written)
            out.setValue(name, value);
        out.sync();
        if (out.status() != QSettings::NoError) {
            const QString full = cutShortReason(path, true);
            throw saveFailed(m_file, full.isEmpty() ? QCoreApplication::translate(
                                                          "SettingsKey", "the system refused it")
                                                    : full);
        }
    }
    // Qt tells of no write that fails as its file is closed (a full disk): the file is read
    // back under a name Qt has not parsed yet, must hold every value set, and must not have
    // filled the disk.
    const QString reread = newFileBeside(m_file, error);
    if (reread.isEmpty())
        throw saveFailed(m_file, error);
    const auto removeReread = qScopeGuard([&] { QFile::remove(reread); });
    if (!QFile::remove(reread) || !QFile::rename(path, reread))
        throw saveFailed(m_file,
                         QCoreApplication::translate("SettingsKey", "a file of the save "
                                                                    "could not be renamed"));
    {
        const QSettings check(reread, QSettings::IniFormat);
        const bool whole = std::all_of(m_written.cbegin(), m_written.cend(), [&](const auto &set) {
            // Only whether it is there: Qt does not read every text back as it was written
            // (one that starts with a byte order mark).
            return check.contains(set.first);
        });
        if (const QString reason = cutShortReason(reread, whole); !reason.isEmpty())
            throw saveFailed(m_file, reason);
    }
    QFile file(reread);
    if (!file.open(QIODevice::ReadOnly))
        throw saveFailed(m_file, file.errorString());
    return file.readAll();
}

QString SettingsKey::location() const
{
    return m_file.isEmpty() ? m_settings->fileName() : m_file;
}

void SettingsKey::touchProgramKey()
{
    if (!fileBased())
        return;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        return;
    const QString file = userFolder() + QLatin1Char('/') + program + QStringLiteral(".conf");
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink() || !makeFolderFor(file).isEmpty())
        return;
    QFile key(file);
    key.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

QString SettingsKey::userFolder()
{
    if (const QString &folder = userFolderOverride(); !folder.isEmpty())
        return folder;
    return userConfigFolder();
}

void SettingsKey::setUserFolder(const QString &folder)
{
    userFolderOverride() = folder;
}

Seam<QString(const QString &file, const QByteArray &content)> &SettingsKey::fileWriter()
{
    static Seam<QString(const QString &, const QByteArray &)> seam(replaceWhole);
    return seam;
}
