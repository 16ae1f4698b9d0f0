#pragma once

#include <QString>
#include <functional>

/// The program's message box for mistakes of the user: modal, centred on the screen, the
/// application's name as caption, no icon and one OK button.
class MessageBox
{
public:
    /// Shows text and returns when the user has closed the box.
    static void show(const QString &text);

    /// Replaces the modal box, for tests: the presenter gets the text instead. Returns the
    /// previous presenter; an empty one restores the real box.
    using Presenter = std::function<void(const QString &text)>;
    static Presenter setPresenter(Presenter presenter);
};
