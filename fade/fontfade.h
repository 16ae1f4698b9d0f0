#pragma once

#include "tcolor.h"

#include <QString>
#include <vector>

/// What one fade produced.
struct TFontFade
{
    /// The text the fade was made of: the input, with a space appended to a one-character text.
    QString Text;
    /// One line of HTML: a FONT COLOR tag per character, optionally inside FACE and SIZE tags.
    QString Markup;
    /// The preview colour of each character of Text (palette-relative, high byte 0x02).
    std::vector<TColor> CharColors;
};

/// Fades Text from StartColor towards EndColor in equal integer steps, one tag per
/// user-perceived character (grapheme cluster). Only the low three bytes of the colours count.
/// Text must not be empty. Nothing in the text, the face name or the size text is escaped.
TFontFade GenerateFontFade(const QString &Text, TColor StartColor, TColor EndColor, bool IncName,
                           const QString &FaceName, bool IncSize, const QString &SizeText,
                           bool IncludeQuote);
