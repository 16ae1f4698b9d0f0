#pragma once

#include "fade/chunkwriter.h"
#include "fade/codepalette.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A pattern for one character and its colour, as a place of its own wants it: "{#%hex%}%c%",
/// "[c/%hex%:%c%]". What stands before %c% opens a run of one colour, what stands after closes
/// it; merged characters share one run.
///
/// Placeholders: %hex% and %HEX% (rrggbb, RRGGBB), %r% %g% %b% (decimal channels), %sx% and
/// %ax% (the long §x§r§r§g§g§b§b and &x&r&r&g&g&b&b forms), %c% (the character, as it is), and
/// for a palette %n% (its number), %nn% (two digits) and %code% (its letter); %% is a percent sign.
class CodePattern
{
public:
    /// The pattern, or why it is refused: no %c% or two, an unknown or unclosed placeholder, a
    /// palette placeholder without a palette, a lone surrogate, or text that would join the
    /// character into another one (a combining mark right after %c%, a joiner right before it).
    static std::optional<CodePattern> parse(QStringView pattern, CodePalette palette,
                                            QString *error = nullptr);
    /// The pattern that writes each character as it is, in no colour.
    static CodePattern plain();

    /// Writes what opens a run of colour c, number being its palette number.
    void putOpen(ChunkWriter &out, RgbColor c, std::uint8_t number) const
    {
        put(m_open, out, c, number);
    }
    /// Writes what closes a run of colour c.
    void putClose(ChunkWriter &out, RgbColor c, std::uint8_t number) const
    {
        put(m_close, out, c, number);
    }
    bool closes() const { return !m_close.empty(); }

private:
    enum class Piece : std::uint8_t
    {
        Literal,
        HexLower,
        HexUpper,
        Red,
        Green,
        Blue,
        SectionLong,
        AmpersandLong,
        Number,
        TwoDigits,
        Code,
    };
    struct Part
    {
        Piece piece;
        std::string text; // a literal's bytes
    };
    void put(const std::vector<Part> &parts, ChunkWriter &out, RgbColor c,
             std::uint8_t number) const;

    std::vector<Part> m_open;
    std::vector<Part> m_close;
    std::array<char, 256> m_codes{}; // each palette number's letter
};
