#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

/// How a stored integer may be written.
enum class StoredIntegerSyntax
{
    Plain,         ///< decimal, or "$" and hexadecimal digits
    AllowZeroXHex, ///< as Plain, and "0x"/"0X" followed by hexadecimal digits
};

/// Reads a stored signed 32-bit integer: optional leading blanks, an optional sign, then decimal
/// digits or "$" and up to eight hexadecimal digits. Empty text, anything else around the
/// number, or a decimal outside the 32-bit range gives nothing.
std::optional<qint32> parseStoredInteger(QStringView text,
                                         StoredIntegerSyntax syntax = StoredIntegerSyntax::Plain);

/// Splits a stored list such as "10, 20,300 400" into its words at runs of blanks and commas;
/// separators at either end are ignored.
QStringList splitStoredWords(QStringView text);

/// Removes the characters 0x00 to 0x20 from both ends.
QString trimStored(QStringView text);
