#include "settingskey.h"

#include "settingserror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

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

QString userFolder()
{
    const QString &folder = userFolderOverride();
    return folder.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               : folder;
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

/// Whether the folder that holds file exists as a folder, creating it when missing.
bool makeFolderFor(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

/// What the save needs to replace file: the file itself writable, or room for a new one.
bool canWrite(const QString &file)
{
    const QFileInfo info(file);
    if (info.exists()) {
        if (!info.isFile())
            return false;
        QFile probe(file);
        return probe.open(QIODevice::ReadWrite);
    }
    QTemporaryFile probe(file);
    return probe.open();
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

SettingsKey::SettingsKey(const QString &keyPath)
    : m_keyPath(keyPath)
{
    const auto [organisation, application] = organisationAndApplication(keyPath);
    if (!fileBased()) {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 organisation, application);
        m_readable = m_settings->status() == QSettings::NoError;
        return;
    }
    // The file's kind is looked at before anything opens it: opening a FIFO for reading waits
    // for a writer that never comes.
    m_file = userFolder() + QLatin1Char('/') + organisation + QLatin1Char('/') + application +
             QStringLiteral(".conf");
    switch (kindOf(m_file)) {
    case FileKind::Regular:
        m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
        // A corrupt or unreadable file must not hand out half-parsed values.
        m_readable = m_settings->status() == QSettings::NoError;
        break;
    case FileKind::Other:
        m_readProblem = QStringLiteral("The settings file %1 is not a regular file; the "
                                       "settings were not read")
                            .arg(QDir::toNativeSeparators(m_file));
        break;
    case FileKind::Missing:
    case FileKind::Folder:
        break;
    }
}

SettingsKey::~SettingsKey() = default;

std::optional<QString> SettingsKey::readString(const QString &name) const
{
    if (!m_readable || !m_settings->contains(name))
        return std::nullopt;
    std::optional<QString> text = textOf(m_settings->value(name));
    if (!text)
        throw SettingsError("Invalid data type for '" + name.toStdString() + "'");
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
        throw SettingsError("Failed to set data for '" + m_written.front().first.toStdString() +
                            "'");
}

void SettingsKey::commitFile()
{
    const std::string failedToSet =
        "Failed to set data for '" + m_written.front().first.toStdString() + "'";
    if (!makeFolderFor(m_file))
        throw SettingsError("Failed to create key " + m_keyPath.toStdString());
    if (kindOf(m_file) == FileKind::Other)
        throw SettingsError(QStringLiteral("The settings were not saved: %1 is not a regular file")
                                .arg(QDir::toNativeSeparators(m_file))
                                .toStdString());
    if (!canWrite(m_file))
        throw SettingsError(failedToSet);

    bool written = false;
    {
        QSettings file(m_file, QSettings::IniFormat);
        // Every section is parsed now: a damaged one sets the status here, before the write,
        // and is not later taken for a failed write.
        file.allKeys();
        const bool cleanBefore = file.status() == QSettings::NoError;
        for (const auto &[name, value] : m_written)
            file.setValue(name, value);
        file.sync();
        written = file.status() == QSettings::NoError;
        if (!written && cleanBefore)
            throw SettingsError(failedToSet);
    }
    // A damaged file hides the write's own outcome behind its format error: the file tells.
    if (!written && !holdsAsWritten())
        throw SettingsError(failedToSet);
}

bool SettingsKey::holdsAsWritten() const
{
    const QSettings file(m_file, QSettings::IniFormat);
    for (const auto &[name, value] : m_written) {
        if (textOf(file.value(name)) != value)
            return false;
    }
    return true;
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
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink() || !makeFolderFor(file))
        return;
    QFile key(file);
    key.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void SettingsKey::setUserFolder(const QString &folder)
{
    userFolderOverride() = folder;
}
