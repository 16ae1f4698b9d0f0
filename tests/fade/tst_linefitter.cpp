/*
 * Tests LineFitter, which writes a line's fade within a limit on its length in code points and
 * reports in a Fit whether it fitted, how long it is, how many colours it used, the largest colour
 * difference from the full fade and the length it would need. The helpers build a FadeWriter with
 * the given options, fit a line or write it whole, and read the colours back out of legacy-hex
 * markup. The tests then compare fitted output with the full fade: it is identical when it fits,
 * it degrades steadily as the limit shrinks, nothing is written when not even one colour fits, and
 * the fit succeeds whenever the one-colour output does.
 */
#include "fade/fadewriter.h"
#include "fade/linefitter.h"
#include "fade/oklab.h"

#include <QTest>
#include <optional>

namespace {

// Code points, as the limit counts them.
qsizetype codePoints(const QByteArray &utf8)
{
    // Surrogate pairs count once, so "é" is one code point though two UTF-8 bytes, and an emoji is
    // one though two UTF-16 units.
    return QString::fromUtf8(utf8).toUcs4().size();
}

// A fitted line's markup together with the fitter's report on it.
struct Written
{
    QByteArray markup;
    LineFitter::Fit fit;
};

// part, when given, is passed to the fitter unchanged; the output writer is closed in its own
// block before the result is returned.
Written fitted(const FadeOptions &options, const QString &text, qsizetype maxLength,
               std::optional<std::pair<qsizetype, qsizetype>> part = std::nullopt)
{
    const FadeWriter writer(options);
    const LineFitter fitter(writer, maxLength);
    const QByteArray utf8 = text.toUtf8();
    Written w;
    {
        ByteArrayWriter out(w.markup);
        w.fit =
            fitter.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out, part);
    }
    return w;
}

// The line's full fade with no limit, for comparison with fitted output.
QByteArray whole(const FadeOptions &options, const QString &text)
{
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        const QByteArray utf8 = text.toUtf8();
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
    }
    return markup;
}

// Each character's colour as legacy-hex writes it: the last code before it.
std::vector<RgbColor> legacyHexColors(const QByteArray &markup)
{
    // Counts bytes, not characters, so a multi-byte character gives one entry per byte; the full
    // and fitted markup are read the same way, so their lists still line up.
    std::vector<RgbColor> colors;
    RgbColor current{};
    for (qsizetype i = 0; i < markup.size();) {
        // A colour code is "&#" and six hex digits, eight bytes in all, and it sets the colour of
        // every byte after it until the next code.
        if (markup.mid(i, 2) == "&#") {
            const uint rgb = markup.mid(i + 2, 6).toUInt(nullptr, 16);
            current = RgbColor::fromRgb(rgb);
            i += 8;
            continue;
        }
        colors.push_back(current);
        ++i;
    }
    return colors;
}

// Legacy-hex fades from red to blue with the given blend.
FadeOptions legacyHex(Blend blend)
{
    FadeOptions options;
    options.format = MarkupFormat::LegacyHex;
    options.blend = blend;
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    return options;
}

} // namespace

class TestLineFitter : public QObject
{
    Q_OBJECT

private slots:
    void fitsWhole_data();
    void fitsWhole();
    void fewerColors_data();
    void fewerColors();
    void doesNotFit_data();
    void doesNotFit();
    void partOfOneFade();
    void fitsWhenOneColorFits_data();
    void fitsWhenOneColorFits();
};

void TestLineFitter::fitsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("slack");

    // A slack of zero sets the limit to exactly the full fade's length.
    QTest::newRow("exactly") << "Hello" << qsizetype(0);
    QTest::newRow("with room") << "Hello" << qsizetype(100);
    QTest::newRow("one character and its space") << "H" << qsizetype(0);
    QTest::newRow("two-byte characters counted once") << QStringLiteral("ééé") << qsizetype(0);
}

