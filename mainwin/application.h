#pragma once

#include <QApplication>

/// The application object: names the program ("Fadewright", the caption of its message boxes),
/// gives every window the program icon, and shows any exception that reaches the end of an event
/// in the error box, so the program goes on.
///
/// Asked to end by a signal (SIGTERM at a logout or shutdown, SIGHUP, SIGINT), it closes every
/// window as the user would, so that each keeps its settings, and ends with status 0. From a
/// signal on, and once the event loop has ended, no box is shown (see setProgramEnding()).
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void endBySignal();

    bool m_ending = false;
};
