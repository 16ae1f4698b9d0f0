#pragma once

#include <QColor>
#include <QString>

/// Colours told in words, for screen readers: what a colour button or a palette swatch says
/// its colour is.
namespace ColorDescription {

/// The SVG colour name nearest to color's RGB (alpha ignored), by the distance of their OKLab
/// coordinates, so the name is the one that looks closest. Of the names that stand for the
/// same colour only one is used: "cyan", "magenta" and the "gray" spellings.
QString nearestName(const QColor &color);

/// The colour as "#RRGGBB, name", the hex digits in upper case: "#FF0000, red".
QString describe(const QColor &color);

} // namespace ColorDescription
