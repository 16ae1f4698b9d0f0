#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

/// One settings key of the current user, opened for one restore or one save: on Windows a
/// registry key under HKEY_CURRENT_USER, elsewhere an INI file in the user's configuration folder.
///
/// The key path is written the historic way, "\Software\<organisation>\<application>"; on Windows
/// that is exactly the registry key. Reading never fails for a missing, corrupt or unreadable
/// store (every value then counts as missing). Writes are collected and committed in one go, and
/// the INI file is replaced whole, so a crash mid-save leaves the previous file intact.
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

    /// Sets value name; nothing reaches the store before commit().
    void writeString(const QString &name, const QString &value);

    /// Writes every value set since opening. Throws SettingsError "Failed to create key
    /// <key path>" when the key's place cannot be created, or "Failed to set data for '<name>'"
    /// (the first value set) when the values cannot be written. On failure nothing is written.
    void commit();

    /// The file (or registry path) that holds the values.
    QString location() const;

    /// Opens the empty key named after the program file ("Software\<program>"), creating it when
    /// missing; failures are ignored and no value is ever written there. In an INI world it is
    /// the empty file "<program>.conf" beside the organisation folders.
    static void touchProgramKey();

private:
    QString m_keyPath;
    std::unique_ptr<QSettings> m_settings;
    bool m_readable = false;
    QString m_firstWritten;
};
