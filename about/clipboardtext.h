#pragma once

#include "fade/seam.h"

#include <QString>

/// Puts text on the clipboard as plain text. Throws std::runtime_error when the clipboard
/// cannot be written (no clipboard, or another program holds it so the text did not arrive).
void writeClipboardText(const QString &text);

/// What writeClipboardText does; tests replace it, throwing to stand for a failure.
Seam<void(const QString &text)> &clipboardWriter();
