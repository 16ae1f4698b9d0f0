#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTest>

// Cases of text segmentation from Unicode's own test files (Debian's unicode-data), read at test
// time: each case is a text already cut into the characters a reader sees.
namespace unicodecases {

struct Case
{
    QByteArray name;
    QStringList characters;
    QString text() const { return characters.join(QString()); }
};

inline QString unicodeDataFile(const char *path)
{
    return QStringLiteral("/usr/share/unicode/") + QLatin1StringView(path);
}

/// UTF-8 decoded whole: QString::fromUtf8 would drop a byte-order mark at the start.
inline QString decodeUtf8(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

inline QString fromCodePoint(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

/// Characters written as their code points: "0061 × 0301 ÷ 0062", as the test files have them.
inline QString codePoints(const QStringList &characters)
{
    QStringList written;
    for (const QString &character : characters) {
        QStringList points;
        for (const char32_t c : character.toUcs4())
            points += QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
        written += points.join(QStringLiteral(" × "));
    }
    return written.join(QStringLiteral(" ÷ "));
}

/// Every line of GraphemeBreakTest.txt. Where the file keeps CR and LF together, they stand
/// apart here, as the fade has always counted them; every other rule is the file's.
inline QList<Case> graphemeBreakCases()
{
    QList<Case> cases;
    QFile file(unicodeDataFile("auxiliary/GraphemeBreakTest.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTest::qFail("GraphemeBreakTest.txt cannot be read: install unicode-data", __FILE__,
                     __LINE__);
        return cases;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        ++lineNumber;
        const QString rule = line.section(u'#', 0, 0).trimmed();
        if (rule.isEmpty())
            continue;
        Case c;
        c.name = "line " + QByteArray::number(lineNumber) + ": " + rule.toUtf8();
        QString character;
        char32_t previous = 0;
        for (const QString &token : rule.split(u' ', Qt::SkipEmptyParts)) {
            if (token == u"÷" || token == u"×") {
                if (token == u"÷" && !character.isEmpty()) {
                    c.characters += character;
                    character.clear();
                }
                continue;
            }
            const char32_t code = token.toUInt(nullptr, 16);
            if (previous == U'\r' && code == U'\n' && !character.isEmpty()) {
                c.characters += character;
                character.clear();
            }
            character += fromCodePoint(code);
            previous = code;
        }
        if (!character.isEmpty())
            c.characters += character;
        cases += c;
    }
    return cases;
}

/// Every fully-qualified sequence of emoji-test.txt, once after each of letters.
inline QList<Case> emojiAfterLetterCases(const QStringList &letters)
{
    QList<Case> cases;
    QFile file(unicodeDataFile("emoji/emoji-test.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTest::qFail("emoji-test.txt cannot be read: install unicode-data", __FILE__, __LINE__);
        return cases;
    }
    QStringList emoji;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (line.section(u'#', 0, 0).section(u';', 1).trimmed() != u"fully-qualified")
            continue;
        QString sequence;
        for (const QString &token : line.section(u';', 0, 0).split(u' ', Qt::SkipEmptyParts))
            sequence += fromCodePoint(token.toUInt(nullptr, 16));
        emoji += sequence;
    }
    for (const QString &letter : letters) {
        for (const QString &sequence : emoji) {
            const QStringList characters{letter, sequence};
            cases += Case{codePoints(characters).toUtf8(), characters};
        }
    }
    return cases;
}

/// Letters of scripts whose own rules once broke emoji apart, and plain ones.
inline QStringList lettersOfSeveralScripts()
{
    return {QStringLiteral("a"),      QStringLiteral("\u0928"), QStringLiteral("\u0E01"),
            QStringLiteral("\u0995"), QStringLiteral("\u0F40"), QStringLiteral("\u1000"),
            QStringLiteral("\u0D15"), QStringLiteral("\u6F22"), QStringLiteral("\u00A9")};
}

} // namespace unicodecases
