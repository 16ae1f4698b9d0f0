#include "about/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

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
    return shellOpener()(target);
}

Seam<int(const QString &target)> &shellOpener()
{
    static Seam<int(const QString &)> seam(openWithDesktop);
    return seam;
}
