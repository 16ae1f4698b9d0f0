#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

/// One settings key of the current user, opened for one restore or one save: on Windows a
/// registry key under HKEY_CURRENT_USER, elsewhere an INI file in the user's configuration folder.
///
/// The key path is written the historic way, "\Software\<organisation>\<application>"; on Windows
/// that is exactly the registry key. Reading never fails for a missing, corrupt or unreadable
/// store (every value then counts as missing). Writes are collected and committed in one go, and
/// the INI file is replaced whole, so a crash mid-save leaves the previous file intact.
///
/// An INI file is only ever read from and written to a regular file (or through a symbolic link
/// to one, which stays a link): a FIFO, device or socket in its place is neither opened nor
/// replaced.
class SettingsKey
{
public:
    explicit SettingsKey(const QString &keyPath);
    ~SettingsKey();

    SettingsKey(const SettingsKey &) = delete;
    SettingsKey &operator=(const SettingsKey &) = delete;

    /// The text of value name: nothing when the value or the store is missing or unreadable; the
    /// text up to its first zero character for a string. A list that an INI file split at commas
    /// counts as the text it was written as. Any other data throws SettingsError
    /// "Invalid data type for '<name>'".
    std::optional<QString> readString(const QString &name) const;

    /// Why the store was not read although something is in its place (a FIFO, device or socket),
    /// as a message for the user; empty otherwise.
    QString readProblem() const { return m_readProblem; }

    /// Sets value name; nothing reaches the store before commit().
    void writeString(const QString &name, const QString &value);

    /// Writes every value set since opening. Throws SettingsError "Failed to create key
    /// <key path>" when the key's place cannot be created, "Failed to set data for '<name>'"
    /// (the first value set) when the values cannot be written, or a message naming the file
    /// when something other than a regular file is in its place. On failure nothing is written.
    /// A save keeps every other value of the file that it can read.
    void commit();

    /// The file (or registry path) that holds the values.
    QString location() const;

    /// Opens the empty key named after the program file ("Software\<program>"), creating it when
    /// missing; failures are ignored and no value is ever written there. In an INI world it is
    /// the empty file "<program>.conf" beside the organisation folders.
    static void touchProgramKey();

    /// The folder that holds the INI files; empty (the default) is the user's configuration
    /// folder. Tests point it at a folder of their own.
    static void setUserFolder(const QString &folder);

private:
    void commitFile();
    bool holdsAsWritten() const;

    QString m_keyPath;
    QString m_file; ///< the INI file; empty where the store is the registry
    std::unique_ptr<QSettings> m_settings;
    bool m_readable = false;
    QString m_readProblem;
    std::vector<std::pair<QString, QString>> m_written;
};
