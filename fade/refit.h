#pragma once

#include "fade/blend.h"
#include "fade/fadeoptions.h"
#include "fade/readcolor.h"
#include "fade/rgbcolor.h"

#include <optional>
#include <vector>

/// A fade found again from the colours of its characters: the blend and the fewest stops that
/// give them, within a small difference.
struct FadeFit
{
    Blend blend = Blend::Linear;
    HueWay hue = HueWay::Shorter;
    RgbColor startColor = RgbColor::fromRgb(0);
    RgbColor endColor = RgbColor::fromRgb(0);
    /// The stops between; without positions where they are evenly spaced.
    std::vector<ColorStop> via;
    /// The largest OKLab distance between a colour given and the fade's: 0 when it is exact.
    double worstDifference = 0;

    /// The options' colours, stops and blend set to this fit.
    void applyTo(FadeOptions &options) const;
};

/// The fade that gives colors (one per character; none for a character without a colour, which
/// still counts as a position) with the fewest stops, each colour within tolerance (an OKLab
/// distance; 0.02 is about what the eye can just tell). A fade this tool wrote is found exactly,
/// unless it was matched to a terminal palette. Among fits with as few stops, the closest wins,
/// then evenly spaced stops. None when no character has a colour.
std::optional<FadeFit> refitColors(const std::vector<ReadColor> &colors, double tolerance = 0.02);
