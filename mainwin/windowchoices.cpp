#include "mainwin/windowchoices.h"

#include <QtGlobal>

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

constexpr FormatChoice formatTable[] = {
    {MarkupFormat::Font, QT_TRANSLATE_NOOP("MainWindow", "HTML FONT"), htmlTexts},
    {MarkupFormat::Span, QT_TRANSLATE_NOOP("MainWindow", "HTML span"), htmlTexts},
    {MarkupFormat::Bbcode, QT_TRANSLATE_NOOP("MainWindow", "BBCode"), bbcodeTexts},
    {MarkupFormat::MiniMessage, QT_TRANSLATE_NOOP("MainWindow", "MiniMessage"), miniMessageTexts},
    {MarkupFormat::LegacyHex, QT_TRANSLATE_NOOP("MainWindow", "Legacy hex"), legacyHexTexts},
    {MarkupFormat::Json, QT_TRANSLATE_NOOP("MainWindow", "JSON"), jsonTexts},
    {MarkupFormat::LegacySection, QT_TRANSLATE_NOOP("MainWindow", "Legacy section"),
     legacySectionTexts},
    {MarkupFormat::LegacyAmpersand, QT_TRANSLATE_NOOP("MainWindow", "Legacy ampersand"),
     legacyAmpersandTexts},
    {MarkupFormat::MiniMessageGradient, QT_TRANSLATE_NOOP("MainWindow", "MiniMessage gradient"),
     miniMessageGradientTexts},
};

constexpr BlendChoice blendTable[] = {
    {Blend::Steps, QT_TRANSLATE_NOOP("MainWindow", "Steps")},
    {Blend::Linear, QT_TRANSLATE_NOOP("MainWindow", "Linear")},
    {Blend::Oklab, QT_TRANSLATE_NOOP("MainWindow", "OKLab")},
    {Blend::Oklch, QT_TRANSLATE_NOOP("MainWindow", "OKLCh")},
    {Blend::Hsv, QT_TRANSLATE_NOOP("MainWindow", "HSV")},
};

} // namespace

std::span<const FormatChoice> formatChoices()
{
    return formatTable;
}

const FormatChoice &choiceOf(MarkupFormat format)
{
    for (const FormatChoice &choice : formatTable) {
        if (choice.format == format)
            return choice;
    }
    return formatTable[0];
}

std::span<const BlendChoice> blendChoices()
{
    return blendTable;
}
