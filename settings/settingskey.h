#pragma once

#include "fade/seam.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SaveLock;
class SettingsSnapshot;

/// One settings key of the current user, opened for one restore or one save: on Windows a
/// registry key under HKEY_CURRENT_USER, elsewhere an INI file in the user's configuration folder.
///
/// The key path is written the historic way, "\Software\<organisation>\<application>"; on Windows
/// that is exactly the registry key. Reading never fails for a missing, corrupt or unreadable
/// store: what cannot be read counts as missing, and readProblem() says why for the user. Writes
/// are collected and committed in one go, and the INI file is replaced whole, so a crash or a
/// failure mid-save leaves the previous file intact.
///
/// An INI file is only ever read from and written to a regular file (or through a symbolic link
/// to one, which stays a link): a FIFO, device or socket in its place is neither opened nor
/// replaced. A file that cannot be read whole (damaged lines, bytes that are no UTF-8 text, or
/// larger than SettingsSnapshot::largestFile) is copied beside itself as it is opened (see
/// keepDamagedCopy()), and is only ever replaced once such a copy exists; the values that could
/// be read from it are used.
///
/// A key opened for a save holds the file's SaveLock from before it reads the file to its end, so
/// that no other run of the program saves in between and loses what this one read.
class SettingsKey
{
public:
    enum class Use
    {
        Restore,
        Save,
    };

    explicit SettingsKey(const QString &keyPath, Use use = Use::Restore);
    ~SettingsKey();

    SettingsKey(const SettingsKey &) = delete;
    SettingsKey &operator=(const SettingsKey &) = delete;

    /// The text of value name: nothing when the value or the store is missing or unreadable; the
    /// text up to its first zero character for a string. A list that an INI file split at commas
    /// counts as the text it was written as. Any other data throws SettingsError
    /// "Invalid data type for '<name>'", and the name joins foreignValues().
    std::optional<QString> readString(const QString &name) const;

    /// Why the store was not read, or not read whole, although something is in its place (a FIFO,
    /// device or socket; a damaged, oversized or unreadable file), as a message for the user that
    /// names the file, the copy kept of a damaged one, and what is used instead; empty otherwise.
    QString readProblem() const { return m_readProblem; }

    /// The value names that readString() found holding data of a foreign type, in the order read.
    QStringList foreignValues() const { return m_foreignValues; }

    /// Sets value name; nothing reaches the store before commit().
    void writeString(const QString &name, const QString &value);

    /// Writes every value set since opening, keeping every other value of the file that could
    /// be read when the key was opened. On failure nothing is written, and SettingsError says
    /// "The settings could not be saved to <file>: <reason>. The text and choices of this run
    /// were not kept.", the reason being the system's (a folder that cannot be made, a file that
    /// cannot be written, a full disk), or that something other than a regular file is in the
    /// file's place, that no copy of a damaged file could be kept, or that the file would be
    /// larger than SettingsSnapshot::largestFile.
    void commit();

    /// The file (or registry path) that holds the values.
    QString location() const;

    /// Opens the empty key named after the program file ("Software\<program>"), creating it when
    /// missing; failures are ignored and no value is ever written there. In an INI world it is
    /// the empty file "<program>.conf" beside the organisation folders.
    static void touchProgramKey();

    /// The folder that holds the INI files: the one set with setUserFolder(), else the user's
    /// configuration folder, $XDG_CONFIG_HOME where it is an absolute path, else ".config" in
    /// the user's home ($HOME where it is an absolute path, else the home the system's user
    /// database names).
    static QString userFolder();
    /// Sets the folder that holds the INI files; empty (the default) is the user's
    /// configuration folder. Tests point it at a folder of their own.
    static void setUserFolder(const QString &folder);

    /// The last step of a save: replaces file with content whole, or not at all (through a
    /// symbolic link, its target), and returns the system's reason on failure, empty on
    /// success. Tests replace it to see a disk fail.
    static Seam<QString(const QString &file, const QByteArray &content)> &fileWriter();

private:
    void openFile();
    void commitFile();
    QByteArray renderFile() const;
    const QSettings *values() const;

    QString m_keyPath;
    QString m_file;                        ///< the INI file; empty where the store is the registry
    std::unique_ptr<QSettings> m_settings; ///< the registry key
    std::unique_ptr<SaveLock> m_saveLock;  ///< held by a key opened for a save
    std::unique_ptr<SettingsSnapshot> m_snapshot; ///< the INI file as opened
    QString m_readProblem;
    QString m_copyError; ///< why no copy of a damaged file could be kept
    mutable QStringList m_foreignValues;
    std::vector<std::pair<QString, QString>> m_written;
};
