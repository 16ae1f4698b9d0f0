#pragma once

#include "blend.h"
#include "colorvalue.h"
#include "markupformat.h"

#include <QString>
#include <vector>

/// Everything that shapes a fade besides its text.
struct FadeOptions
{
    ColorValue startColor = rgbColor(0xFF, 0x00, 0x00);
    ColorValue endColor = rgbColor(0x00, 0x00, 0x00);
    /// Colour stops, spaced evenly between start and end. The Steps blend has none and ignores
    /// them.
    std::vector<ColorValue> via;
    Blend blend = Blend::Steps;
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

    /// Whether these options give the classic output: font, steps, one tag per character.
    bool isClassic() const
    {
        return format == MarkupFormat::Font && blend == Blend::Steps && !merge && !plainSpace;
    }
};
