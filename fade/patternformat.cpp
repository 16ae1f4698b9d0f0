#include "fade/patternformat.h"

std::optional<PatternChoice> patternChoiceOf(const FadeOptions &options)
{
    switch (options.format) {
    case MarkupFormat::LegacyCodes:
        return PatternChoice{QStringLiteral("\u00A7%code%%c%"), CodePalette::Legacy};
    case MarkupFormat::LegacyAmpersandCodes:
        return PatternChoice{QStringLiteral("&%code%%c%"), CodePalette::Legacy};
    case MarkupFormat::Bedrock:
        return PatternChoice{QStringLiteral("\u00A7%code%%c%"), CodePalette::Bedrock};
    case MarkupFormat::Irc:
        // Always two digits, so that a digit of the text is never read as part of the code.
        return PatternChoice{QStringLiteral("\x03%nn%%c%"), CodePalette::Irc16};
    case MarkupFormat::Irc99:
        return PatternChoice{QStringLiteral("\x03%nn%%c%"), CodePalette::Irc99};
    case MarkupFormat::DiscordAnsi:
        return PatternChoice{QStringLiteral("\x1b[%n%m%c%"), CodePalette::Discord};
    case MarkupFormat::Template:
        return PatternChoice{options.templatePattern, options.templateColors};
    default:
        return std::nullopt;
    }
}
