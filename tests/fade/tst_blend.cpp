#include "blend.h"

#include <QTest>
#include <cmath>

namespace {

ColorValue html(std::uint32_t rgb)
{
    return rgbColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString hexOf(ColorValue c)
{
    return QStringLiteral("%1%2%3")
        .arg(redOf(c), 2, 16, QLatin1Char('0'))
        .arg(greenOf(c), 2, 16, QLatin1Char('0'))
        .arg(blueOf(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QStringList rampHex(const ColorRamp &ramp, qsizetype count)
{
    std::vector<ColorValue> colors(static_cast<size_t>(count));
    ramp.colorsAt(count, 0, count, colors.data());
    QStringList hex;
    for (ColorValue c : colors)
        hex << hexOf(c);
    return hex;
}

} // namespace

class TestBlend : public QObject
{
    Q_OBJECT

private slots:
    void ramp_data();
    void ramp();
    void exactEnds_data();
    void exactEnds();
    void linearMatchesRoundedLine_data();
    void linearMatchesRoundedLine();
    void oklabStretchesMatchEachPosition_data();
    void oklabStretchesMatchEachPosition();
    void names();
};

void TestBlend::ramp_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<std::vector<ColorValue>>("colors");
    QTest::addColumn<QStringList>("expected");

    const ColorValue red = html(0xFF0000), green = html(0x00FF00), blue = html(0x0000FF);
    const ColorValue white = html(0xFFFFFF), black = 0, yellow = html(0xFFFF00);

    // Steps: today's rule, truncated toward zero, may stop short of the end.
    QTest::newRow("steps stop short of black")
        << Blend::Steps << std::vector{red, black} << QStringList{"FF0000", "800000", "010000"};
    QTest::newRow("steps ignore stops") << Blend::Steps << std::vector{red, green, black}
                                        << QStringList{"FF0000", "800000", "010000"};
    // Linear: rounded, half away from zero, exact ends.
    QTest::newRow("linear rounds the middle up, ends on black")
        << Blend::Linear << std::vector{red, black} << QStringList{"FF0000", "800000", "000000"};
    QTest::newRow("linear black to white over four")
        << Blend::Linear << std::vector{black, white}
        << QStringList{"000000", "555555", "AAAAAA", "FFFFFF"};
    QTest::newRow("linear 200 to 0 over four rounds where steps truncate")
        << Blend::Linear << std::vector{html(0xC80000), black}
        << QStringList{"C80000", "850000", "430000", "000000"};
    QTest::newRow("linear stop in the middle is met exactly")
        << Blend::Linear << std::vector{red, green, blue}
        << QStringList{"FF0000", "808000", "00FF00", "008080", "0000FF"};
    QTest::newRow("linear stop between positions")
        << Blend::Linear << std::vector{red, green, blue}
        << QStringList{"FF0000", "55AA00", "00AA55", "0000FF"};
    QTest::newRow("linear two stops over seven")
        << Blend::Linear << std::vector{black, white, black, white}
        << QStringList{"000000", "808080", "FFFFFF", "808080", "000000", "808080", "FFFFFF"};
    QTest::newRow("more stops than positions keep the ends")
        << Blend::Linear << std::vector{red, green, yellow, white, blue}
        << QStringList{"FF0000", "0000FF"};
    // OKLab midpoints, worked out independently from the published matrices with the sRGB
    // transfer function and rounding.
    QTest::newRow("oklab red to blue")
        << Blend::Oklab << std::vector{red, blue} << QStringList{"FF0000", "8C53A2", "0000FF"};
    QTest::newRow("oklab white to black is lighter than the sRGB middle")
        << Blend::Oklab << std::vector{white, black} << QStringList{"FFFFFF", "636363", "000000"};
    QTest::newRow("oklab yellow to blue")
        << Blend::Oklab << std::vector{yellow, blue} << QStringList{"FFFF00", "6CABC7", "0000FF"};
    QTest::newRow("oklab green to magenta") << Blend::Oklab << std::vector{green, html(0xFF00FF)}
                                            << QStringList{"00FF00", "C6B4B4", "FF00FF"};
    QTest::newRow("oklab stop is met exactly") << Blend::Oklab << std::vector{white, red, black}
                                               << QStringList{"FFFFFF", "FF0000", "000000"};
    QTest::newRow("only the low three bytes count")
        << Blend::Linear << std::vector{ColorValue(0x80000000 | black), ColorValue(0x02FFFFFF)}
        << QStringList{"000000", "808080", "FFFFFF"};
}

void TestBlend::ramp()
{
    QFETCH(Blend, blend);
    QFETCH(std::vector<ColorValue>, colors);
    QFETCH(QStringList, expected);

    const ColorRamp ramp(blend, colors);
    QCOMPARE(rampHex(ramp, expected.size()), expected);
}

void TestBlend::exactEnds_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<qsizetype>("count");

    for (Blend blend : {Blend::Linear, Blend::Oklab}) {
        for (qsizetype count : {2, 3, 7, 255, 256, 1000, 123457}) {
            QTest::addRow("%s over %lld", blendName(blend), qlonglong(count)) << blend << count;
        }
    }
}

void TestBlend::exactEnds()
{
    QFETCH(Blend, blend);
    QFETCH(qsizetype, count);

    const std::vector<std::pair<ColorValue, ColorValue>> pairs = {{html(0x123456), html(0xABCDEF)},
                                                                  {html(0xFFFFFF), html(0x000001)},
                                                                  {html(0x00FF00), html(0xFF00FF)},
                                                                  {html(0x7F7F7F), html(0x7F7F7F)}};
    for (const auto &[start, end] : pairs) {
        const ColorRamp ramp(blend, {start, html(0x336699), end});
        QCOMPARE(ramp.colorAt(count, 0), start);
        QCOMPARE(ramp.colorAt(count, count - 1), end);
        // Asked for in one go, the last block ends on the end colour too.
        std::vector<ColorValue> tail(2);
        ramp.colorsAt(count, count - 2, 2, tail.data());
        QCOMPARE(tail.back(), end);
    }
}

void TestBlend::linearMatchesRoundedLine_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<int>("stops");

    QTest::newRow("1000 positions, no stop") << qsizetype(1000) << 0;
    QTest::newRow("1000 positions, three stops") << qsizetype(1000) << 3;
    QTest::newRow("10 positions, eight stops") << qsizetype(10) << 8;
    QTest::newRow("9 positions, seven stops: a colour per position") << qsizetype(9) << 7;
}

// The linear blend carries its quotients along; however the positions are asked for, each must
// equal round(c + d * rem / gaps) worked out on its own.
void TestBlend::linearMatchesRoundedLine()
{
    QFETCH(qsizetype, count);
    QFETCH(int, stops);

    std::vector<ColorValue> colors;
    for (int i = 0; i < stops + 2; ++i)
        colors.push_back(rgbColor(std::uint8_t(i * 97 + 13), std::uint8_t(255 - i * 53),
                                  std::uint8_t(i % 2 ? 0 : 255)));
    const ColorRamp ramp(Blend::Linear, colors);
    const qsizetype segments = qsizetype(colors.size()) - 1;
    const qsizetype gaps = count - 1;

    std::vector<ColorValue> got(static_cast<size_t>(count));
    for (qsizetype first = 0; first < count;) {
        const qsizetype n = std::min<qsizetype>(count - first, 1 + first % 37);
        ramp.colorsAt(count, first, n, got.data() + first);
        first += n;
    }
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype segment = std::min(k * segments / gaps, segments - 1);
        const qsizetype rem = k * segments - segment * gaps;
        const ColorValue from = colors[size_t(segment)], to = colors[size_t(segment + 1)];
        int expected[3];
        for (int c = 0; c < 3; ++c) {
            const int a = int((from >> (8 * c)) & 0xFF), b = int((to >> (8 * c)) & 0xFF);
            expected[c] = int(std::round(a + double(b - a) * double(rem) / double(gaps)));
        }
        QCOMPARE(hexOf(got[size_t(k)]), hexOf(rgbColor(expected[0], expected[1], expected[2])));
    }
}

