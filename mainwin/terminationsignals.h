#pragma once

#include <QObject>

class QSocketNotifier;

/// Turns the signals that ask the program to end (SIGTERM at a logout or shutdown, SIGHUP when
/// its terminal goes, SIGINT from Ctrl+C) into a Qt signal in the event loop, where the windows
/// can still save. The handler only writes the signal's number to a socket pair; the event loop
/// reads it. One watch at a time; the signals' previous handling comes back when it is
/// destroyed, unless one of them came: then the program is ending, and they are ignored to its
/// end. Does nothing outside Unix.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    /// A termination signal arrived; signalNumber is SIGTERM, SIGHUP or SIGINT.
    void received(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
};
