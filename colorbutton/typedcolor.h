#pragma once

#include <QColor>
#include <QString>
#include <optional>

/// A colour typed as text: "#RRGGBB", "RRGGBB", "#RGB", a CSS or SVG colour name ("orange",
/// "rebeccapurple") or a game-chat name ("dark_red", "gold"), without regard to case and
/// surrounding spaces; anything else is none.
namespace TypedColor {

std::optional<QColor> parse(const QString &text);

} // namespace TypedColor
