#pragma once

#include "fade/blend.h"
#include "fade/fadeoptions.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

/// A gradient the user saved under a name of their own: the colours, the stops and the blend it
/// was made with.
struct SavedGradient
{
    QString name;
    RgbColor startColor;
    RgbColor endColor;
    /// The stops in order; one without a position is spaced evenly between its neighbours.
    std::vector<ColorStop> stops;
    Blend blend = Blend::Linear;
};

/// The saved gradients as the settings file keeps them, one readable text for all:
///
///     Sea breeze:#0086C0 #0068C8@0.5 #2E4FE0:linear;Embers:#D00000 #B87000:steps
///
/// Entries are separated by ";", each is its name, ":", its colours from start to end separated
/// by spaces (a stop's position, 0 to 1, after "@"), ":" and its blend's name. In a name, "\"
/// stands before a "\", ":" or ";" that belongs to it.
namespace SavedGradients {

/// The name of the stored value in the window's settings file.
inline constexpr const char *storedName = "SavedGradients";

/// The text of gradients, in their order.
QString text(std::span<const SavedGradient> gradients);
/// The gradients text holds, in order. An entry that cannot be read whole (no name, fewer than
/// two colours, a colour or position that is not one, stops out of order, an unknown blend) is
/// skipped, as is a later entry of a name already read; the rest are kept.
std::vector<SavedGradient> read(QStringView text);
/// The gradient of that name, in any case as the window takes names, or none.
const SavedGradient *byName(std::span<const SavedGradient> gradients, QStringView name);

/// The fade options that draw gradient: its colours, stops and blend.
FadeOptions fadeOptions(const SavedGradient &gradient);

/// Whether name may name a saved gradient: not empty, no control character, no line break,
/// not spaced at either end.
bool isValidName(QStringView name);

} // namespace SavedGradients
