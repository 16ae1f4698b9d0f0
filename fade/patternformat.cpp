#include "fade/patternformat.h"

std::optional<PatternSpec> patternSpecOf(const FadeOptions &options)
{
    switch (options.format) {
    case MarkupFormat::LegacyCodes:
        return PatternSpec{QStringLiteral("\u00A7%code%%c%"), CodePalette::Legacy};
    case MarkupFormat::LegacyAmpersandCodes:
        return PatternSpec{QStringLiteral("&%code%%c%"), CodePalette::Legacy};
    case MarkupFormat::Bedrock:
        return PatternSpec{QStringLiteral("\u00A7%code%%c%"), CodePalette::Bedrock};
    case MarkupFormat::Irc:
        // Always two digits, so that a digit of the text is never read as part of the code.
        return PatternSpec{QStringLiteral("\x03%nn%%c%"), CodePalette::Irc16};
    case MarkupFormat::Irc99:
        return PatternSpec{QStringLiteral("\x03%nn%%c%"), CodePalette::Irc99};
    case MarkupFormat::DiscordAnsi:
        return PatternSpec{QStringLiteral("\x1b[%n%m%c%"), CodePalette::Discord};
    case MarkupFormat::Template:
        return PatternSpec{options.templatePattern, options.templateColors};
    default:
        return std::nullopt;
    }
}
