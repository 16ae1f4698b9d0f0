#include "fade/readaswords.h"

#include "fade/formatregistry.h"

#include <algorithm>

namespace readaswords {

namespace {

constexpr std::string_view closing = "</span></span>";

} // namespace

bool applies(MarkupFormat format)
{
    return formatDescriptor(format).html;
}

std::string prefix(std::string_view utf8)
{
    std::string out = "<span role=\"img\" aria-label=\"";
    out.reserve(out.size() + utf8.size() + 32);
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    out += "\"><span aria-hidden=\"true\">";
    return out;
}

std::string_view suffix()
{
    return closing;
}

qsizetype addedLength(std::string_view utf8)
{
    const std::string before = prefix(utf8);
    // Code points: every byte but the continuation bytes starts one.
    const auto points = std::count_if(before.begin(), before.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return qsizetype(points) + qsizetype(closing.size());
}

QString wrapped(const QString &markup, const QString &text)
{
    return QString::fromStdString(prefix(text.toStdString())) + markup +
           QLatin1StringView(closing.data(), qsizetype(closing.size()));
}

} // namespace readaswords

namespace readaswords {

Fade makeFade(const QString &text, const FadeOptions &options, qsizetype maxLength,
              LineFitter::Fit *fit)
{
    if (!applies(options.format) || text.isEmpty())
        return ::makeFade(text, options, maxLength, fit);
    const qsizetype added = addedLength(text.toStdString());
    Fade fade = ::makeFade(text, options,
                           maxLength > 0 ? std::max<qsizetype>(1, maxLength - added) : 0, fit);
    fade.markup = wrapped(fade.markup, text);
    if (fit) {
        fit->length += added;
        fit->neededLength += fit->neededLength > 0 ? added : 0;
    }
    return fade;
}

} // namespace readaswords
