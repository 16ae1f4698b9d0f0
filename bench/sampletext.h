#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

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

/// characters (as a reader counts them) of mostly non-Latin text, in a fixed random order: CJK,
/// kana, Hangul, Devanagari with conjuncts and vowel signs, emoji with skin tones, families,
/// flags, letters with combining marks, a few ASCII letters and spaces.
inline QString nonLatinSampleText(qsizetype characters)
{
    static const QStringList pieces = {QStringLiteral("世"),
                                       QStringLiteral("界"),
                                       QStringLiteral("漢"),
                                       QStringLiteral("字"),
                                       QStringLiteral("の"),
                                       QStringLiteral("か"),
                                       QStringLiteral("한"),
                                       QStringLiteral("글"),
                                       QStringLiteral("न"),
                                       QStringLiteral("म"),
                                       QStringLiteral("स्ते"),
                                       QStringLiteral("क्षि"),
                                       QStringLiteral("👍🏽"),
                                       QStringLiteral("👋🏿"),
                                       QStringLiteral("👨‍👩‍👧"),
                                       QStringLiteral("🇺🇸"),
                                       QStringLiteral("🇩🇪"),
                                       QStringLiteral("😀"),
                                       QStringLiteral("e\u0301"),
                                       QStringLiteral("o\u0308"),
                                       QStringLiteral("a"),
                                       QStringLiteral(" "),
                                       QStringLiteral("。")};
    QString text;
    std::uint32_t state = 1;
    for (qsizetype k = 0; k < characters; ++k) {
        state = state * 1664525u + 1013904223u; // the same order on every run
        text += pieces[qsizetype((state >> 8) % std::uint32_t(pieces.size()))];
    }
    return text;
}
