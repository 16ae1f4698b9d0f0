#include "fade/destinations.h"

#include "fade/patternformat.h"

#include <QLatin1StringView>
#include <QtGlobal>
#include <string_view>

namespace {

// The sources in the README's destination table; each rule is written once, here.
constexpr DestinationDescriptor destinations[] = {
    {"chat", QT_TRANSLATE_NOOP("MainWindow", "Game chat"),
     "MiniMessage tags; the chat box takes 256 UTF-16 units, tags included",
     MarkupFormat::MiniMessage, LengthUnit::Utf16Units, 256, 1, "", "", true,
     "https://cyberpost.co/what-is-the-maximum-chat-length-in-minecraft/"},
    {"nickname", QT_TRANSLATE_NOOP("MainWindow", "Nickname"),
     "/nick with &#RRGGBB codes; the plugin counts each as the 14 characters of its \u00A7x form, "
     "16 at most (the prefix is not counted)",
     MarkupFormat::LegacyHex, LengthUnit::ExpandedHex, 16, 1, "/nick ", "", false,
     "https://github.com/EssentialsX/Essentials/pull/6484"},
    {"sign", QT_TRANSLATE_NOOP("MainWindow", "Sign"),
     "&c codes of the 16 legacy colours; 4 lines of 15 characters, codes included",
     MarkupFormat::LegacyAmpersandCodes, LengthUnit::CodePoints, 15, 4, "", "", true,
     "https://minecraft.fandom.com/wiki/Sign?oldid=256174"},
    {"motd", QT_TRANSLATE_NOOP("MainWindow", "Server MOTD"),
     "\u00A7c codes of the 16 legacy colours; 2 lines of 59 visible characters",
     MarkupFormat::LegacyCodes, LengthUnit::Visible, 59, 2, "", "", true,
     "https://alacraft.day/en/motd"},
    {"bedrock", QT_TRANSLATE_NOOP("MainWindow", "Bedrock"),
     "\u00A7c codes of the 16 legacy and 12 material colours; no documented limit",
     MarkupFormat::Bedrock, LengthUnit::CodePoints, 0, 0, "", "", true,
     "https://minecraftcodelist.com/color-codes"},
    {"discord", QT_TRANSLATE_NOOP("MainWindow", "Discord"),
     "an ```ansi code block with its 8 colours; a message takes 2000 code points, the block "
     "included",
     MarkupFormat::DiscordAnsi, LengthUnit::CodePoints, 2000, 0, "```ansi\n", "\n```", true,
     "https://lilybird.didas.dev/guides/coloring"},
    {"irc", QT_TRANSLATE_NOOP("MainWindow", "IRC"),
     "mIRC colour codes \\x03NN of its 16 colours; 350 bytes, what a 512-byte line leaves after "
     "CR LF, the sender's prefix and PRIVMSG #channel :",
     MarkupFormat::Irc, LengthUnit::Bytes, 350, 1, "", "", true,
     "https://modern.ircdocs.horse/formatting"},
    {"irc99", QT_TRANSLATE_NOOP("MainWindow", "IRC, 99 colors"),
     "as irc, with the 99 colours newer clients show", MarkupFormat::Irc99, LengthUnit::Bytes, 350,
     1, "", "", true, "https://modern.ircdocs.horse/formatting"},
    {"forum", QT_TRANSLATE_NOOP("MainWindow", "Forum"),
     "BBCode [color=#RRGGBB]; each board sets its own limit", MarkupFormat::Bbcode,
     LengthUnit::CodePoints, 0, 0, "", "", true,
     "https://wiki.simplemachines.org/w/index.php?direction=next&oldid=3164&title=Color"},
    {"mail", QT_TRANSLATE_NOOP("MainWindow", "HTML mail"),
     "HTML spans; Gmail clips a message over 102 KB of HTML", MarkupFormat::Span, LengthUnit::Bytes,
     102000, 0, "", "", true,
     "https://www.spamresource.com/2022/01/what-is-gmail-clipping-and-what-to-do.html"},
};

} // namespace

std::span<const DestinationDescriptor> destinationDescriptors()
{
    return destinations;
}

const DestinationDescriptor *destinationByName(QStringView name)
{
    for (const DestinationDescriptor &destination : destinations) {
        if (name == QLatin1StringView(destination.name))
            return &destination;
    }
    return nullptr;
}

CodePalette formatColors(const FadeOptions &options)
{
    const std::optional<PatternChoice> choice = patternChoiceOf(options);
    return choice ? choice->palette : CodePalette::All;
}

void applyDestination(const DestinationDescriptor &destination, FadeOptions &options)
{
    options.format = destination.format;
    options.linePrefix = QString::fromUtf8(destination.linePrefix);
    options.lineSuffix = QString::fromUtf8(destination.lineSuffix);
}

qsizetype fittingLimit(const DestinationDescriptor &destination, qsizetype maxLength)
{
    if (maxLength <= 0 || destination.wrapperCounted)
        return maxLength;
    return maxLength + qsizetype(lengthIn(destination.unit, destination.linePrefix) +
                                 lengthIn(destination.unit, destination.lineSuffix));
}
