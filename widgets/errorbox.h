#pragma once

#include "fade/seam.h"

#include <QString>
#include <exception>

/// The text the error box shows for message: a full stop is added when the last character sorts
/// after ".".
QString errorBoxText(const QString &message);

/// Shows the application's error box (the application's name as caption, the error icon, one OK
/// button) for an error that reached the end of an event handler. The program goes on. Once the
/// program is ending, the text goes to standard error instead.
void showErrorBox(const QString &message);
void showErrorBox(const std::exception &error);

/// Runs handler and shows any exception it throws in the error box, so that no exception ever
/// travels through Qt's own event or signal code.
template<typename Handler> void runGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showErrorBox(error);
    }
}

/// Marks the program as ending (a termination signal came, or its event loop has ended): nobody
/// may be there to answer a box, and the program must end, so from here on showErrorBox() writes
/// "fadewright: <text>" to standard error, which a session keeps in its log.
void setProgramEnding(bool ending = true);
bool isProgramEnding();

/// Shows the final text in the modal error box; tests replace it.
Seam<void(const QString &text)> &errorBoxPresenter();
