#include "fade/formatregistry.h"

#include <QLatin1StringView>
#include <QtGlobal>
#include <iterator>

namespace {

// Face and size go only into the formats with a wrapper; the others say where they would go.
constexpr const char *noWrapperNameHint =
    QT_TRANSLATE_NOOP("MainWindow", "Include fontname when generating HTML-code or BBCode.");
constexpr const char *noWrapperSizeHint =
    QT_TRANSLATE_NOOP("MainWindow", "Include fontsize when generating HTML-code or BBCode.");

constexpr CodeTexts htmlTexts{
    QT_TRANSLATE_NOOP("MainWindow", "&HTML code"),
    QT_TRANSLATE_NOOP("MainWindow", "HTML copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The HTML-code to paste in your documents."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy HTML-code to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate HTML-code & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the HTML-code when changing affected controls."),
    QT_TRANSLATE_NOOP("MainWindow", "Include fontname when generating HTML-code."),
    QT_TRANSLATE_NOOP("MainWindow", "Include fontsize when generating HTML-code."),
};
constexpr CodeTexts bbcodeTexts{
    QT_TRANSLATE_NOOP("MainWindow", "BBCo&de"),
    QT_TRANSLATE_NOOP("MainWindow", "BBCode copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The BBCode to paste in your forum posts."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy BBCode to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate BBCode & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the BBCode when changing affected controls."),
    QT_TRANSLATE_NOOP("MainWindow", "Include fontname when generating BBCode."),
    QT_TRANSLATE_NOOP("MainWindow", "Include fontsize when generating BBCode."),
};
constexpr CodeTexts miniMessageTexts{
    QT_TRANSLATE_NOOP("MainWindow", "MiniMess&age"),
    QT_TRANSLATE_NOOP("MainWindow", "MiniMessage copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The MiniMessage tags to paste in game chat."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy MiniMessage to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate MiniMessage & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the MiniMessage when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts legacyHexTexts{
    QT_TRANSLATE_NOOP("MainWindow", "Legacy &hex codes"),
    QT_TRANSLATE_NOOP("MainWindow", "Legacy hex codes copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The legacy hex codes to paste in game chat or a plugin."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy legacy hex codes to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate legacy hex codes & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the legacy hex codes when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts jsonTexts{
    QT_TRANSLATE_NOOP("MainWindow", "&JSON"),
    QT_TRANSLATE_NOOP("MainWindow", "JSON copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The JSON to paste in game chat or another program."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy JSON to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate JSON & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the JSON when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts legacySectionTexts{
    QT_TRANSLATE_NOOP("MainWindow", "Legacy sec&tion codes"),
    QT_TRANSLATE_NOOP("MainWindow", "Legacy section codes copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The legacy section-sign codes to paste in a game client."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy legacy section codes to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate legacy section codes & update preview."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Update the legacy section codes when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts legacyAmpersandTexts{
    QT_TRANSLATE_NOOP("MainWindow", "Legacy &ampersand codes"),
    QT_TRANSLATE_NOOP("MainWindow", "Legacy ampersand codes copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow",
                      "The legacy ampersand codes to paste in game chat or a plugin."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy legacy ampersand codes to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate legacy ampersand codes & update preview."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Update the legacy ampersand codes when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts miniMessageGradientTexts{
    QT_TRANSLATE_NOOP("MainWindow", "MiniMessage gra&dient"),
    QT_TRANSLATE_NOOP("MainWindow", "MiniMessage gradient copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The MiniMessage gradient tag to paste in game chat."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy MiniMessage gradient to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate MiniMessage gradient & update preview."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Update the MiniMessage gradient when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};
constexpr CodeTexts codeTexts{
    QT_TRANSLATE_NOOP("MainWindow", "Co&de"),
    QT_TRANSLATE_NOOP("MainWindow", "Code copied to Clipboard!"),
    QT_TRANSLATE_NOOP("MainWindow", "The code to paste where the text goes."),
    QT_TRANSLATE_NOOP("MainWindow", "Copy the code to Clipboard."),
    QT_TRANSLATE_NOOP("MainWindow", "Generate the code & update preview."),
    QT_TRANSLATE_NOOP("MainWindow", "Update the code when changing affected controls."),
    noWrapperNameHint,
    noWrapperSizeHint,
};

constexpr Decorations allDecorations = Bold | Italic | Underline | Strikethrough | Obfuscated;
// HTML, BBCode and the terminal formats have no obfuscated text.
constexpr Decorations noObfuscated = Bold | Italic | Underline | Strikethrough;

// In the order of the enum; the window lists those it offers in this order too.
constexpr FormatDescriptor formats[] = {
    {MarkupFormat::Font, "font", QT_TRANSLATE_NOOP("MainWindow", "HTML FONT"), &htmlTexts,
     "<FONT COLOR=\"#RRGGBB\">c</FONT>; FONT FACE and SIZE tags", true, false, true,
     FaceWrapper::FontTags, true, noObfuscated, DecorationForm::HtmlTags, true, false, true,
     TextEscaping::None},
    {MarkupFormat::Span, "span", QT_TRANSLATE_NOOP("MainWindow", "HTML span"), &htmlTexts,
     "<span style=\"color:#rrggbb\">c</span>; face and size in one outer span, escapes & < > \"",
     true, false, true, FaceWrapper::CssSpan, false, noObfuscated, DecorationForm::HtmlTags, true,
     false, true, TextEscaping::Html},
    {MarkupFormat::Bbcode, "bbcode", QT_TRANSLATE_NOOP("MainWindow", "BBCode"), &bbcodeTexts,
     "[color=#RRGGBB]c[/color]; [font=NAME] and [size=TEXT], which cannot hold [ or ]", true, false,
     false, FaceWrapper::Bbcode, false, noObfuscated, DecorationForm::BbcodeTags, true, false, true,
     TextEscaping::None},
    {MarkupFormat::Ansi, "ansi", nullptr, nullptr,
     "ESC[38;2;R;G;Bm before c, ESC[0m ends the line; escape sequences in the text are kept "
     "whole (no characters) and the colour is given again after each; other control characters "
     "but TAB show as symbols",
     false, true, false, FaceWrapper::None, false, noObfuscated, DecorationForm::SgrParameters,
     true, false, true, TextEscaping::Terminal},
    {MarkupFormat::MiniMessage, "minimessage", QT_TRANSLATE_NOOP("MainWindow", "MiniMessage"),
     &miniMessageTexts, "<#rrggbb>c; writes \\< and \\\\ for < and \\", true, false, false,
     FaceWrapper::None, false, allDecorations, DecorationForm::MiniMessageTags, true, false, true,
     TextEscaping::MiniMessage},
    {MarkupFormat::LegacyHex, "legacy-hex", QT_TRANSLATE_NOOP("MainWindow", "Legacy hex"),
     &legacyHexTexts, "&#RRGGBBc", true, false, false, FaceWrapper::None, false, allDecorations,
     DecorationForm::AmpersandCodes, true, false, true, TextEscaping::None},
    {MarkupFormat::Json, "json", QT_TRANSLATE_NOOP("MainWindow", "JSON"), &jsonTexts,
     "[{\"text\":\"c\",\"color\":\"#rrggbb\"},...], one array per line", true, false, false,
     FaceWrapper::None, false, allDecorations, DecorationForm::JsonFields, true, false, true,
     TextEscaping::Json},
    {MarkupFormat::LegacySection, "legacy-section",
     QT_TRANSLATE_NOOP("MainWindow", "Legacy section"), &legacySectionTexts,
     "\u00A7x\u00A7r\u00A7r\u00A7g\u00A7g\u00A7b\u00A7bc, the long hex form game clients read",
     true, false, false, FaceWrapper::None, false, allDecorations, DecorationForm::SectionCodes,
     true, false, true, TextEscaping::None},
    {MarkupFormat::LegacyAmpersand, "legacy-ampersand",
     QT_TRANSLATE_NOOP("MainWindow", "Legacy ampersand"), &legacyAmpersandTexts,
     "&x&r&r&g&g&b&bc, the same form for servers that read & codes", true, false, false,
     FaceWrapper::None, false, allDecorations, DecorationForm::AmpersandCodes, true, false, true,
     TextEscaping::None},
    {MarkupFormat::Ansi256, "ansi256", nullptr, nullptr,
     "ESC[38;5;Nm before c: the nearest (in OKLab) of xterm's colours 16-255; otherwise as ansi",
     false, true, false, FaceWrapper::None, false, noObfuscated, DecorationForm::SgrParameters,
     true, false, true, TextEscaping::Terminal},
    {MarkupFormat::Ansi16, "ansi16", nullptr, nullptr,
     "ESC[3Nm or ESC[9Nm before c: the nearest of the 16 standard colours; otherwise as ansi",
     false, true, false, FaceWrapper::None, false, noObfuscated, DecorationForm::SgrParameters,
     true, false, true, TextEscaping::Terminal},
    {MarkupFormat::MiniMessageGradient, "minimessage-gradient",
     QT_TRANSLATE_NOOP("MainWindow", "MiniMessage gradient"), &miniMessageGradientTexts,
     "<gradient:#start:#stop...:#end[:phase]>text</gradient>: MiniMessage's own tag, the colours "
     "left to the server (the minimessage blend); --merge and --plain-space have no say",
     true, false, false, FaceWrapper::None, false, allDecorations, DecorationForm::MiniMessageTags,
     false, true, false, TextEscaping::MiniMessage},
    // Written by a pattern (see patternformat): a code from a palette, or the user's own.
    {MarkupFormat::LegacyCodes, "legacy-codes", QT_TRANSLATE_NOOP("MainWindow", "Legacy colors"),
     &codeTexts,
     "\u00A7c before c, c the code of the nearest (in OKLab) of the 16 legacy colours (0-9, a-f)",
     true, false, false, FaceWrapper::None, false, 0, DecorationForm::SectionCodes, true, false,
     true, TextEscaping::None},
    {MarkupFormat::LegacyAmpersandCodes, "legacy-ampersand-codes",
     QT_TRANSLATE_NOOP("MainWindow", "Legacy & colors"), &codeTexts,
     "&c before c: as legacy-codes, for servers and plugins that read & codes", true, false, false,
     FaceWrapper::None, false, 0, DecorationForm::AmpersandCodes, true, false, true,
     TextEscaping::None},
    {MarkupFormat::Bedrock, "bedrock", QT_TRANSLATE_NOOP("MainWindow", "Bedrock colors"),
     &codeTexts,
     "\u00A7c before c: the nearest of Bedrock's 16 legacy and 12 material colours (g-j, m, n, "
     "p, q, s-v)",
     true, false, false, FaceWrapper::None, false, 0, DecorationForm::SectionCodes, true, false,
     true, TextEscaping::None},
    {MarkupFormat::Irc, "irc", QT_TRANSLATE_NOOP("MainWindow", "IRC colors"), &codeTexts,
     "\x03NN before c, NN the two digits of the nearest of mIRC's 16 colours; a comma ends a "
     "merged run",
     true, false, false, FaceWrapper::None, false, 0, DecorationForm::AmpersandCodes, true, false,
     true, TextEscaping::None},
    {MarkupFormat::Irc99, "irc99", QT_TRANSLATE_NOOP("MainWindow", "IRC, 99 colors"), &codeTexts,
     "\x03NN before c: as irc, the nearest of mIRC's 99 colours (00-98)", true, false, false,
     FaceWrapper::None, false, 0, DecorationForm::AmpersandCodes, true, false, true,
     TextEscaping::None},
    {MarkupFormat::DiscordAnsi, "discord-ansi", QT_TRANSLATE_NOOP("MainWindow", "Discord ANSI"),
     &codeTexts,
     "ESC[3Nm before c: the nearest of the 8 colours a Discord ansi code block shows; each ` is "
     "followed by a zero-width space, so that the text cannot end the block",
     true, false, false, FaceWrapper::None, false, 0, DecorationForm::SgrParameters, true, false,
     true, TextEscaping::None},
    {MarkupFormat::Template, "template", QT_TRANSLATE_NOOP("MainWindow", "Custom…"), &codeTexts,
     "the --template pattern for each character, with the colours --template-colors "
     "allows",
     true, false, false, FaceWrapper::None, false, 0, DecorationForm::AmpersandCodes, true, false,
     true, TextEscaping::None},
};

constexpr BlendDescriptor blends[] = {
    {Blend::Steps, QT_TRANSLATE_NOOP("MainWindow", "Steps"),
     "the classic fade: equal integer steps, truncated toward zero, within each stretch between "
     "stops; may stop short of the next colour",
     true},
    {Blend::Linear, QT_TRANSLATE_NOOP("MainWindow", "Linear"),
     "each channel rounded on the straight line; the last character has exactly the end colour",
     true},
    {Blend::Oklab, QT_TRANSLATE_NOOP("MainWindow", "OKLab"),
     "even to the eye: through the OKLab colour space, exact ends", true},
    {Blend::Oklch, QT_TRANSLATE_NOOP("MainWindow", "OKLCh"),
     "through OKLCh's lightness, chroma and hue, the hue the way --hue says: colours stay vivid "
     "where oklab greys; exact ends",
     true},
    {Blend::Hsv, QT_TRANSLATE_NOOP("MainWindow", "HSV"),
     "through hue, saturation and value, the hue the short way round; exact ends", true},
    {Blend::MiniMessage, nullptr,
     "as MiniMessage's <gradient> tag colours each character: linear, in single precision, "
     "rounded half up; exact ends unless --phase moves them",
     false},
};

// Each table is indexed by its enum.
constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < std::size(formats); ++i) {
        if (formats[i].format != MarkupFormat(i))
            return false;
    }
    for (size_t i = 0; i < std::size(blends); ++i) {
        if (blends[i].blend != Blend(i))
            return false;
    }
    return std::size(formats) == size_t(MarkupFormat::Template) + 1 &&
           std::size(blends) == size_t(Blend::MiniMessage) + 1;
}
static_assert(inEnumOrder());

} // namespace

std::span<const FormatDescriptor> formatDescriptors()
{
    return formats;
}

const FormatDescriptor &formatDescriptor(MarkupFormat format)
{
    return formats[size_t(format)];
}

const FormatDescriptor *formatDescriptorByName(QStringView name)
{
    for (const FormatDescriptor &descriptor : formats) {
        if (name == QLatin1StringView(descriptor.name))
            return &descriptor;
    }
    return nullptr;
}

std::span<const BlendDescriptor> blendDescriptors()
{
    return blends;
}
