#include "fade/markupreader.h"

#include "fade/markupforms.h"
#include "fade/namedcolors.h"

#include <QString>
#include <array>

namespace {

constexpr std::array<const char *, 8> formNames = {
    "auto", "plain", "minimessage", "legacy", "bbcode", "html", "json", "ansi",
};

bool startsWithName(std::string_view s, size_t i, std::string_view name)
{
    return namedcolors::sameName(s.substr(i, name.size()), name);
}

bool isValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        char32_t code;
        if (b >= 0xC2 && b <= 0xDF)
            n = 2, code = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            n = 3, code = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4)
            n = 4, code = b & 0x07;
        else
            return false;
        if (i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            code = code << 6 | (c & 0x3F);
        }
        if ((n == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (n == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += n;
    }
    return true;
}

bool looksLikeJson(std::string_view s)
{
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos)
        return false;
    if (s[i] == '{')
        return true;
    if (s[i] != '[')
        return false;
    i = s.find_first_not_of(" \t\r\n", i + 1);
    return i != std::string_view::npos &&
           (s[i] == '{' || s[i] == '"' || s[i] == '[' || s[i] == ']');
}

} // namespace

ReadForm readFormOf(MarkupFormat format)
{
    switch (format) {
    case MarkupFormat::Font:
    case MarkupFormat::Span:
        return ReadForm::Html;
    case MarkupFormat::Bbcode:
        return ReadForm::Bbcode;
    case MarkupFormat::Ansi:
    case MarkupFormat::Ansi256:
    case MarkupFormat::Ansi16:
        return ReadForm::Ansi;
    case MarkupFormat::MiniMessage:
    case MarkupFormat::MiniMessageGradient:
        return ReadForm::MiniMessage;
    case MarkupFormat::LegacyHex:
    case MarkupFormat::LegacySection:
    case MarkupFormat::LegacyAmpersand:
    case MarkupFormat::LegacyCodes:
    case MarkupFormat::LegacyAmpersandCodes:
    case MarkupFormat::Bedrock:
        return ReadForm::Legacy;
    case MarkupFormat::DiscordAnsi:
        return ReadForm::Ansi;
    case MarkupFormat::Json:
        return ReadForm::Json;
    case MarkupFormat::Irc:
    case MarkupFormat::Irc99:
    case MarkupFormat::Template:
        return ReadForm::Plain;
    }
    return ReadForm::Plain;
}

const char *readFormName(ReadForm form)
{
    return formNames[size_t(form)];
}

std::optional<ReadForm> readFormFromName(const std::string &name)
{
    for (size_t i = 0; i < formNames.size(); ++i) {
        if (name == formNames[i])
            return ReadForm(i);
    }
    if (const auto format = markupFormatFromName(QString::fromStdString(name)))
        return readFormOf(*format);
    return std::nullopt;
}

