#pragma once

#include <QString>

/// Where the user's settings files live on systems that keep them in files, for the window and
/// for the command line alike: $XDG_CONFIG_HOME where it is an absolute path (a relative one is
/// ignored, as the XDG base directory rules say), else ".config" in the user's home ($HOME where
/// it is an absolute path, else the home the system's user database names).
QString userConfigFolder();

/// The window's settings file in folder: "<folder>/Brisklane/Fadewright.conf".
QString windowSettingsFile(const QString &folder);