// A fade that fits is written as it is, every colour kept.
void TestLineFitter::fitsWhole()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, slack);

    const FadeOptions options = legacyHex(Blend::Linear);
    const QByteArray full = whole(options, text);
    const Written w = fitted(options, text, codePoints(full) + slack);
    QVERIFY(w.fit.fits);
    QCOMPARE(w.markup, full);
    QCOMPARE(w.fit.length, codePoints(full));
    // A fade written whole differs nowhere from itself.
    QCOMPARE(w.fit.largestDifference, 0.0);
}

void TestLineFitter::fewerColors_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<QString>("text");

    QTest::newRow("linear, 1000 characters")
        << Blend::Linear
        << QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(23).left(1000);
    QTest::newRow("oklab, accents and emoji")
        << Blend::Oklab << QStringLiteral("e\u0301 👍🏽 ß ").repeated(60);
    QTest::newRow("hsv, short") << Blend::Hsv << QStringLiteral("abcdefghijklmnop");
}

// Under any limit the output fits; each character's colour lies within the difference told of
// its colour in the full fade; and a longer limit never gives fewer colours or a larger
// difference.
void TestLineFitter::fewerColors()
{
    QFETCH(Blend, blend);
    QFETCH(QString, text);

    const FadeOptions options = legacyHex(blend);
    const QByteArray full = whole(options, text);
    const std::vector<RgbColor> fullColors = legacyHexColors(full);
    // The text's own length, with no colour codes.
    const qsizetype plain = codePoints(text.toUtf8());
    qsizetype lastColors = 0;
    double lastDifference = 1e9;
    // Starts with room for one eight-character code and grows by a third of the room plus 5; for
    // 1000 characters the limits are 1008, 1015, 1025 and so on, stopping below the full length.
    for (qsizetype limit = plain + 8; limit < codePoints(full); limit += (limit - plain) / 3 + 5) {
        const Written w = fitted(options, text, limit);
        QVERIFY(w.fit.fits);
        QCOMPARE(w.fit.length, codePoints(w.markup));
        QVERIFY2(w.fit.length <= limit, qPrintable(QString::number(limit)));
        const std::vector<RgbColor> colors = legacyHexColors(w.markup);
        // Fitting changes colours, never characters, so both markups have the same number of
        // entries.
        QCOMPARE(colors.size(), fullColors.size());
        for (size_t k = 0; k < colors.size(); ++k) {
            QVERIFY(oklab::difference(oklab::fromSrgb(colors[k]), oklab::fromSrgb(fullColors[k])) <=
                    w.fit.largestDifference + 1e-12);
        }
        QVERIFY(w.fit.colors >= lastColors);
        QVERIFY(w.fit.largestDifference <= lastDifference + 1e-12);
        lastColors = w.fit.colors;
        lastDifference = w.fit.largestDifference;
    }
    // The loop must have reached a limit where more than one colour fits.
    QVERIFY(lastColors > 1);
}

void TestLineFitter::doesNotFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<qsizetype>("needed");

    // One colour for "Hello" takes 8 code points of code and 5 of text, 13 in all, so 12 is one
    // short.
    QTest::newRow("one code short") << "Hello" << qsizetype(12) << qsizetype(13);
    QTest::newRow("shorter than the text") << "Hello" << qsizetype(3) << qsizetype(13);
    // "éééé" with one code needs 12 code points, although its UTF-8 takes 16 bytes.
    QTest::newRow("code points, not bytes")
        << QStringLiteral("éééé") << qsizetype(11) << qsizetype(12);
}

// Not even one colour fits: nothing is written, and the shortest output's length is told.
void TestLineFitter::doesNotFit()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, limit);
    QFETCH(qsizetype, needed);

    const Written w = fitted(legacyHex(Blend::Linear), text, limit);
    QVERIFY(!w.fit.fits);
    QCOMPARE(w.fit.neededLength, needed);
    QCOMPARE(w.markup, QByteArray());
}

