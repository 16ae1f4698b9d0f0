#pragma once

#include "settings/storedcolor.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// The text forms of the stored types (StoredType), as every version of the program writes and
/// reads them. Readers take text already trimmed (trimStored()).
namespace StoredFormats {

/// A signed decimal.
QString integerText(qint32 value);
/// A stored integer (parseStoredInteger()); text that is no number reads as 0.
qint32 readInteger(QStringView text);

/// "True" or "False".
QString booleanText(bool value);
/// "True" or "False" without regard to case; any other text is nothing.
std::optional<bool> readBoolean(QStringView text);

/// The stored value as a signed decimal: a system colour (above 0x7FFFFFFF) is negative.
QString colorText(StoredColor color);
/// A stored integer taken whole as the colour's value; text that is no number is black.
StoredColor readColor(QStringView text);

/// The number of colours in a colour list.
inline constexpr int colorListSize = 16;
/// colorListSize entries "$" and 8 upper-case hex digits, separated by commas (159 characters).
QString colorListText(const QList<StoredColor> &colors);
/// Reads text written by colorListText() into colors, which it makes colorListSize long. Every
/// entry is taken as long as the first one and read as a stored integer; an entry that is not a
/// number, or lies past the end of the text, is white. Text without a comma changes nothing.
void readColorList(QStringView text, QList<StoredColor> &colors);

} // namespace StoredFormats
