#pragma once

#include <string>
#include <string_view>

/// The frames of an animation as the animation plugins of game servers read them from YAML:
///
///     "name":
///       change-interval: 100
///       texts:
///         - "first frame"
///         - "second frame"
///
/// Every text and the name are double-quoted scalars, so no markup character (&, #, <, §, :,
/// a leading - or ') is read as YAML.
namespace yamlframes {

/// UTF-8 text as a YAML double-quoted scalar: backslash and quotation mark escaped, control
/// characters and the characters YAML takes as line breaks (U+0085, U+2028, U+2029) or drops
/// (U+FEFF) as escapes, everything else as it is.
std::string quoted(std::string_view utf8);

/// The lines before the texts: the animation's name and the interval between frames in
/// milliseconds, each line ending in a line feed.
std::string header(std::string_view name, int intervalMs);

/// The line of one text, without its line feed.
std::string item(std::string_view utf8);

} // namespace yamlframes
