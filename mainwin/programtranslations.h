#pragma once

#include <QString>
#include <QStringList>

/// Installs the program's translation and Qt's own for the first of languages (BCP 47 names, the
/// user's order, as QLocale::uiLanguages() gives them: on Unix from LANGUAGE, then LC_ALL,
/// LC_MESSAGES or LANG) that the program is translated into, looking for it in folders in turn.
/// A language the program has no translation for is passed over, except English, in which the
/// program is written: a user who puts English first gets the texts as they are. The English
/// plural forms of counted texts are installed under every language. Returns the language
/// installed, or an empty text when none was.
QString installTranslations(const QStringList &languages, const QStringList &folders);

/// Where the program's translations lie: beside the program in a build, under the installation's
/// share/fadewright/translations once installed.
QStringList programTranslationFolders();
