#pragma once

#include "fade/rgbcolor.h"

#include <QStringView>
#include <optional>

/// Reads a colour as the command line gives it: "#RRGGBB" or "RRGGBB" in any case, or an SVG
/// colour name such as "navy" (any case). Anything else gives no colour.
std::optional<RgbColor> parseColorArgument(QStringView argument);
