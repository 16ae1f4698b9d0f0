#include "fade/characterbreaks.h"
#include "fade/characters.h"
#include "fade/fade.h"
#include "tests/support/unicodecases.h"

#include <QTest>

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
    void windows_data();
    void windows();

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

// Text too long for the break iterator's counting is cut in windows; a character across a
// window's end stays whole as long as it fits in one.
void TestCharacters::windows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<size_t>("window");
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    QTest::newRow("families, small windows") << family.repeated(50) << size_t(40);
    QTest::newRow("flags, odd windows") << QStringLiteral("🇺🇸🇩🇪x🇫🇷").repeated(40) << size_t(13);
    QTest::newRow("marks, windows of one character")
        << QStringLiteral("e\u0301\u0302 a\r\n").repeated(30) << size_t(6);
    QTest::newRow("one character longer than a window")
        << QStringLiteral("a") + QString(QChar(0x0301)).repeated(100) + QStringLiteral("b")
        << size_t(64);
}

void TestCharacters::windows()
{
    QFETCH(QString, text);
    QFETCH(size_t, window);
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), size_t(utf8.size()));

    const auto endsWith = [&view](size_t windowSize) {
        CharacterBreaks breaks(view, windowSize);
        std::vector<size_t> ends;
        std::array<size_t, 8> batch;
        while (const size_t n = breaks.next(batch.data(), batch.size()))
            ends.insert(ends.end(), batch.begin(), batch.begin() + qsizetype(n));
        return ends;
    };
    const std::vector<size_t> whole = endsWith(CharacterBreaks::defaultWindow);
    const std::vector<size_t> windowed = endsWith(window);
    if (QTest::currentDataTag() == QByteArrayView("one character longer than a window")) {
        // Cut where it must be, and every byte still handed out once.
        QCOMPARE(windowed.back(), view.size());
        QVERIFY(std::is_sorted(windowed.begin(), windowed.end()));
        return;
    }
    QCOMPARE(windowed, whole);
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
