/*
 * Checks the contrast ratio of two colours against WCAG's published figures, and the hard-to-read
 * check, which for a list of per-character colours on a white background reports either nothing or
 * a stretch with its first and last index and a count. Rows of each data function feed the
 * matching test slot through QFETCH.
 */
#include "fade/contrastratio.h"
#include "tests/support/rgb.h"

#include <QTest>
#include <optional>
#include <vector>

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
    void hardToRead_data();
    void hardToRead();
};

void TestContrast::ratio_data()
{
    QTest::addColumn<RgbColor>("a");
    QTest::addColumn<RgbColor>("b");
    QTest::addColumn<double>("expected");
    // WCAG's own figures; the order of the colours does not matter.
    QTest::newRow("black on white")
        << RgbColor::fromRgb(0x000000) << RgbColor::fromRgb(0xFFFFFF) << 21.0;
    QTest::newRow("white on black")
        << RgbColor::fromRgb(0xFFFFFF) << RgbColor::fromRgb(0x000000) << 21.0;
    QTest::newRow("same colour") << RgbColor::fromRgb(0x336699) << RgbColor::fromRgb(0x336699)
                                 << 1.0;
    QTest::newRow("red on white") << RgbColor::fromRgb(0xFF0000) << RgbColor::fromRgb(0xFFFFFF)
                                  << 3.998;
    QTest::newRow("grey 777 on white")
        << RgbColor::fromRgb(0x777777) << RgbColor::fromRgb(0xFFFFFF) << 4.478;
    QTest::newRow("yellow on white")
        << RgbColor::fromRgb(0xFFFF00) << RgbColor::fromRgb(0xFFFFFF) << 1.074;
}

void TestContrast::ratio()
{
    QFETCH(RgbColor, a);
    QFETCH(RgbColor, b);
    QFETCH(double, expected);
    // A tolerance of 0.005 covers the three decimals the rows give; on failure the message shows
    // the computed ratio.
    QVERIFY2(qAbs(Contrast::ratio(a, b) - expected) < 0.005,
             QByteArray::number(Contrast::ratio(a, b)));
}

void TestContrast::hardToRead_data()
{
    const RgbColor dark = RgbColor::fromRgb(0x000000);
    const RgbColor pale = RgbColor::fromRgb(0xFFFF80);
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<bool>("warns");
    // The first, last and count columns are read only when warns is true.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("count");
    // An empty list of colours gives no warning.
    QTest::newRow("no characters") << std::vector<RgbColor>{} << false << 0 << 0 << 0;
    QTest::newRow("all readable") << std::vector<RgbColor>(20, dark) << false << 0 << 0 << 0;
    // One in ten is exactly a tenth: not more than a tenth.
    std::vector<RgbColor> oneInTen(10, dark);
    oneInTen[4] = pale;
    QTest::newRow("a tenth") << oneInTen << false << 0 << 0 << 0;
    std::vector<RgbColor> twoInTen = oneInTen;
    twoInTen[7] = pale;
    // Pale at indices 4 and 7 gives a stretch from 4 to 7 with count 2, so count holds only the
    // pale characters, not the four positions the stretch spans.
    QTest::newRow("more than a tenth, apart") << twoInTen << true << 4 << 7 << 2;
    std::vector<RgbColor> tail(10, dark);
    for (size_t k = 6; k < 10; ++k)
        tail[k] = pale;
    // Four pale of ten, indices 6 to 9, is past a tenth, so the stretch reaches the last
    // character.
    QTest::newRow("the end of the fade") << tail << true << 6 << 9 << 4;
    QTest::newRow("all pale") << std::vector<RgbColor>(3, pale) << true << 0 << 2 << 3;
}

void TestContrast::hardToRead()
{
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(bool, warns);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, count);
    const std::optional<Contrast::Stretch> stretch =
        Contrast::hardToRead(colors, RgbColor::fromRgb(0xFFFFFF));
    QCOMPARE(stretch.has_value(), warns);
    if (!stretch)
        return;
    QCOMPARE(stretch->first, qsizetype(first));
    QCOMPARE(stretch->last, qsizetype(last));
    QCOMPARE(stretch->count, qsizetype(count));
}

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrastratio.moc"
