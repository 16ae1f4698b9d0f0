#pragma once

#include "fade/markupformat.h"
#include "fade/markupreading.h"
#include "fade/rgbcolor.h"

#include <QColor>
#include <QString>

/// How a game client shows a line of game-chat code: the text read back from the code as the
/// client reads it (hex colours as written, the 16 legacy codes and colour names as their game
/// colours, a gradient tag spread over its characters, the decorations), each character drawn
/// with a shadow of its own colour at a quarter of its brightness one unit below and to the
/// right, on a dark translucent background, at a fixed scale of whole pixels.
namespace ChatLook {

/// The client's unit: its font is drawn this many units high ...
constexpr int unitFontSize = 8;
/// ... a line takes this many units ...
constexpr int unitLineHeight = 9;
/// ... and a unit is this many pixels of the screen, as at the client's usual interface scale.
constexpr int pixelsPerUnit = 2;

/// Whether the format's code is read by a game client or server (MiniMessage, legacy codes,
/// JSON, the MiniMessage gradient).
bool appliesTo(MarkupFormat format);

/// The code of format read back as the client reads it; characters the code leaves uncoloured
/// are the client's white.
MarkupReading read(const QString &code, MarkupFormat format);

/// A character's colour as the client shows it: the colour read, or white.
RgbColor shownColor(const std::optional<RgbColor> &color);

/// The shadow's colour: each channel a quarter of the colour's, rounded down.
RgbColor shadowOf(RgbColor color);

/// The chat's background over whatever lies behind it.
QColor background();

/// The chat's background as the eye sees it over behind: the opaque colour its text is read
/// against.
QColor seenBackdrop(const QColor &behind);

} // namespace ChatLook
