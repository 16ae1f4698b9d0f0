#include "fade/userconfigfolder.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home);
#ifdef Q_OS_UNIX
    if (const passwd *user = ::getpwuid(::getuid());
        user && user->pw_dir && QDir::isAbsolutePath(QFile::decodeName(user->pw_dir)))
        return QDir::cleanPath(QFile::decodeName(user->pw_dir));
#endif
    return QDir::homePath();
}

} // namespace

QString userConfigFolder()
{
    // So that the settings do not follow the folder the program was started in.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(config))
        return QDir::cleanPath(config);
    return homeFolder() + QStringLiteral("/.config");
}

QString windowSettingsFile(const QString &folder)
{
    return folder + QStringLiteral("/Brisklane/Fadewright.conf");
}
