#include "fade/fade.h"
#include "tests/support/rgb.h"

#include <QTest>

Q_DECLARE_METATYPE(LinesFade)

// A text of several lines, faded as one across them or line by line: the code is what
// fadewright-cli writes for those lines (README, "One fade over many lines").
class TestLinesFade : public QObject
{
    Q_OBJECT

private slots:
    void codeIsTheCommandLines_data();
    void codeIsTheCommandLines();
    void previewHasEveryCharacter_data();
    void previewHasEveryCharacter();
    void eachLineFitted();
};

namespace {

FadeOptions legacyHex(Blend blend = Blend::Linear)
{
    FadeOptions options;
    options.format = MarkupFormat::LegacyHex;
    options.blend = blend;
    options.endColor = RgbColor::fromRgb(0x0000FF);
    return options;
}

} // namespace

void TestLinesFade::codeIsTheCommandLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LinesFade>("lines");
    QTest::addColumn<QString>("code");

    // printf 'ab\n\ncde\n' | fadewright-cli --continuous --format legacy-hex --blend linear
    // --end blue
    QTest::newRow("one fade, an empty line between")
        << "ab\n\ncde" << LinesFade::OneFade << "&#FF0000a&#BF0040b\n\n&#800080c&#4000BFd&#0000FFe";
    QTest::newRow("each on its own") << "ab\ncde" << LinesFade::EachOnItsOwn
                                     << "&#FF0000a&#0000FFb\n&#FF0000c&#800080d&#0000FFe";
    // As on the command line: one character alone gets a space only in its own fade.
    QTest::newRow("one character, each on its own")
        << "a\nbc" << LinesFade::EachOnItsOwn << "&#FF0000a&#0000FF \n&#FF0000b&#0000FFc";
    QTest::newRow("one character, one fade")
        << "a\nbc" << LinesFade::OneFade << "&#FF0000a\n&#800080b&#0000FFc";
    QTest::newRow("a single line is the one-line fade")
        << "abc" << LinesFade::OneFade << "&#FF0000a&#800080b&#0000FFc";
}

void TestLinesFade::codeIsTheCommandLines()
{
    QFETCH(QString, text);
    QFETCH(LinesFade, lines);
    QFETCH(QString, code);

    QCOMPARE(makeLinesFade(text, legacyHex(), lines, 0, nullptr).markup, code);
}

void TestLinesFade::previewHasEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LinesFade>("lines");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lines") << "ab\n\ncde" << LinesFade::OneFade << "ab\n\ncde";
    QTest::newRow("appended space") << "a\nbc" << LinesFade::EachOnItsOwn << "a \nbc";
    QTest::newRow("emoji and accents") << "e\u0301\U0001F44D\U0001F3FD\nx" << LinesFade::OneFade
                                       << "e\u0301\U0001F44D\U0001F3FD\nx";
    QTest::newRow("empty lines at the ends") << "\nab\n" << LinesFade::OneFade << "\nab\n";
}

void TestLinesFade::previewHasEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(LinesFade, lines);
    QFETCH(QString, shown);

    const Fade fade = makeLinesFade(text, legacyHex(Blend::Oklab), lines, 0, nullptr);
    QCOMPARE(fade.text, shown);
    QCOMPARE(qsizetype(fade.charColors.size()), fade.charBounds.count());
    QCOMPARE(fade.charBounds.start(0), 0);
    QCOMPARE(fade.charBounds.start(fade.charBounds.count()), shown.size());
    // Every line break stands alone, so the preview breaks the line there.
    for (qsizetype k = 0; k < fade.charBounds.count(); ++k) {
        const QString character =
            fade.text.sliced(fade.charBounds.start(k), fade.charBounds.length(k));
        QVERIFY(character == u"\n" || !character.contains(u'\n'));
    }
}

// The limit holds for each line, as --max-length has it with --continuous.
void TestLinesFade::eachLineFitted()
{
    const QString line = QStringLiteral("Hello, world!");
    LineFitter::Fit fit;
    const Fade fade = makeLinesFade(line + u'\n' + line, legacyHex(), LinesFade::OneFade, 40, &fit);
    QVERIFY(fit.fits);
    const QStringList code = fade.markup.split(u'\n');
    QCOMPARE(code.size(), 2);
    for (const QString &codeLine : code)
        QVERIFY2(codeLine.size() <= 40, qPrintable(codeLine));
    QVERIFY(fit.colors > 0);

    makeLinesFade(QStringLiteral("ab\n") + QString(60, u'x'), legacyHex(), LinesFade::OneFade, 20,
                  &fit);
    QVERIFY(!fit.fits);
    QCOMPARE(fit.neededLength, 68);
}

QTEST_APPLESS_MAIN(TestLinesFade)
#include "tst_linesfade.moc"
