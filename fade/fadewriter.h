#pragma once

#include "fade/blend.h"
#include "fade/chunkwriter.h"
#include "fade/fadeoptions.h"
#include "fade/terminalpalette.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What FadeWriter tells of the characters of a line it wrote, for a preview.
struct WrittenCharacters
{
    /// Each character's colour, plain RGB.
    std::vector<RgbColor> colors;
    /// Where each character ends in the line, in bytes; an appended space ends one byte past it.
    std::vector<size_t> ends;
    /// The escape sequences that a terminal format kept whole, as begin and end in bytes; they
    /// lie between characters and are none of them.
    std::vector<std::pair<size_t, size_t>> sequences;
};

/// The ramp a fade with these options takes its characters' colours from (before a terminal
/// palette matches them): the one function for the code, the preview and the gradient strip.
ColorRamp fadeRamp(const FadeOptions &options);

class CharacterDecorator;

/// The fade generator for every format and blend: turns lines of UTF-8 text into markup written
/// straight to a ChunkWriter, so the markup of a line never has to exist whole.
///
/// Decorations of single characters (FadeOptions::characterDecorations) are counted by the
/// character's position in the fade: from 0 in each line written whole, from first in a part.
///
/// Characters are cut as the characters namespace cuts them. A text of one character gets a
/// space appended. In the terminal formats, escape sequences in the text (see escapesequences)
/// go out whole and count as no character, and the fade's colour is given again after each. Set it
/// up once and use it for many lines: what the options allow is worked out beforehand, and the
/// colours of a short line are kept for the next line of the same length. So one writer is for one
/// thread at a time.
class FadeWriter
{
public:
    explicit FadeWriter(const FadeOptions &options);
    ~FadeWriter();
    FadeWriter(const FadeWriter &) = delete;
    FadeWriter &operator=(const FadeWriter &) = delete;

    const FadeOptions &options() const { return m_options; }

    /// Writes the fade of one line of valid UTF-8 text, without a line break. An empty text
    /// writes nothing (json: an empty array). With written, the line's characters are appended
    /// to it.
    void writeLine(std::string_view utf8, ChunkWriter &out,
                   WrittenCharacters *written = nullptr) const;
    /// Writes one line as part of a single fade over count characters, its first character at
    /// position first of it: lines written so, one after another, fade as one. No space is
    /// appended. Returns the line's characters.
    qsizetype writeLinePart(std::string_view utf8, qsizetype count, qsizetype first,
                            ChunkWriter &out, WrittenCharacters *written = nullptr) const;
    /// Writes one line with the colours given, one per character as writeLine or
    /// writeLinePart colours them (a space is appended when there is a colour for it), merged
    /// whatever the options say.
    void writeLineInColors(std::string_view utf8, const std::vector<RgbColor> &colors,
                           ChunkWriter &out, WrittenCharacters *written = nullptr) const;
    /// Characters in a row that share one colour: those before end, after the run before.
    struct ColorRun
    {
        qsizetype end;
        RgbColor color;
    };
    /// As writeLineInColors, with the colours given run by run (the last run ending at the
    /// line's characters), so that a long line needs no colour per character.
    void writeLineInRuns(std::string_view utf8, const std::vector<ColorRun> &runs, ChunkWriter &out,
                         WrittenCharacters *written = nullptr) const;
    /// Hands the colours writeLine gives the characters of a line (with part, those that
    /// writeLinePart gives them, as count and first), an appended space included, to
    /// take(colors, n) a block at a time, without writing the line.
    void lineColors(std::string_view utf8, std::optional<std::pair<qsizetype, qsizetype>> part,
                    const std::function<void(const RgbColor *, qsizetype)> &take) const;
    /// How many characters the fade counts in a line of valid UTF-8 text, before any space is
    /// appended.
    qsizetype characterCount(std::string_view utf8) const;

private:
    struct Part
    {
        qsizetype count; // characters of the whole fade
        qsizetype first; // where the line starts in it
    };
    qsizetype write(std::string_view utf8, const Part *part, const std::vector<RgbColor> *colors,
                    bool merge, ChunkWriter &out, WrittenCharacters *written,
                    const std::vector<ColorRun> *runs = nullptr) const;
    void addDecorations();
    // A colour as the format writes it: the palette's nearest where it has one.
    RgbColor matched(RgbColor c) const;
    // The fade's colours, matched to the terminal palette where the format has one.
    void fadeColors(qsizetype count, qsizetype first, qsizetype n, RgbColor *out) const;

    FadeOptions m_options;
    ColorRamp m_ramp;
    std::unique_ptr<TerminalPalette> m_palette;
    std::string m_prefix;
    std::string m_suffix;
    std::string m_codeExtra; // decorations written with every colour code
    // The decorations of single characters, when the options give them.
    std::unique_ptr<CharacterDecorator> m_decorator;
    mutable std::vector<RgbColor> m_lastColors;
    mutable qsizetype m_lastCount = 0;
    mutable std::vector<RgbColor> m_givenColors;
    mutable std::vector<std::uint8_t> m_lengths; // the characters of the line being written
};
