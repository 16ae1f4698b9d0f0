// Feeds the markup reader anything. Whatever it is given, the reading must hold together: valid
// UTF-8 text without an escape that could act on a terminal, one colour and one set of
// decorations per character, characters cut as the fade cuts them, at most the notes it keeps.
//
// MiniMessage is read again after a flag, which must change nothing after it.
//
// The first byte chooses the family (or auto). With its top bit set the rest is text instead:
// it is written in a format that escapes all its text, and reading that must give back the text
// and every character's colour.
#include "fade/characters.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/markupreader.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_markupreader: %s\n", what);
        std::abort();
    }
}

bool isValidUtf8(std::string_view s)
{
    const QString decoded = QString::fromUtf8(s.data(), qsizetype(s.size()));
    const QByteArray again = decoded.toUtf8();
    return std::string_view(again.constData(), size_t(again.size())) == s;
}

void checkReading(const MarkupReading &r)
{
    check(isValidUtf8(r.text), "text is not valid UTF-8");
    check(r.text.find('\x1b') == std::string::npos, "an escape reached the text");
    check(r.colors.size() == r.ends.size() && r.decorations.size() == r.ends.size(),
          "one colour and decorations per character");
    check(r.ends.empty() ? r.text.empty() : r.ends.back() == r.text.size(), "ends cover the text");
    // As the fade cuts them, but for a last space of its own, as the writer gives a lone
    // character.
    const qsizetype count = characters::count(r.text);
    check(qsizetype(r.ends.size()) == count ||
              (qsizetype(r.ends.size()) == count + 1 && r.text.back() == ' '),
          "characters cut as the fade does");
    check(r.notes.size() <= MarkupReading::maxNotes, "notes kept within their limit");
}

// Text without controls, which the terminal and the reader show as pictures.
bool hasControls(std::string_view s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7F ||
            (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0))
            return true;
    }
    return false;
}

void roundTrip(std::uint8_t choice, std::string_view text)
{
    if (text.empty() || !isValidUtf8(text) || hasControls(text))
        return;
    constexpr MarkupFormat formats[] = {MarkupFormat::Span, MarkupFormat::Json,
                                        MarkupFormat::MiniMessage,
                                        MarkupFormat::MiniMessageGradient};
    FadeOptions options;
    options.format = formats[choice & 3];
    options.blend = Blend((choice >> 2) % 6);
    options.merge = choice & 0x20;
    options.startColor = RgbColor(0x12, 0xF0, 0x80);
    options.endColor = RgbColor(0xE0, 0x08, 0x77);
    options.decorations = (choice & 0x40) ? unsigned(Decoration::Bold | Decoration::Italic) : 0;
    std::string markup;
    WrittenCharacters wrote;
    {
        StringWriter out(markup);
        FadeWriter(options).writeLine(text, out, &wrote);
    }
    const MarkupReading r = markupreader::read(markup, readFormOf(options.format));
    checkReading(r);
    check(r.notes.empty(), "the writer's markup read without a note");
    check(r.text.substr(0, text.size()) == text, "the text read back");
    check(r.ends == wrote.ends, "the characters read back");
    for (size_t k = 0; k < r.colors.size(); ++k) {
        check(r.colors[k] && *r.colors[k] == wrote.colors[k], "each colour read back");
        check(r.decorations[k] == options.decorations, "the decorations read back");
    }
}

// A character that needs the segmentation rules, read first, changes nothing after it: the
// characters of text without any are cut a code point at a time as they are read, those of other
// text once it is whole, and both must agree. Only where the text starts with a character that
// cannot join the flag before it.
void cutEitherWay(std::string_view markup)
{
    const MarkupReading alone = markupreader::read(markup, ReadForm::MiniMessage);
    if (alone.ends.empty() || static_cast<unsigned char>(alone.text[0]) >= 0xCC)
        return;
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    const MarkupReading flagged =
        markupreader::read(flag + "<reset>" + std::string(markup), ReadForm::MiniMessage);
    check(flagged.ends.size() == alone.ends.size() + 1 && flagged.character(0) == flag,
          "a flag before the text is one character more");
    for (size_t k = 0; k < alone.ends.size(); ++k) {
        check(flagged.character(qsizetype(k) + 1) == alone.character(qsizetype(k)),
              "the same characters after a flag");
        check(flagged.colors[k + 1] == alone.colors[k] &&
                  flagged.decorations[k + 1] == alone.decorations[k],
              "the same colours and decorations after a flag");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 0x80) {
        roundTrip(data[0], rest);
        return 0;
    }
    const auto form = ReadForm(data[0] % 8);
    checkReading(markupreader::read(rest, form));
    if (form == ReadForm::MiniMessage)
        cutEitherWay(rest);
    return 0;
}
