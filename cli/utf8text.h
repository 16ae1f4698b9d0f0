#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

/// Decodes bytes that must be UTF-8, keeping a leading byte-order mark as a character.
/// Invalid UTF-8 (stray or truncated sequences, overlong forms, surrogates) gives no text.
std::optional<QString> decodeUtf8(QByteArrayView bytes);

/// The lines of UTF-8 input: split at LF, one CR before the LF dropped, a byte-order mark at the
/// start dropped, no empty line after a final LF. firstBadLine (1-based) tells where invalid
/// UTF-8 was found.
struct InputLines
{
    std::optional<QStringList> lines;
    qsizetype firstBadLine = 0;
};
InputLines splitUtf8Lines(QByteArrayView input);
