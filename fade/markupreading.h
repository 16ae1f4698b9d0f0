#pragma once

#include "fade/markupformat.h"
#include "fade/readcolor.h"
#include "fade/rgbcolor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The families of coloured markup the reader knows; each reads every form of its family.
enum class ReadForm
{
    Auto,        ///< find the family from the markup itself
    Plain,       ///< no markup: the text as it is, uncoloured
    MiniMessage, ///< <#rrggbb>, <color:..>, named colours, <gradient>, <rainbow>, decorations
    Legacy,      ///< &#RRGGBB, &x&r&r.., §x§r§r.., the 16 colour and decoration codes, {#RRGGBB}
    Bbcode,      ///< [color=..], [b], [i], [u], [s], [font], [size]
    Html,        ///< FONT and span with their colours, b/i/u/s, character references
    Json,        ///< text components with nested extra, named colours and decorations
    Ansi,        ///< SGR colours (24-bit, 256, 16) and decorations; other sequences dropped
};

/// The family a written format belongs to.
ReadForm readFormOf(MarkupFormat format);
/// The command-line name of a family ("auto", "plain", "minimessage", ...).
const char *readFormName(ReadForm form);
/// The family a command-line name stands for: its own name or that of any format of it.
std::optional<ReadForm> readFormFromName(const std::string &name);

/// Something in the markup that could not be read as markup: it stands in the text as it was.
struct ReadNote
{
    size_t offset; ///< where in the markup, in bytes
    std::string message;
};

static_assert((Bold | Italic | Underline | Strikethrough | Obfuscated) <= 0xFF,
              "the reader keeps a character's decorations in a byte");

/// What the reader found in a line of markup.
struct MarkupReading
{
    ReadForm form = ReadForm::Plain; ///< the family read (the one found, for Auto)
    std::string text;                ///< the text, UTF-8, without the markup
    /// Where each character ends in text, in bytes; characters as the fade counts them.
    std::vector<size_t> ends;
    /// Each character's colour; none where the markup gave it none.
    std::vector<ReadColor> colors;
    /// Each character's decorations, a byte each: a long line holds one for every character.
    std::vector<std::uint8_t> decorations;
    /// What could not be read, in the order found; at most maxNotes, the rest only counted.
    std::vector<ReadNote> notes;
    size_t notesLeftOut = 0;

    static constexpr size_t maxNotes = 100;

    qsizetype characterCount() const { return qsizetype(ends.size()); }
    /// Character k's text.
    std::string_view character(qsizetype k) const
    {
        const size_t begin = k == 0 ? 0 : ends[size_t(k) - 1];
        return std::string_view(text).substr(begin, ends[size_t(k)] - begin);
    }
};
