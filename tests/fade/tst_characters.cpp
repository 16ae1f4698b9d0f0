#include "fade/characterbreaks.h"
#include "fade/characters.h"
#include "fade/fade.h"
#include "tests/support/unicodecases.h"

#include <QTest>
#include <algorithm>
#include <memory>
#include <string_view>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>
#include <vector>

using unicodecases::codePoints;

namespace {

QStringList cutByEngine(const QByteArray &utf8)
{
    const std::string_view text(utf8.constData(), size_t(utf8.size()));
    QStringList cut;
    characters::forEach(text, characters::scanOf(text), [&cut](const char *s, size_t length) {
        cut += unicodecases::decodeUtf8(QByteArrayView(s, qsizetype(length)));
    });
    return cut;
}

// The characters as a window's fade reports them, without the space a lone one is given.
QStringList cutByFade(const QString &text, const FadeOptions &options)
{
    const Fade fade = makeFade(text, options);
    QStringList cut;
    for (qsizetype k = 0; k < fade.charBounds.count(); ++k)
        cut += fade.text.sliced(fade.charBounds.start(k), fade.charBounds.length(k));
    if (fade.text.size() > text.size())
        cut.removeLast();
    return cut;
}

// Where ICU's character break iterator ends the characters of text, CR LF split in two.
std::vector<size_t> icuEnds(std::string_view utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), std::int64_t(utf8.size()), &status);
    breaks->setText(&text, status);
    std::vector<size_t> ends;
    size_t last = 0;
    for (std::int32_t end = breaks->next(); U_SUCCESS(status) && end != icu::BreakIterator::DONE;
         end = breaks->next()) {
        if (size_t(end) - last == 2 && utf8[last] == '\r' && utf8[last + 1] == '\n')
            ends.push_back(last + 1);
        ends.push_back(size_t(end));
        last = size_t(end);
    }
    utext_close(&text);
    if (U_FAILURE(status))
        qFatal("ICU's break iterator failed: %s", u_errorName(status));
    return ends;
}

std::vector<size_t> endsOf(std::string_view utf8, size_t capacity)
{
    CharacterBreaks breaks(utf8);
    std::vector<size_t> ends;
    std::vector<size_t> batch(capacity);
    while (const size_t n = breaks.next(batch.data(), batch.size()))
        ends.insert(ends.end(), batch.begin(), batch.begin() + qsizetype(n));
    return ends;
}

// A code point of each class the rules tell apart, and a second of the larger ones.
QList<char32_t> representatives()
{
    return {U'a',   U'\u4E16', U'\r',  U'\n',   0x0001,  0x200C, 0x0301, 0x1F3FB,
            0x094D, 0x09CD,    0x200D, 0x0903,  0x0E33,  0x0600, 0x1100, 0x1161,
            0x11A8, 0xAC00,    0xAC01, 0x1F1E6, 0x1F600, 0x00A9, 0x0915, 0x0995};
}

// The engine and ICU's iterator cut text alike; a difference names the line of text it is in.
void compareWithIcu(const QByteArray &utf8)
{
    const std::string_view view(utf8.constData(), size_t(utf8.size()));
    const std::vector<size_t> expected = icuEnds(view);
    const std::vector<size_t> actual = endsOf(view, 256);
    const auto [e, a] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e == expected.end() && a == actual.end())
        return;
    const size_t at =
        std::min(e == expected.end() ? view.size() : *e, a == actual.end() ? view.size() : *a);
    const size_t from = view.rfind('\n', at > 0 ? at - 1 : 0);
    const size_t to = view.find('\n', at);
    const QStringList line{unicodecases::decodeUtf8(QByteArrayView(utf8).sliced(
        qsizetype(from + 1), qsizetype(std::min(to, view.size()) - from - 1)))};
    QFAIL(qPrintable(
        QStringLiteral("ICU and the engine part at byte %1, in %2").arg(at).arg(codePoints(line))));
}

FadeOptions jsonLinear()
{
    FadeOptions options;
    options.format = MarkupFormat::Json;
    options.blend = Blend::Linear;
    return options;
}

