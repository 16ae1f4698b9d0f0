#pragma once

#include <QString>

/// characters of plain English text, the pangram repeated.
inline QString asciiSampleText(qsizetype characters)
{
    static const QString pattern = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString text;
    text.reserve(characters);
    while (text.size() < characters)
        text += pattern.left(characters - text.size());
    return text;
}

/// At most characters UTF-16 units of text in several scripts, with emoji, flags and marks.
inline QString mixedSampleText(qsizetype characters)
{
    static const QString scripts = QStringLiteral("Grüße, 世界! नमस्ते ไทย Ωж ");
    static const QString emoji =
        QStringLiteral("👍🏽 🇺🇸🇩🇪 👨\u200D👩\u200D👧 e\u0301 ");
    static const QString pattern = scripts + emoji;
    QString text;
    text.reserve(characters);
    while (text.size() < characters)
        text += pattern.left(characters - text.size());
    return text;
}
