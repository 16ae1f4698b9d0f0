#pragma once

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

    /// Appends what opens a run of colour c, number being its palette number.
    void appendOpen(std::string &to, RgbColor c, std::uint8_t number) const
    {
        append(m_open, to, c, number);
    }
    /// Appends what closes a run of colour c.
    void appendClose(std::string &to, RgbColor c, std::uint8_t number) const
    {
        append(m_close, to, c, number);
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
    void append(const std::vector<Part> &parts, std::string &to, RgbColor c,
                std::uint8_t number) const;

    std::vector<Part> m_open;
    std::vector<Part> m_close;
    std::array<char, 256> m_codes{}; // each palette number's letter
};