void addRows(const QList<unicodecases::Case> &cases)
{
    for (const unicodecases::Case &c : cases)
        QTest::newRow(c.name.constData()) << c.characters;
}

} // namespace

class TestCharacters : public QObject
{
    Q_OBJECT

private slots:
    void graphemeBreakTest_data();
    void graphemeBreakTest() { everyPathCuts(); }
    void emojiAfterLetters_data();
    void emojiAfterLetters() { everyPathCuts(); }
    void byteOrderMark_data();
    void byteOrderMark();
    void scanOf_data();
    void scanOf();
    void batches_data();
    void batches();
    void shortSequencesAsIcu();
    void everyCodePointAsIcu_data();
    void everyCodePointAsIcu();

private:
    void everyPathCuts();
};

void TestCharacters::graphemeBreakTest_data()
{
    QTest::addColumn<QStringList>("characters");
    addRows(unicodecases::graphemeBreakCases());
}

void TestCharacters::emojiAfterLetters_data()
{
    QTest::addColumn<QStringList>("characters");
    addRows(unicodecases::emojiAfterLetterCases(unicodecases::lettersOfSeveralScripts()));
}

// The engine on UTF-8, and the window's fade on UTF-16 in the classic and another format, cut
// alike and as the case says.
void TestCharacters::everyPathCuts()
{
    QFETCH(QStringList, characters);
    const QString text = characters.join(QString());
    const QString expected = codePoints(characters);
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(codePoints(cutByEngine(utf8)), expected);
    QCOMPARE(characters::count(std::string_view(utf8.constData(), size_t(utf8.size()))),
             characters.size());
    QCOMPARE(codePoints(cutByFade(text, FadeOptions())), expected);
    QCOMPARE(codePoints(cutByFade(text, jsonLinear())), expected);
}

// A byte-order mark is a character like any other, at the start of a text as anywhere else.
void TestCharacters::byteOrderMark_data()
{
    QTest::addColumn<QStringList>("characters");
    const QString bom(QChar(0xFEFF));
    QTest::newRow("before an emoji") << QStringList{bom, QStringLiteral("🌈"), "a", "b"};
    QTest::newRow("before a code") << QStringList{bom, "&", QStringLiteral("c\u0301"), " ", "h"};
    QTest::newRow("before markup") << QStringList{bom, "<", QStringLiteral("b\u0301"), ">", "x"};
    QTest::newRow("inside") << QStringList{"x", bom, "a", "b", QStringLiteral("🌈")};
    QTest::newRow("alone") << QStringList{bom};
}

void TestCharacters::byteOrderMark()
{
    QFETCH(QStringList, characters);
    const QString text = characters.join(QString());
    for (MarkupFormat format :
         {MarkupFormat::Font, MarkupFormat::Span, MarkupFormat::Bbcode, MarkupFormat::Ansi,
          MarkupFormat::MiniMessage, MarkupFormat::LegacyHex, MarkupFormat::Json}) {
        FadeOptions options;
        options.format = format;
        options.blend = Blend::Linear;
        const Fade fade = makeFade(text, options);
        QCOMPARE(codePoints(cutByFade(text, options)), codePoints(characters));
        QCOMPARE(codePoints(cutByEngine(text.toUtf8())), codePoints(characters));
        QCOMPARE(qsizetype(fade.charColors.size()), fade.charBounds.count());
        QVERIFY(fade.markup.contains(QChar(0xFEFF)));
    }
}

// The scan is decided by the highest code point, wherever it stands: in any byte of a word the
// text is read by, or in the bytes after the last whole word.
void TestCharacters::scanOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("scan");
    QTest::newRow("ASCII") << QStringLiteral("~") << int(characters::Scan::Bytes);
    QTest::newRow("U+0080") << QStringLiteral("\u0080") << int(characters::Scan::CodePoints);
    QTest::newRow("U+02FF") << QStringLiteral("\u02FF") << int(characters::Scan::CodePoints);
    QTest::newRow("U+0300") << QStringLiteral("\u0300") << int(characters::Scan::Graphemes);
    QTest::newRow("U+4E16") << QStringLiteral("\u4E16") << int(characters::Scan::Graphemes);
    QTest::newRow("emoji") << QStringLiteral("😀") << int(characters::Scan::Graphemes);
}

