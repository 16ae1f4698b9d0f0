#pragma once

#include <QApplication>

/// The application object: names the program ("Fadewright", the caption of its message boxes),
/// gives every window the program icon, and shows any exception that reaches the end of an event
/// in the error box, so the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
