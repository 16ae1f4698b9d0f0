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