void TestCharacters::scanOf()
{
    QFETCH(QString, character);
    QFETCH(int, scan);
    for (qsizetype at = 0; at <= 19; ++at) {
        const QByteArray utf8 = (QString(at, u'a') + character + QString(19 - at, u'b')).toUtf8();
        QCOMPARE(int(characters::scanOf(std::string_view(utf8.constData(), size_t(utf8.size())))),
                 scan);
    }
}

// The state the rules carry from one batch of characters to the next: a batch may end inside
// anything that joins.
void TestCharacters::batches_data()
{
    QTest::addColumn<QString>("text");
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    QTest::newRow("families") << family.repeated(50);
    QTest::newRow("flags between letters") << QStringLiteral("🇺🇸🇩🇪x🇫🇷🇮").repeated(40);
    QTest::newRow("marks and line ends") << QStringLiteral("e\u0301\u0302 a\r\n\r").repeated(30);
    QTest::newRow("conjuncts")
        << QStringLiteral("\u0915\u094D\u0937\u093F \u0930\u094D\u200D").repeated(30);
    QTest::newRow("one long character")
        << QStringLiteral("a") + QString(QChar(0x0301)).repeated(300) + QStringLiteral("b");
}

void TestCharacters::batches()
{
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), size_t(utf8.size()));
    const std::vector<size_t> whole = endsOf(view, 4096);
    QCOMPARE(whole, icuEnds(view));
    for (size_t capacity = 1; capacity <= 9; ++capacity)
        QCOMPARE(endsOf(view, capacity), whole);
}

// Every sequence of up to four code points of the classes the rules tell apart, each after a
// line end (which no rule joins across), cut as ICU's break iterator cuts it.
void TestCharacters::shortSequencesAsIcu()
{
    const QList<char32_t> kinds = representatives();
    QList<QString> sequences{QString()};
    QString text;
    for (int length = 1; length <= 4; ++length) {
        QList<QString> longer;
        for (const QString &sequence : sequences) {
            for (const char32_t c : kinds) {
                longer += sequence + unicodecases::fromCodePoint(c);
                text += u'\n' + longer.back();
            }
        }
        sequences = longer;
    }
    compareWithIcu(text.toUtf8());
}

// Every code point, between neighbours that join to whatever may follow them and before ones
// that join to whatever may precede them, cut as ICU's break iterator cuts it: the class each
// code point is given is the one ICU's rules see.
void TestCharacters::everyCodePointAsIcu_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("letter, mark") << QStringLiteral("a") << QStringLiteral("\u0301");
    QTest::newRow("conjunct, spacing mark")
        << QStringLiteral("\u0915\u094D") << QStringLiteral("\u0903");
    QTest::newRow("emoji joiner, joiner") << QStringLiteral("😀\u200D") << QStringLiteral("\u200D");
    QTest::newRow("flag half, flag half") << QStringLiteral("🇺") << QStringLiteral("🇸");
    QTest::newRow("Hangul L, V") << QStringLiteral("\u1100") << QStringLiteral("\u1161");
    QTest::newRow("Hangul LV, T") << QStringLiteral("\uAC00") << QStringLiteral("\u11A8");
    QTest::newRow("prepended, consonant") << QStringLiteral("\u0600") << QStringLiteral("\u0915");
    QTest::newRow("CR, emoji") << QStringLiteral("\r") << QStringLiteral("😀");
}

void TestCharacters::everyCodePointAsIcu()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QByteArray head = '\n' + before.toUtf8();
    const QByteArray tail = after.toUtf8();
    QByteArray text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == 0xD800)
            c = 0xE000; // no surrogates in UTF-8
        // Planes 4 to 13 and the private ones hold nothing yet: a sample of them will do.
        const bool thinPlane = (c >= 0x40000 && c < 0xE0000) || c >= 0xF0000;
        if (thinPlane && c % 251 != 0)
            continue;
        text += head;
        text += QString::fromUcs4(&c, 1).toUtf8();
        text += tail;
    }
    compareWithIcu(text);
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