void TestBlend::oklabStretchesMatchEachPosition_data()
{
    QTest::addColumn<std::vector<ColorValue>>("colors");
    QTest::addColumn<qsizetype>("count");

    QTest::newRow("red to blue, 100000")
        << std::vector{html(0xFF0000), html(0x0000FF)} << qsizetype(100000);
    // Channels that rise and fall again within a segment, and a dark end where codes crowd.
    QTest::newRow("through stops, 54321")
        << std::vector{html(0x00FF00), html(0xFF00FF), html(0x010203), html(0xFFFF00)}
        << qsizetype(54321);
    QTest::newRow("yellow to blue, 300")
        << std::vector{html(0xFFFF00), html(0x0000FF)} << qsizetype(300);
}

// A long OKLab fade fills whole stretches of one colour at once; each position asked for alone
// is worked out on its own, and the two must agree everywhere.
void TestBlend::oklabStretchesMatchEachPosition()
{
    QFETCH(std::vector<ColorValue>, colors);
    QFETCH(qsizetype, count);

    const ColorRamp ramp(Blend::Oklab, colors);
    std::vector<ColorValue> whole(static_cast<size_t>(count));
    ramp.colorsAt(count, 0, count, whole.data());
    for (qsizetype k = 0; k < count; ++k) {
        if (whole[size_t(k)] != ramp.colorAt(count, k))
            QFAIL(qPrintable(QStringLiteral("position %1: %2 in bulk, %3 alone")
                                 .arg(k)
                                 .arg(hexOf(whole[size_t(k)]), hexOf(ramp.colorAt(count, k)))));
    }
}

void TestBlend::names()
{
    for (Blend blend : {Blend::Steps, Blend::Linear, Blend::Oklab})
        QVERIFY(blendFromName(QString::fromLatin1(blendName(blend))) == blend);
    QVERIFY(!blendFromName(u"OKLAB"));
    QVERIFY(!blendFromName(u""));
}

QTEST_GUILESS_MAIN(TestBlend)
#include "tst_blend.moc"
