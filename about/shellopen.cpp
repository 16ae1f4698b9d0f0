#include "shellopen.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

ShellOpener &opener()
{
    static ShellOpener instance;
    return instance;
}

int openWithDesktop(const QString &target)
{
    // Tolerant parsing keeps what a user types into a mail link, such as spaces and brackets
    // in the subject, and encodes it for the desktop.
    const QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return shellErrorFileNotFound;
    return QDesktopServices::openUrl(url) ? shellOpenAccepted : shellErrorNoAssociation;
}

} // namespace

int shellOpen(const QString &target)
{
    if (opener())
        return opener()(target);
    return openWithDesktop(target);
}

ShellOpener setShellOpener(ShellOpener replacement)
{
    return std::exchange(opener(), std::move(replacement));
}
