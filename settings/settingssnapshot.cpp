#include "settings/settingssnapshot.h"

#include "settings/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

// The program writes UTF-8 without zero bytes (Qt escapes a zero character as "\0"): a file
// with either problem was written by something else, such as an editor saving UTF-16.
bool isWrittenAsText(const QByteArray &content)
{
    if (content.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8(content);
    return !utf8.hasError();
}

} // namespace

SettingsSnapshot::SettingsSnapshot(const QString &path)
{
    read(path);
    if (m_state == State::Sound || m_state == State::Damaged)
        parse(path);
}

SettingsSnapshot::~SettingsSnapshot() = default;

void SettingsSnapshot::read(const QString &path)
{
    m_size = QFileInfo(path).size();
    if (m_size > largestFile) {
        m_state = State::TooLarge;
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = State::Unreadable;
        m_readError = file.errorString();
        return;
    }
    // At most one byte past the limit: a file that grew since its size was taken is not read
    // whole into memory either.
    m_content = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        m_state = State::Unreadable;
        m_readError = file.errorString();
        m_content.clear();
        return;
    }
    if (m_content.size() > largestFile) {
        m_state = State::TooLarge;
        m_size = std::max<qint64>(m_size, m_content.size());
        m_content.clear();
        return;
    }
    m_size = m_content.size();
    if (!isWrittenAsText(m_content))
        m_state = State::Damaged;
}

void SettingsSnapshot::parse(const QString &path)
{
    // Where no copy can be written (a full disk, a read-only folder) the file itself is parsed:
    // right unless it was parsed before.
    QString error;
    QString copy = newFileBeside(path, error);
    if (!copy.isEmpty() && !replaceWhole(copy, m_content).isEmpty()) {
        QFile::remove(copy);
        copy.clear();
    }
    m_settings = std::make_unique<QSettings>(copy.isEmpty() ? path : copy, QSettings::IniFormat);
    // Every section is parsed now, so that a damaged one shows in the status; the values stay
    // in memory, and the copy goes at once.
    m_settings->allKeys();
    if (!copy.isEmpty())
        QFile::remove(copy);
    if (m_settings->status() == QSettings::FormatError)
        m_state = State::Damaged;
}

bool SettingsSnapshot::isMisreadName(const QString &name)
{
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::ReplacementCharacter;
    });
}
