#pragma once

#include <QString>
#include <QStringView>
#include <optional>

/// Where the faded text is going, and so how each character's colour is written.
enum class MarkupFormat
{
    Font,            ///< <FONT COLOR="#RRGGBB">c</FONT>, the classic output
    Span,            ///< <span style="color:#rrggbb">c</span>, HTML with CSS
    Bbcode,          ///< [color=#RRGGBB]c[/color], forum posts
    Ansi,            ///< ESC[38;2;R;G;Bm c, 24-bit terminal colours
    MiniMessage,     ///< <#rrggbb>c, game-chat tags
    LegacyHex,       ///< &#RRGGBBc, the hex code most game-server plugins read
    Json,            ///< [{"text":"c","color":"#rrggbb"},...], text components
    LegacySection,   ///< §x§r§r§g§g§b§bc, the hex form game clients read
    LegacyAmpersand, ///< &x&r&r&g&g&b&bc, the same with the ampersand servers translate
    Ansi256,         ///< ESC[38;5;Nm c, the nearest of xterm's colours 16-255
    Ansi16,          ///< ESC[3Nm or ESC[9Nm c, the nearest of the 16 standard colours
    /// <gradient:#a:#b...>text</gradient>, MiniMessage's own tag: the server colours the text
    MiniMessageGradient,
    LegacyCodes,          ///< §c before c: the nearest of the 16 legacy colours
    LegacyAmpersandCodes, ///< &c before c: the same for servers that read & codes
    Bedrock,              ///< §c before c: the nearest of Bedrock's legacy and material colours
    Irc,                  ///< \x03NN before c: the nearest of mIRC's 16 colours
    Irc99,                ///< \x03NN before c: the nearest of mIRC's 99 colours
    DiscordAnsi,          ///< ESC[3Nm before c: the nearest of Discord's 8 colours
    Template,             ///< a pattern of the user's own (see CodePattern)
};

/// A decoration of the text besides its colour; Decorations holds any of them.
enum Decoration : unsigned
{
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Strikethrough = 8,
    Obfuscated = 16, ///< game chat's ever-changing characters
};
using Decorations = unsigned;

/// Whether a format can write a decoration: HTML, BBCode and the terminal formats have no
/// obfuscated text; every format has the others.
bool formatHasDecoration(MarkupFormat format, Decoration decoration);
/// The command-line name of a decoration ("bold", ..., "obfuscated").
const char *decorationName(Decoration decoration);

/// The format a command-line name stands for ("font", "span", ...), or none.
std::optional<MarkupFormat> markupFormatFromName(QStringView name);
/// The command-line name of a format.
const char *markupFormatName(MarkupFormat format);
/// All command-line names, comma-separated, in the order of the enum.
QString markupFormatNames();

/// Whether the format is a terminal's escape codes (ansi, ansi256, ansi16) rather than markup.
bool isTerminalFormat(MarkupFormat format);

/// Whether the format wraps the markup in a face and a size (font, span, bbcode).
bool formatHasWrapper(MarkupFormat format);

/// The CSS font-size for a size text: 1 to 7 as browsers map FONT SIZE (x-small to xxx-large),
/// a CSS length such as 14px, 1.2em or 120% as given. Anything else is no size.
std::optional<QString> cssFontSize(QStringView sizeText);
