#include "application.h"

#include "errorbox.h"
#include "heaptuning.h"
#include "version.h"

#include <QIcon>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    keepFreedMemoryForReuse();
    setOrganizationName(QStringLiteral("Brisklane"));
    // Also the title of the message boxes. No display name is set: Qt would append it to
    // every window title ("About... - Fadewright"), and the titles are the forms' own.
    setApplicationName(QStringLiteral("Fadewright"));
    setApplicationVersion(QStringLiteral(FADEWRIGHT_VERSION_FULL));
    setDesktopFileName(QStringLiteral(FADEWRIGHT_DESKTOP_ID));
    // Drawn from SVG at whatever size a window system asks; the PNG where SVG cannot be read.
    QIcon icon(QStringLiteral(":/fadewright/fadewright.svg"));
    icon.addFile(QStringLiteral(":/fadewright/fadewright.png"), QSize(32, 32));
    setWindowIcon(icon);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Last resort: the window's handlers guard themselves; this catches what slips past them.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
