/*
 * Checks the markup GenerateFontFade writes for short texts against fixed strings. markup_data
 * gives each case a text, a start and end colour and the markup expected, and markup compares the
 * fade's Markup with it.
 */
#include "fontfade.h"

#include <QTest>

class TestFontFade : public QObject
{
    Q_OBJECT

private slots:
    void markup_data();
    void markup();
};

void TestFontFade::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("start");
    QTest::addColumn<TColor>("end");
    QTest::addColumn<QString>("expected");

    // A lone character is followed by a space in the end colour, so the fade still runs from one
    // colour to the other.
    QTest::newRow("one character gets a space")
        << "A" << clRed << clBlack
        << R"(<FONT COLOR="#FF0000">A</FONT><FONT COLOR="#000000"> </FONT>)";
    // Over three letters the red channel goes FF, 80, 01, so the last letter stops short of the
    // end colour.
    QTest::newRow("red to black over three, truncated")
        << "abc" << clRed << clBlack
        << R"(<FONT COLOR="#FF0000">a</FONT><FONT COLOR="#800000">b</FONT>)"
           R"(<FONT COLOR="#010000">c</FONT>)";
}

void TestFontFade::markup()
{
    QFETCH(QString, text);
    QFETCH(TColor, start);
    QFETCH(TColor, end);
    QFETCH(QString, expected);
    const TFontFade fade = GenerateFontFade(text, start, end, false, {}, false, {}, true);
    QCOMPARE(fade.Markup, expected);
}

QTEST_GUILESS_MAIN(TestFontFade)
#include "tst_fontfade.moc"