namespace markupreader {

ReadForm detectForm(std::string_view s)
{
    if (s.find('\x1b') != std::string_view::npos)
        return ReadForm::Ansi;
    if (looksLikeJson(s)) {
        StyledText probe;
        if (markupforms::readJson(s, probe))
            return ReadForm::Json;
    }
    // Each family's telling pieces, counted in one pass; the most found wins.
    int miniMessage = 0, legacy = 0, bbcode = 0, html = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
        case '<': {
            const size_t j = i + 1 + (i + 1 < s.size() && s[i + 1] == '/');
            if (startsWithName(s, j, "font") || startsWithName(s, j, "span"))
                html += 2;
            else if (startsWithName(s, j, "gradient") || startsWithName(s, j, "rainbow"))
                miniMessage += 8; // one tag for a whole line
            else if (startsWithName(s, j, "#") || startsWithName(s, j, "color") ||
                     startsWithName(s, j, "c:") || startsWithName(s, j, "bold>") ||
                     startsWithName(s, j, "italic>") || startsWithName(s, j, "underlined>") ||
                     startsWithName(s, j, "strikethrough>") ||
                     startsWithName(s, j, "obfuscated>") || startsWithName(s, j, "reset>"))
                miniMessage += 2;
            else if (const size_t end = s.find('>', j);
                     end != std::string_view::npos && end - j < 16 &&
                     namedcolors::gameColorNamed(s.substr(j, end - j)))
                ++miniMessage;
            break;
        }
        case '[':
            if (startsWithName(s, i + 1, "color=") || startsWithName(s, i + 1, "/color]") ||
                startsWithName(s, i + 1, "b]") || startsWithName(s, i + 1, "i]") ||
                startsWithName(s, i + 1, "u]") || startsWithName(s, i + 1, "s]"))
                bbcode += 2;
            break;
        case '&':
            if (i + 1 < s.size()) {
                const char c = s[i + 1];
                if (c == '#' && i + 7 < s.size() &&
                    s.substr(i + 2, 6).find(';') == std::string_view::npos &&
                    namedcolors::hexColor(s.substr(i + 1, 7)))
                    legacy += 2;
                else if (namedcolors::hexValue(c) >= 0 ||
                         ((c | 0x20) >= 'k' && (c | 0x20) <= 'o') || (c | 0x20) == 'r' ||
                         (c | 0x20) == 'x')
                    ++legacy;
                else if (startsWithName(s, i + 1, "lt;") || startsWithName(s, i + 1, "amp;") ||
                         startsWithName(s, i + 1, "quot;") || startsWithName(s, i + 1, "gt;"))
                    ++html;
            }
            break;
        case '\xC2':
            if (i + 1 < s.size() && s[i + 1] == '\xA7')
                legacy += 2;
            break;
        case '{':
            if (i + 8 < s.size() && s[i + 1] == '#' && s[i + 8] == '}')
                legacy += 2;
            break;
        default:
            break;
        }
    }
    const int best = std::max({miniMessage, legacy, bbcode, html});
    if (best == 0)
        return ReadForm::Plain;
    if (best == html)
        return ReadForm::Html;
    if (best == miniMessage)
        return ReadForm::MiniMessage;
    if (best == bbcode)
        return ReadForm::Bbcode;
    return ReadForm::Legacy;
}

MarkupReading read(std::string_view markup, ReadForm form)
{
    if (isValidUtf8(markup))
        return readValid(markup, form);
    const QByteArray bytes = QString::fromUtf8(markup.data(), qsizetype(markup.size())).toUtf8();
    MarkupReading reading =
        readValid(std::string_view(bytes.constData(), size_t(bytes.size())), form);
    if (reading.notes.size() < MarkupReading::maxNotes)
        reading.notes.push_back({0, "bytes that are not UTF-8 stand as U+FFFD"});
    else
        ++reading.notesLeftOut;
    return reading;
}

MarkupReading readValid(std::string_view markup, ReadForm form)
{
    StyledText text;
    text.reserveFor(markup.size());
    if (form == ReadForm::Auto)
        form = detectForm(markup);
    switch (form) {
    case ReadForm::Auto:
    case ReadForm::Plain:
        text.append(markup, {}, 0);
        break;
    case ReadForm::MiniMessage:
        markupforms::readMiniMessage(markup, text);
        break;
    case ReadForm::Legacy:
        markupforms::readLegacy(markup, text);
        break;
    case ReadForm::Bbcode:
        markupforms::readBbcode(markup, text);
        break;
    case ReadForm::Html:
        markupforms::readHtml(markup, text);
        break;
    case ReadForm::Json:
        if (!markupforms::readJson(markup, text)) {
            text.note(0, "no JSON text components: read as plain text");
            text.append(markup, {}, 0);
        }
        break;
    case ReadForm::Ansi:
        markupforms::readAnsi(markup, text);
        break;
    }
    return text.finish(form);
}

} // namespace markupreader
