#include "mainwin/pastedmarkup.h"

#include "fade/formatregistry.h"
#include "fade/refit.h"
#include "mainwin/windowchoices.h"

#include <algorithm>
#include <cctype>

namespace {

bool containsNoCase(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

MarkupFormat writtenFormatOf(ReadForm form, std::string_view markup)
{
    switch (form) {
    case ReadForm::MiniMessage:
        return containsNoCase(markup, "<gradient") ? MarkupFormat::MiniMessageGradient
                                                   : MarkupFormat::MiniMessage;
    case ReadForm::Legacy:
        if (containsNoCase(markup, "\xC2\xA7x"))
            return MarkupFormat::LegacySection;
        if (containsNoCase(markup, "&x&"))
            return MarkupFormat::LegacyAmpersand;
        return MarkupFormat::LegacyHex;
    case ReadForm::Html:
        return containsNoCase(markup, "<span") ? MarkupFormat::Span : MarkupFormat::Font;
    case ReadForm::Bbcode:
        return MarkupFormat::Bbcode;
    case ReadForm::Json:
        return MarkupFormat::Json;
    case ReadForm::Ansi:
        if (markup.find("38;2;") != std::string_view::npos)
            return MarkupFormat::Ansi;
        if (markup.find("38;5;") != std::string_view::npos)
            return MarkupFormat::Ansi256;
        return MarkupFormat::Ansi16;
    case ReadForm::Auto:
    case ReadForm::Plain:
        break;
    }
    return MarkupFormat::Font;
}

} // namespace

namespace pastedmarkup {

std::optional<MarkupFormat> formatOf(ReadForm form, std::string_view markup)
{
    if (form == ReadForm::Auto || form == ReadForm::Plain)
        return std::nullopt;
    const MarkupFormat format = writtenFormatOf(form, markup);
    if (!formatDescriptor(format).inWindow)
        return std::nullopt;
    return format;
}

WindowControls withFit(WindowControls controls, const FadeFit &fit,
                       std::optional<MarkupFormat> format,
                       const std::vector<Decorations> &decorations)
{
    FadeOptions options;
    fit.applyTo(options);
    controls.startColor = options.startColor;
    controls.endColor = options.endColor;
    controls.stops = options.via;
    const auto blends = windowBlends();
    const bool offered = std::any_of(blends.begin(), blends.end(), [&](const auto *blend) {
        return blend->blend == options.blend;
    });
    controls.blend = QString::fromLatin1(blendName(offered ? options.blend : Blend::Linear));
    controls.gradient = QString::fromLatin1(WindowModel::customGradient);
    if (format)
        controls.format = QString::fromLatin1(formatDescriptor(*format).name);
    // The decorations come with the text read, in place of the input's.
    controls.decorations = 0;
    controls.characterDecorations.clear();
    if (std::any_of(decorations.begin(), decorations.end(), [](Decorations d) { return d != 0; }))
        controls.characterDecorations = decorations;
    return controls;
}

bool hasColors(const MarkupReading &reading)
{
    return std::any_of(reading.colors.begin(), reading.colors.end(),
                       [](const auto &color) { return color.has_value(); });
}

} // namespace pastedmarkup
