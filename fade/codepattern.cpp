#include "fade/codepattern.h"

#include "fade/characters.h"

#include <QCoreApplication>
#include <QLatin1StringView>
#include <array>
#include <cstring>

namespace {

struct PlaceholderName
{
    const char *name;
    int piece; // CodePattern::Piece, or -1 for the character
    bool palette;
};

// Characters that a text before or after the character could join with into one: a letter, a
// regional indicator, a pictograph, a Hangul syllable.
constexpr const char *probes[] = {"a", "\U0001F1E6", "\U0001F44D", "\uAC00"};

// Whether literal text placed before (or after) a character would join with it.
bool joinsCharacter(const std::string &text, bool before)
{
    if (text.empty())
        return false;
    const qsizetype alone = characters::count(text);
    for (const char *probe : probes) {
        const std::string joined = before ? text + probe : probe + text;
        if (characters::count(joined) != alone + 1)
            return true;
    }
    return false;
}

constexpr std::array<char, 16> lowerDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
constexpr std::array<char, 16> upperDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

char *putDecimal(char *p, unsigned value)
{
    if (value >= 100)
        *p++ = char('0' + value / 100);
    if (value >= 10)
        *p++ = char('0' + value / 10 % 10);
    *p++ = char('0' + value % 10);
    return p;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CodePattern", text);
}

} // namespace

std::optional<CodePattern> CodePattern::parse(QStringView pattern, CodePalette palette,
                                              QString *error)
{
    static constexpr PlaceholderName names[] = {
        {"c", -1, false},
        {"hex", int(Piece::HexLower), false},
        {"HEX", int(Piece::HexUpper), false},
        {"r", int(Piece::Red), false},
        {"g", int(Piece::Green), false},
        {"b", int(Piece::Blue), false},
        {"sx", int(Piece::SectionLong), false},
        {"ax", int(Piece::AmpersandLong), false},
        {"n", int(Piece::Number), true},
        {"nn", int(Piece::TwoDigits), true},
        {"code", int(Piece::Code), true},
    };
    const auto refuse = [error](const QString &why) -> std::optional<CodePattern> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!pattern.isValidUtf16())
        return refuse(tr("The pattern holds a lone surrogate, which is no character."));

    CodePattern result;
    std::vector<Part> *parts = &result.m_open;
    bool character = false;
    std::string literal;
    const auto endLiteral = [&] {
        if (!literal.empty())
            parts->push_back({Piece::Literal, std::move(literal)});
        literal.clear();
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const qsizetype percent = pattern.indexOf(u'%', i);
        if (percent < 0) {
            literal += pattern.mid(i).toUtf8().toStdString();
            break;
        }
        literal += pattern.mid(i, percent - i).toUtf8().toStdString();
        const qsizetype end = pattern.indexOf(u'%', percent + 1);
        if (end < 0) {
            return refuse(tr("The % at position %1 opens a placeholder that is never closed "
                             "(write %% for a percent sign).")
                              .arg(percent + 1));
        }
        const QStringView name = pattern.mid(percent + 1, end - percent - 1);
        i = end + 1;
        if (name.isEmpty()) {
            literal += '%';
            continue;
        }
        const PlaceholderName *found = nullptr;
        for (const PlaceholderName &candidate : names) {
            if (name == QLatin1StringView(candidate.name))
                found = &candidate;
        }
        if (!found) {
            return refuse(tr("Unknown placeholder %1 in the pattern; the placeholders are "
                             "%c%, %hex%, %HEX%, %r%, %g%, %b%, %sx%, %ax%, and with a palette "
                             "%n%, %nn% and %code%.")
                              .arg(QStringLiteral("%%1%").arg(name)));
        }
        if (found->palette && palette == CodePalette::All) {
            return refuse(tr("%1 stands for a palette's colour; choose the colours allowed (a "
                             "palette) for it.")
                              .arg(QStringLiteral("%%1%").arg(name)));
        }
        if (found->piece < 0) {
            if (character)
                return refuse(tr("The pattern holds %c% twice; each character is written once."));
            character = true;
            endLiteral();
            parts = &result.m_close;
            continue;
        }
        endLiteral();
        parts->push_back({Piece(found->piece), {}});
    }
    if (!character) {
        return refuse(tr("The pattern has no %c%, so every character would be lost; put %c% "
                         "where the character goes."));
    }
    endLiteral();
    // The text around the character, and the pattern's own ends, which stand next to the
    // characters before and after.
    const auto literalAt = [](const std::vector<Part> &parts, bool front) -> std::string {
        if (parts.empty())
            return {};
        const Part &part = front ? parts.front() : parts.back();
        return part.piece == Piece::Literal ? part.text : std::string();
    };
    if (joinsCharacter(literalAt(result.m_open, false), true))
        return refuse(tr("The text right before %c% would join the character into another one."));
    if (joinsCharacter(literalAt(result.m_close, true), false))
        return refuse(tr("The text right after %c% would join the character into another one."));
    if (joinsCharacter(literalAt(result.m_open, true), false))
        return refuse(tr("The start of the pattern would join the character before it."));
    if (joinsCharacter(literalAt(result.m_close, false), true))
        return refuse(tr("The end of the pattern would join the character after it."));
    for (const PaletteColor &color : codePaletteDescriptor(palette).colors)
        result.m_codes[color.number] = color.code;
    return result;
}

CodePattern CodePattern::plain()
{
    return *parse(u"%c%", CodePalette::All);
}

void CodePattern::append(const std::vector<Part> &parts, std::string &to, RgbColor c,
                         std::uint8_t number) const
{
    for (const Part &part : parts) {
        if (part.piece == Piece::Literal) {
            to += part.text;
            continue;
        }
        // The longest piece is a long hex form: 7 markers of up to two bytes and 7 letters.
        char piece[32];
        char *p = piece;
        const std::uint8_t channels[3] = {c.red(), c.green(), c.blue()};
        switch (part.piece) {
        case Piece::Literal:
            break;
        case Piece::HexLower:
        case Piece::HexUpper: {
            const auto &digits = part.piece == Piece::HexLower ? lowerDigits : upperDigits;
            for (const std::uint8_t channel : channels) {
                *p++ = digits[channel >> 4];
                *p++ = digits[channel & 0xF];
            }
            break;
        }
        case Piece::Red:
        case Piece::Green:
        case Piece::Blue:
            p = putDecimal(p, channels[int(part.piece) - int(Piece::Red)]);
            break;
        case Piece::SectionLong:
        case Piece::AmpersandLong: {
            const bool section = part.piece == Piece::SectionLong;
            const auto marker = [&p, section](char code) {
                if (section) {
                    *p++ = '\xC2';
                    *p++ = '\xA7';
                } else {
                    *p++ = '&';
                }
                *p++ = code;
            };
            marker('x');
            for (const std::uint8_t channel : channels) {
                marker(lowerDigits[channel >> 4]);
                marker(lowerDigits[channel & 0xF]);
            }
            break;
        }
        case Piece::Number:
            p = putDecimal(p, number);
            break;
        case Piece::TwoDigits:
            *p++ = char('0' + number / 10 % 10);
            *p++ = char('0' + number % 10);
            break;
        case Piece::Code:
            *p++ = m_codes[number];
            break;
        }
        to.append(piece, p);
    }
}
