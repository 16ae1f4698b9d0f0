#include "mainwin/application.h"

#include "fade/seamguard.h"
#include "mainwin/terminationsignals.h"
#include "version.h"
#include "widgets/errorbox.h"

#include <QIcon>
#include <cstdio>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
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
    connect(new TerminationSignals(this), &TerminationSignals::received, this,
            &Application::endBySignal);
}

void Application::endBySignal()
{
    if (m_ending)
        return;
    m_ending = true;
    // Nobody may be there to answer a box while the session ends, and the program must end:
    // a failed save is told on standard error, which the session keeps in its log.
    {
        const SeamGuard toStandardError(errorBoxPresenter(), [](const QString &text) {
            std::fprintf(stderr, "fadewright: %s\n", qUtf8Printable(text));
        });
        closeAllWindows();
    }
    // Queued: a signal that comes while a start-up message waits, before the main event loop
    // runs, must end that loop too.
    QMetaObject::invokeMethod(
        this, [] { exit(0); }, Qt::QueuedConnection);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Last resort: the window's handlers guard themselves; this catches what slips past them.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
