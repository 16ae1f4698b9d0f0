#pragma once

#include <QString>
#include <functional>

/// Puts text on the clipboard as plain text. Throws std::runtime_error when the clipboard
/// cannot be written (no clipboard, or another program holds it so the text did not arrive).
void writeClipboardText(const QString &text);

/// Replaces what writeClipboardText does, for tests; the writer may throw to report a failure.
/// Returns the previous writer; an empty one restores the real clipboard.
using ClipboardWriter = std::function<void(const QString &text)>;
ClipboardWriter setClipboardWriter(ClipboardWriter writer);
