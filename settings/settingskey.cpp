#include "settingskey.h"

#include "settingserror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace {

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

bool isFileBased(const QSettings &settings)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    Q_UNUSED(settings);
    return false;
#else
    return settings.format() == QSettings::NativeFormat ||
           settings.format() == QSettings::IniFormat;
#endif
}

/// Whether the folder that holds file exists as a folder, creating it when missing.
bool makeFolderFor(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

/// What QSettings needs to replace file: the file itself writable, or room for a new one.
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

} // namespace

SettingsKey::SettingsKey(const QString &keyPath)
    : m_keyPath(keyPath)
{
    const auto [organisation, application] = organisationAndApplication(keyPath);
    m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             organisation, application);
    // A corrupt or unreadable file must not hand out half-parsed values.
    m_readable = m_settings->status() == QSettings::NoError;
}

SettingsKey::~SettingsKey() = default;

std::optional<QString> SettingsKey::readString(const QString &name) const
{
    if (!m_readable || !m_settings->contains(name))
        return std::nullopt;
    const QVariant value = m_settings->value(name);
    QString text;
    if (value.typeId() == QMetaType::QString) {
        text = value.toString();
    } else if (value.typeId() == QMetaType::QStringList) {
        // A hand-edited "10,20,300,400" comes back split; it was written as one text.
        text = value.toStringList().join(QLatin1Char(','));
    } else {
        throw SettingsError("Invalid data type for '" + name.toStdString() + "'");
    }
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

void SettingsKey::writeString(const QString &name, const QString &value)
{
    if (m_firstWritten.isEmpty())
        m_firstWritten = name;
    m_settings->setValue(name, value);
}

void SettingsKey::commit()
{
    const QString file = m_settings->fileName();
    if (isFileBased(*m_settings)) {
        if (!makeFolderFor(file))
            throw SettingsError("Failed to create key " + m_keyPath.toStdString());
        if (!canWrite(file))
            throw SettingsError("Failed to set data for '" + m_firstWritten.toStdString() + "'");
    }
    // The status keeps the first problem it saw, so only a clean start tells about the write.
    const bool cleanBefore = m_settings->status() == QSettings::NoError;
    m_settings->sync();
    if (cleanBefore && m_settings->status() != QSettings::NoError)
        throw SettingsError("Failed to set data for '" + m_firstWritten.toStdString() + "'");
}

QString SettingsKey::location() const
{
    return m_settings->fileName();
}

void SettingsKey::touchProgramKey()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        return;
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, program);
    if (!isFileBased(settings))
        return;
    const QString file = settings.fileName();
    if (QFileInfo::exists(file) || !makeFolderFor(file))
        return;
    QFile key(file);
    key.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}
