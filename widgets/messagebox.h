#pragma once

#include "fade/seam.h"

#include <QString>

/// The program's message box for mistakes of the user: modal, centred on the screen, the
/// application's name as caption, no icon and one OK button.
class MessageBox
{
public:
    /// Shows text and returns when the user has closed the box.
    static void show(const QString &text);

    /// What show does; tests replace it to read the text instead.
    static Seam<void(const QString &text)> &presenter();
};
