#pragma once

#include "fade/blend.h"
#include "fade/markupformat.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <optional>
#include <vector>

/// A colour stop on the way from the start colour to the end colour.
struct ColorStop
{
    ColorStop(RgbColor c = {}, std::optional<double> at = std::nullopt)
        : color(c)
        , position(at)
    {}

    RgbColor color;
    /// How far along the fade it stands, 0 to 1; none to be spaced evenly between its neighbours.
    std::optional<double> position;
};

/// Everything that shapes a fade besides its text.
struct FadeOptions
{
    RgbColor startColor = RgbColor(0xFF, 0x00, 0x00);
    RgbColor endColor = RgbColor(0x00, 0x00, 0x00);
    /// Colour stops between start and end, placed as resolveStopPositions places them.
    std::vector<ColorStop> via;
    Blend blend = Blend::Steps;
    /// Which way round the hue goes, for the OKLCh blend.
    HueWay hue = HueWay::Shorter;
    /// MiniMessage's phase, -1 to 1 (see ColorRamp and clampedPhase): for the MiniMessage
    /// blend, and written into the compact gradient's tag. The other blends ignore it.
    double phase = 0;
    MarkupFormat format = MarkupFormat::Font;
    /// Face and size wrapper, for the formats that have one (see formatHasWrapper). For span a
    /// size that cssFontSize does not read is left out, as is an empty face; for bbcode the
    /// brackets of either are left out.
    bool incName = false;
    QString faceName;
    bool incSize = false;
    QString sizeText;
    /// Quotation marks around FONT colours; the font format only.
    bool includeQuote = true;
    /// Consecutive characters of the same colour share one tag; a character that could start
    /// markup in the format ends its tag all the same, so that merged text is as harmless as
    /// unmerged.
    bool merge = false;
    /// White-space characters get no colour of their own; they still count as positions.
    bool plainSpace = false;
    /// Bold, italic, ...: each one the format has (see formatHasDecoration).
    Decorations decorations = 0;
    /// Decorations of single characters besides those, one per character as the fade counts
    /// them (the appended space included); a character past its end carries decorations
    /// alone. What the format lacks is left out.
    std::vector<Decorations> characterDecorations;
    /// The terminal formats let every escape sequence of the text through, not only SGR.
    bool passEscapes = false;

    /// Whether these options give the classic output: font, steps, one tag per character.
    bool isClassic() const
    {
        return format == MarkupFormat::Font && blend == Blend::Steps && !merge && !plainSpace &&
               decorations == 0 && characterDecorations.empty();
    }
};
