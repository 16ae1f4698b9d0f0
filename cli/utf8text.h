#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

/// Decodes bytes that must be UTF-8, keeping a leading byte-order mark as a character.
/// Invalid UTF-8 (stray or truncated sequences, overlong forms, surrogates) gives no text.
std::optional<QString> decodeUtf8(QByteArrayView bytes);
