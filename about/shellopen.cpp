#include "about/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool openWithDesktop(const QString &target)
{
    // Tolerant parsing keeps what a user types into a mail link, such as spaces and brackets
    // in the subject, and encodes it for the desktop.
    const QUrl url(target, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace

bool shellOpen(const QString &target)
{
    return shellOpener()(target);
}

Seam<bool(const QString &target)> &shellOpener()
{
    static Seam<bool(const QString &)> seam(openWithDesktop);
    return seam;
}
