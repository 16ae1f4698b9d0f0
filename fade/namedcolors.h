#pragma once

#include "fade/rgbcolor.h"

#include <optional>
#include <string_view>

/// The colours markup names instead of writing them: the 16 of game chat and those of CSS, and
/// colours written in hexadecimal digits. Names are matched without regard to case.
namespace namedcolors {

/// Game chat's colour for code 0 .. 15 (the legacy codes 0-9, a-f).
RgbColor gameColor(int code);
/// Game chat's colour of a name ("dark_red", "gold", "gray" or "grey", ...).
std::optional<RgbColor> gameColorNamed(std::string_view name);
/// A CSS colour name ("red", "orange", "rebeccapurple", ...).
std::optional<RgbColor> cssColorNamed(std::string_view name);
/// "#RRGGBB" or "#RGB", the hash optional where optionalHash.
std::optional<RgbColor> hexColor(std::string_view text, bool optionalHash = false);
/// The value of a hexadecimal digit, or -1.
int hexValue(char c);
/// Whether two names match without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);

} // namespace namedcolors
