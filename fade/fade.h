#pragma once

#include "fade/characterbounds.h"
#include "fade/fadeoptions.h"
#include "fade/linefitter.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <QStringView>
#include <vector>

/// What one fade produced.
struct Fade
{
    /// The text the fade was made of: the input, with a space appended to a one-character text.
    QString text;
    /// The markup: for the classic options one line of HTML, a FONT COLOR tag per character,
    /// optionally inside FACE and SIZE tags.
    QString markup;
    /// The preview colour of each character of Text.
    std::vector<RgbColor> charColors;
    /// Where each character of Text lies, exactly as the markup has them: one per tag and colour.
    CharacterBounds charBounds;
};

/// Fades Text from StartColor towards EndColor in equal integer steps, one tag per character:
/// the classic markup, which is FadeWriter's font format over the steps blend.
///
/// Characters are cut as the characters namespace cuts them: what a reader sees as one ("e" with
/// a combining accent, an emoji sequence, a flag) stays whole in one tag; CR and LF are always
/// characters of their own. A text of exactly one character gets a space appended. Nothing in the
/// text, the face name or the size text is escaped.
///
/// An empty Text gives an empty fade: empty Text, empty Markup (no FACE or SIZE tag) and no
/// colours. Callers are expected to refuse empty text before calling.
Fade makeFade(const QString &text, RgbColor startColor, RgbColor endColor, bool incName,
              const QString &faceName, bool incSize, const QString &sizeText, bool includeQuote);

/// The fade of Text in any format and blend, whole, with the colours and bounds of its characters
/// for a preview: the markup is what FadeWriter writes for Text, and there is exactly one colour
/// and one bound per character it wrote.
Fade makeFade(const QString &text, const FadeOptions &options);

/// The same fade fitted into maxLength of markup counted in unit, as LineFitter fits it (no limit
/// when maxLength is 0), fit telling how. A fade that does not fit even in one colour is written
/// whole, its fit saying how long the shortest would be.
Fade makeFade(const QString &text, const FadeOptions &options, qsizetype maxLength,
              LineFitter::Fit *fit, LengthUnit unit = LengthUnit::CodePoints);

/// How a text of several lines is faded.
enum class LinesFade
{
    OneFade,      ///< one fade across all lines, as fadewright-cli --continuous
    EachOnItsOwn, ///< every line its own fade, as fadewright-cli without it
};

/// The fade of a Text of lines separated by "\n", the code of each line as fadewright-cli
/// writes it (fitted to maxLength code points a line when it is above 0, a line that does not
/// fit written whole), the lines' code joined by the format's lineBreak(). The fade's text is
/// Text with any space appended to a line; each line break is a character of its own there,
/// in the colour of the character before it, so that the preview can show it. fit tells of the
/// line that fits worst.
Fade makeLinesFade(const QString &text, const FadeOptions &options, LinesFade lines,
                   qsizetype maxLength, LineFitter::Fit *fit);

/// How many characters a fade counts in Text, before any space is appended.
qsizetype characterCount(const QString &text);
