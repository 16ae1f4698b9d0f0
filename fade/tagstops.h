#pragma once

#include "fade/fadeoptions.h"

#include <QtGlobal>
#include <string_view>

/// How the server's own gradient tag carries a perceptual fade: the server colours the text
/// linearly in sRGB between evenly spread colours, so a fade in OKLab, OKLCh or HSV is written
/// as that tag with extra colours taken from the perceptual fade, the fewest for which the
/// server's colours stay within a target of it.
///
/// Differences are OKLab ΔE × 100: the distance between OKLab coordinates, a hundred times, so
/// that 1 is about one step a viewer can just tell apart, as on CIELAB's scale.
namespace tagstops {

/// The target when none is given.
inline constexpr double defaultDeltaE = 2.0;

/// Whether the server's gradient tag in format carries blend through extra colours.
bool carries(MarkupFormat format, Blend blend);
/// Whether the format's tag carries any blend so.
bool carriesAny(MarkupFormat format);
/// Whether options ask for it.
inline bool wanted(const FadeOptions &options)
{
    return carries(options.format, options.blend);
}

/// The colours a tag was given for one line, and how near the server comes to the fade.
struct Fit
{
    /// The options to write the line with: the server's blend through every colour of the tag.
    FadeOptions options;
    /// Colours written besides the user's start, stops and end.
    qsizetype addedStops = 0;
    /// The largest difference of a character's colour from the perceptual fade.
    double largestDifference = 0;
    /// Whether it is within the target; when not, the length limit allowed no more colours.
    bool withinTarget = true;
};

/// The fewest colours for a fade over count characters (at least two) whose server colours lie
/// within deltaE of the perceptual fade of options, at most maxColors in all (none when 0);
/// when the most allowed do not reach the target, the nearest of them.
Fit fitColors(const FadeOptions &options, qsizetype count, double deltaE, qsizetype maxColors);

/// The same for one line of valid UTF-8 text, its markup at most maxLength code points long
/// (no limit when 0): each extra colour costs the tag eight.
Fit fitLine(const FadeOptions &options, std::string_view utf8, double deltaE, qsizetype maxLength);

} // namespace tagstops
