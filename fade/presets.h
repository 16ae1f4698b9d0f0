#pragma once

#include "fade/rgbcolor.h"

#include <QStringView>
#include <span>

/// A named gradient: its colours from the start, through any stops, to the end.
struct Preset
{
    const char *name;
    const char *description;
    std::span<const RgbColor> colors;
};

/// Every named gradient, in the order they are listed.
std::span<const Preset> presets();
/// The gradient a name stands for, in any case ("Ocean", "OCEAN"), or none.
const Preset *presetByName(QStringView name);
