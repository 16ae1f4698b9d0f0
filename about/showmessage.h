#pragma once

#include <QString>
#include <functional>

/// Shows text in a modal message box captioned with the application's name, without an icon
/// and with one OK button.
void showMessage(const QString &text);

/// Replaces the modal message box, for tests: the presenter gets the text. Returns the
/// previous presenter; an empty one restores the real box.
using MessagePresenter = std::function<void(const QString &text)>;
MessagePresenter setMessagePresenter(MessagePresenter presenter);
