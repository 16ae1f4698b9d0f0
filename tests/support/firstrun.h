#pragma once

#include "fade/seamguard.h"
#include "settings/settingskey.h"
#include "widgets/errorbox.h"
#include "widgets/messagebox.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

/// A window's world as on a first run, for as long as it lives: the settings in a folder of
/// their own (never the user's), and the texts of message and error boxes collected instead of
/// shown.
class FirstRun
{
public:
    FirstRun()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        SettingsKey::setUserFolder(m_settingsDir.path());
    }

    bool isValid() const { return m_settingsDir.isValid(); }
    /// The folder that holds the settings.
    QString folder() const { return m_settingsDir.path(); }

    QStringList messages; ///< what message boxes said, in order
    QStringList errors;   ///< what error boxes said, in order

private:
    QTemporaryDir m_settingsDir;
    SeamGuard<void(const QString &)> m_messageBox{
        MessageBox::presenter(), [this](const QString &text) { messages << text; }};
    SeamGuard<void(const QString &)> m_errorBox{errorBoxPresenter(),
                                                [this](const QString &text) { errors << text; }};
};

} // namespace TestSupport