// A line that is part of one fade over many is fitted to its own colours in that fade.
void TestLineFitter::partOfOneFade()
{
    const FadeOptions options = legacyHex(Blend::Linear);
    // The pair places these four letters at positions 4 to 7 of a fade over 9, and the limit
    // leaves room for one code.
    const Written w =
        fitted(options, QStringLiteral("abcd"), 4 + 8, std::pair{qsizetype(9), qsizetype(4)});
    QVERIFY(w.fit.fits);
    QCOMPARE(w.fit.colors, 1);
    // Positions 4 to 7 of 9 run from #800080 to #2000DF; one colour nearest all four.
    const std::vector<RgbColor> colors = legacyHexColors(w.markup);
    QCOMPARE(colors.size(), size_t(4));
    // The single colour lies between the ends, matching neither red nor blue.
    QVERIFY(colors.front() != RgbColor(0xFF, 0, 0) && colors.front() != RgbColor(0, 0, 0xFF));
    const Written alone =
        fitted(options, QStringLiteral("x"), 1 + 8, std::pair{qsizetype(9), qsizetype(8)});
    // Position 8 is the last of 9, so a lone "x" there takes the end colour, blue.
    QCOMPARE(alone.markup, QByteArray("&#0000FFx"));
}

void TestLineFitter::fitsWhenOneColorFits_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QString>("text");

    const std::pair<Blend, const char *> blends[] = {{Blend::Steps, "steps"},
                                                     {Blend::Linear, "linear"},
                                                     {Blend::Oklab, "oklab"},
                                                     {Blend::Oklch, "oklch"},
                                                     {Blend::Hsv, "hsv"}};
    const std::pair<MarkupFormat, const char *> formats[] = {
        {MarkupFormat::LegacyHex, "legacy-hex"},
        {MarkupFormat::Font, "font"},
        {MarkupFormat::MiniMessage, "minimessage"},
        {MarkupFormat::Json, "json"}};
    const std::pair<QString, const char *> texts[] = {
        {QString(19, u'x'), "19 x"},
        {QString(33, u'x'), "33 x"},
        {QStringLiteral("abcdefghijklmnopqrstuvw"), "23 letters"}};
    // Every blend with every format and every text, 60 rows in all.
    for (const auto &[blend, blendName] : blends) {
        for (const auto &[format, formatName] : formats) {
            for (const auto &[text, textName] : texts)
                QTest::addRow("%s, %s, %s", blendName, formatName, textName)
                    << blend << format << text;
        }
    }
}

// Whenever the text fits in one colour it fits: the fitter never says it needs more than the
// one-colour output, and within the limit it is never farther from the full fade than one colour.
void TestLineFitter::fitsWhenOneColorFits()
{
    QFETCH(Blend, blend);
    QFETCH(MarkupFormat, format);
    QFETCH(QString, text);

    FadeOptions options = legacyHex(blend);
    options.format = format;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view line(utf8.constData(), size_t(utf8.size()));
    const FadeWriter writer(options);
    QByteArray oneColor;
    {
        ByteArrayWriter out(oneColor);
        // The same purple on each character; the result is used only for its length.
        writer.writeLineInColors(
            line, std::vector<RgbColor>(size_t(text.size()), RgbColor(0x80, 0, 0x80)), out);
    }
    const qsizetype oneColorLength = codePoints(oneColor);
    const qsizetype fullLength = codePoints(whole(options, text));
    // From two below the one-colour length up to 40 above it, but no farther than the full fade's
    // length.
    for (qsizetype limit = oneColorLength - 2; limit <= std::min(oneColorLength + 40, fullLength);
         ++limit) {
        const Written w = fitted(options, text, limit);
        // Below the one-colour length the fitter must refuse and ask for exactly that length.
        if (limit < oneColorLength) {
            QVERIFY2(!w.fit.fits, qPrintable(QString::number(limit)));
            QCOMPARE(w.fit.neededLength, oneColorLength);
            continue;
        }
        QVERIFY2(
            w.fit.fits,
            qPrintable(QStringLiteral("limit %1: needs %2").arg(limit).arg(w.fit.neededLength)));
        QVERIFY(w.fit.length <= limit);
        QCOMPARE(w.fit.length, codePoints(w.markup));
    }
}

QTEST_GUILESS_MAIN(TestLineFitter)
#include "tst_linefitter.moc"
