#include "mainwin/application.h"

#include "mainwin/terminationsignals.h"
#include "version.h"
#include "widgets/errorbox.h"

#include <QIcon>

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
    // What the windows do as they are destroyed after the event loop (a save) shows no box.
    connect(this, &QCoreApplication::aboutToQuit, this, [] { setProgramEnding(); });
}

void Application::endBySignal()
{
    if (m_ending)
        return;
    m_ending = true;
    // Nobody may be there to answer a box while the session ends, and the program must end:
    // a failed save is told on standard error, which the session keeps in its log.
    setProgramEnding();
    closeAllWindows();
    // Now for any box still waiting in an event loop of its own (a failed save's at a normal
    // close, a start-up message), and queued for the main event loop, which may not run yet.
    exit(0);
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
