#pragma once

#include <QLatin1StringView>
#include <span>

/// Every value the main window keeps from one run to the next, besides its placement
/// (StoredPlacement). The order is the order they are read at start: a value read later may
/// depend on one read before it (the font colorizes before the size comes back).
enum class StoredValue
{
    SeveralLines, ///< before the text, whose line breaks it keeps
    InputText,
    StartColor,
    EndColor,
    BackColor,
    FontName,
    FontSize,
    IncludeFontName,
    IncludeFontSize,
    AutoColorize,
    QuoteColors,
    Format,
    Blend,
    MergeEqualColors,
    PlainSpaces,
    FadeStops,
    SavedGradients,
    Gradient,
    FitToLength,
    LengthLimit,
    CustomColors,
    Destination,
    TemplatePattern,
    ReadAsWords,
    Decorations,
    LinesAsOneFade,
    GameChatLook,
};

/// How a stored value is written as text and read back (settings/storedformats.h).
enum class StoredType
{
    Text,      ///< trimmed text; any text is good
    Integer,   ///< a signed 32-bit decimal; text that is no number reads as 0
    Boolean,   ///< "True" or "False" (read without regard to case); other text changes nothing
    Color,     ///< a StoredColor as a signed decimal; text that is no number reads as black
    ColorList, ///< 16 StoredColors as "$" and 8 hex digits, comma-separated; see readColorList()
};

/// One row of the table of stored values.
struct StoredValueRow
{
    StoredValue value;
    /// The value's name in the settings, spelt as the first version of the program spelt it
    /// ("<control>_<property>"), so that files written by any version are read alike.
    QLatin1StringView name;
    StoredType type;
    /// The value's text as a new window shows it, before anything is stored.
    QLatin1StringView defaultText;
};

/// The table, in the order of StoredValue.
std::span<const StoredValueRow> storedValueRows();
/// The row of value.
const StoredValueRow &storedValueRow(StoredValue value);
