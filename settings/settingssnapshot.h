#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QtGlobal>
#include <memory>

/// One INI settings file as read at one moment: its bytes, whether it could be read whole, and
/// the values that could be read.
///
/// The values are parsed from a private copy beside the file, under a name Qt has never seen, and
/// the copy is removed as soon as it is parsed: Qt keeps parsed files in a cache for the life of
/// the process and tells of a damaged file only the first time it reads it, so a file read twice
/// would seem sound the second time.
class SettingsSnapshot
{
public:
    enum class State
    {
        Sound,      ///< read whole
        Damaged,    ///< read, but not all of it could be understood
        TooLarge,   ///< larger than largestFile, not read
        Unreadable, ///< the system refused to read it
    };

    /// The largest settings file that is read, and that a save writes. With a text of 100,000
    /// characters, the most the window colorizes, its values take at most some 0.6 MB: every
    /// UTF-16 unit of a text takes at most 4 bytes in the file (an escape such as "\x1f"; UTF-8
    /// takes at most 3), the font size box's 32,767 characters at most 131 KB, the rest a few
    /// hundred bytes. The limit leaves room for the longer texts the input box keeps without
    /// colorizing; a larger file is none the program wrote, and reading one froze the window.
    static constexpr qint64 largestFile = 8 * 1024 * 1024;

    /// Reads the regular file at path (through symbolic links).
    explicit SettingsSnapshot(const QString &path);
    ~SettingsSnapshot();

    SettingsSnapshot(const SettingsSnapshot &) = delete;
    SettingsSnapshot &operator=(const SettingsSnapshot &) = delete;

    State state() const { return m_state; }
    /// The file's size in bytes, as found before reading.
    qint64 size() const { return m_size; }
    /// The system's reason why an unreadable file could not be read.
    QString readError() const { return m_readError; }
    /// The bytes read; empty when the file was too large or unreadable.
    const QByteArray &content() const { return m_content; }
    /// The values that could be read; null when none could (too large or unreadable).
    const QSettings *settings() const { return m_settings.get(); }
    /// Whether a value name came from bytes that were misread rather than written as a name (a
    /// UTF-16 file read as UTF-8 gives names full of zero characters).
    static bool isMisreadName(const QString &name);

private:
    void read(const QString &path);
    void parse(const QString &path);

    State m_state = State::Sound;
    qint64 m_size = 0;
    QString m_readError;
    QByteArray m_content;
    std::unique_ptr<QSettings> m_settings;
};
