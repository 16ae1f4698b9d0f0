#include "fade/blend.h"

#include <QTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(HueWay)

namespace {

RgbColor html(std::uint32_t rgb)
{
    return RgbColor::fromRgb(rgb);
}

QString hexOf(RgbColor c)
{
    return QStringLiteral("%1").arg(c.rgb(), 6, 16, QLatin1Char('0')).toUpper();
}

QStringList rampHex(const ColorRamp &ramp, qsizetype count)
{
    std::vector<RgbColor> colors(static_cast<size_t>(count));
    ramp.colorsAt(count, 0, count, colors.data());
    QStringList hex;
    for (RgbColor c : colors)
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
    void resolvePositions_data();
    void resolvePositions();
    void placedStops_data();
    void placedStops();
    void placedWhereEvenStopsStand_data();
    void placedWhereEvenStopsStand();
    void curveBlends_data();
    void curveBlends();
    void miniMessagePhase_data();
    void miniMessagePhase();
    void stretchesMatchEachPosition_data();
    void stretchesMatchEachPosition();
    void names();
};

void TestBlend::ramp_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<QStringList>("expected");

    const RgbColor red = html(0xFF0000), green = html(0x00FF00), blue = html(0x0000FF);
    const RgbColor white = html(0xFFFFFF), black = html(0x000000), yellow = html(0xFFFF00);

    // Steps: today's rule, truncated toward zero, may stop short of the end.
    QTest::newRow("steps stop short of black")
        << Blend::Steps << std::vector{red, black} << QStringList{"FF0000", "800000", "010000"};
    // With stops, the same within each stretch: every stop is met, the end may be missed.
    QTest::newRow("steps meet a stop on a character")
        << Blend::Steps << std::vector{red, green, black}
        << QStringList{"FF0000", "00FF00", "000000"};
    QTest::newRow("steps truncate within each stretch")
        << Blend::Steps << std::vector{red, green, black}
        << QStringList{"FF0000", "AA5500", "55AA00", "00FF00", "008000", "000100"};
    QTest::newRow("steps with two stops over seven")
        << Blend::Steps << std::vector{black, white, black, white}
        << QStringList{"000000", "7F7F7F", "FFFFFF", "808080", "000000", "7F7F7F", "FEFEFE"};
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
}

void TestBlend::ramp()
{
    QFETCH(Blend, blend);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(QStringList, expected);

    const ColorRamp ramp(blend, colors);
    QCOMPARE(rampHex(ramp, expected.size()), expected);
}

void TestBlend::exactEnds_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<qsizetype>("count");

    for (Blend blend :
         {Blend::Linear, Blend::Oklab, Blend::Oklch, Blend::Hsv, Blend::MiniMessage}) {
        for (qsizetype count : {2, 3, 7, 255, 256, 1000, 123457}) {
            QTest::addRow("%s over %lld", blendName(blend), qlonglong(count)) << blend << count;
        }
    }
}

void TestBlend::exactEnds()
{
    QFETCH(Blend, blend);
    QFETCH(qsizetype, count);

    const std::vector<std::pair<RgbColor, RgbColor>> pairs = {{html(0x123456), html(0xABCDEF)},
                                                              {html(0xFFFFFF), html(0x000001)},
                                                              {html(0x00FF00), html(0xFF00FF)},
                                                              {html(0x7F7F7F), html(0x7F7F7F)}};
    for (const auto &[start, end] : pairs) {
        const ColorRamp ramp(blend, {start, html(0x336699), end});
        QCOMPARE(ramp.colorAt(count, 0), start);
        QCOMPARE(ramp.colorAt(count, count - 1), end);
        // Asked for in one go, the last block ends on the end colour too.
        std::vector<RgbColor> tail(2);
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

    std::vector<RgbColor> colors;
    for (int i = 0; i < stops + 2; ++i)
        colors.push_back(RgbColor(std::uint8_t(i * 97 + 13), std::uint8_t(255 - i * 53),
                                  std::uint8_t(i % 2 ? 0 : 255)));
    const ColorRamp ramp(Blend::Linear, colors);
    const qsizetype segments = qsizetype(colors.size()) - 1;
    const qsizetype gaps = count - 1;

    std::vector<RgbColor> got(static_cast<size_t>(count));
    for (qsizetype first = 0; first < count;) {
        const qsizetype n = std::min<qsizetype>(count - first, 1 + first % 37);
        ramp.colorsAt(count, first, n, got.data() + first);
        first += n;
    }
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype segment = std::min(k * segments / gaps, segments - 1);
        const qsizetype rem = k * segments - segment * gaps;
        const RgbColor from = colors[size_t(segment)], to = colors[size_t(segment + 1)];
        int expected[3];
        for (int c = 0; c < 3; ++c) {
            const int a = from.channel(c), b = to.channel(c);
            expected[c] = int(std::round(a + double(b - a) * double(rem) / double(gaps)));
        }
        QCOMPARE(hexOf(got[size_t(k)]),
                 hexOf(RgbColor(std::uint8_t(expected[0]), std::uint8_t(expected[1]),
                                std::uint8_t(expected[2]))));
    }
}

void TestBlend::resolvePositions_data()
{
    using Positions = std::vector<std::optional<double>>;
    QTest::addColumn<Positions>("given");
    QTest::addColumn<std::vector<double>>("resolved"); // empty: refused

    const std::optional<double> none;
    QTest::newRow("none placed: evenly")
        << Positions{none, none, none, none} << std::vector<double>{0, 1.0 / 3, 2.0 / 3, 1};
    QTest::newRow("unplaced between placed neighbours, as CSS spaces them")
        << Positions{none, 0.3, none, none, 0.9, none}
        << std::vector<double>{0, 0.3, 0.5, 0.7, 0.9, 1};
    QTest::newRow("unplaced after the last placed, up to the end")
        << Positions{none, 0.5, none, none} << std::vector<double>{0, 0.5, 0.75, 1};
    QTest::newRow("two stops in one place")
        << Positions{none, 0.5, 0.5, none} << std::vector<double>{0, 0.5, 0.5, 1};
    QTest::newRow("stops at the very ends")
        << Positions{none, 0.0, 1.0, none} << std::vector<double>{0, 0, 1, 1};
    QTest::newRow("out of order") << Positions{none, 0.5, 0.4, none} << std::vector<double>();
    QTest::newRow("out of order across an unplaced one")
        << Positions{none, 0.5, none, 0.2, none} << std::vector<double>();
    QTest::newRow("past the end") << Positions{none, 1.5, none} << std::vector<double>();
    QTest::newRow("before the start") << Positions{none, -0.1, none} << std::vector<double>();
}

void TestBlend::resolvePositions()
{
    using Positions = std::vector<std::optional<double>>;
    QFETCH(Positions, given);
    QFETCH(std::vector<double>, resolved);

    const std::optional<std::vector<double>> got = resolveStopPositions(given);
    QCOMPARE(got.has_value(), !resolved.empty());
    if (!got)
        return;
    QCOMPARE(got->size(), resolved.size());
    for (size_t i = 0; i < resolved.size(); ++i)
        QVERIFY2(std::abs((*got)[i] - resolved[i]) < 1e-12, qPrintable(QString::number(i)));
}

void TestBlend::placedStops_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<std::vector<double>>("positions");
    QTest::addColumn<QStringList>("expected");

    const RgbColor red = html(0xFF0000), green = html(0x00FF00), blue = html(0x0000FF);
    QTest::newRow("linear, a stop a quarter of the way")
        << Blend::Linear << std::vector{red, green, blue} << std::vector<double>{0, 0.25, 1}
        << QStringList{"FF0000", "00FF00", "00AA55", "0055AA", "0000FF"};
    QTest::newRow("linear, a stop between characters")
        << Blend::Linear << std::vector{red, green, blue} << std::vector<double>{0, 0.1, 1}
        << QStringList{"FF0000", "00BD42", "005EA1", "0000FF"};
    QTest::newRow("linear, a hard edge between characters")
        << Blend::Linear << std::vector{red, red, blue, blue} << std::vector<double>{0, 0.5, 0.5, 1}
        << QStringList{"FF0000", "FF0000", "0000FF", "0000FF"};
    QTest::newRow("linear, a hard edge on a character takes the later colour")
        << Blend::Linear << std::vector{red, red, blue, blue} << std::vector<double>{0, 0.5, 0.5, 1}
        << QStringList{"FF0000", "0000FF", "0000FF"};
    QTest::newRow("linear, a stop at the start hides the start colour")
        << Blend::Linear << std::vector{red, green, blue} << std::vector<double>{0, 0, 1}
        << QStringList{"00FF00", "008080", "0000FF"};
    QTest::newRow("oklab, a stop three quarters of the way")
        << Blend::Oklab << std::vector{red, green, blue} << std::vector<double>{0, 0.75, 1}
        << QStringList{"FF0000", "E58700", "B3C700", "00FF00", "0000FF"};
    QTest::newRow("steps, a stop half way is met on its character")
        << Blend::Steps << std::vector{red, green, html(0x000000)} << std::vector<double>{0, 0.5, 1}
        << QStringList{"FF0000", "807F00", "00FF00", "008000", "000100"};
    QTest::newRow("steps, a stop past the last but one character is what the last approaches")
        << Blend::Steps << std::vector{red, green, html(0x000000)} << std::vector<double>{0, 0.9, 1}
        << QStringList{"FF0000", "C03F00", "817E00", "42BD00", "03FC00"};
}

void TestBlend::placedStops()
{
    QFETCH(Blend, blend);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(std::vector<double>, positions);
    QFETCH(QStringList, expected);

    const ColorRamp ramp(blend, colors, positions);
    QCOMPARE(rampHex(ramp, expected.size()), expected);
}

void TestBlend::placedWhereEvenStopsStand_data()
{
    QTest::addColumn<Blend>("blend");
    for (Blend blend : {Blend::Linear, Blend::Oklab, Blend::Oklch, Blend::Hsv})
        QTest::newRow(blendName(blend)) << blend;
}

// Stops placed where evenly spaced ones stand give the same fade, however many characters.
void TestBlend::placedWhereEvenStopsStand()
{
    QFETCH(Blend, blend);

    const std::vector<RgbColor> colors{html(0x123456), html(0xFF8000), html(0x00FFFF),
                                       html(0x400040), html(0xFFFFFF)};
    const ColorRamp even(blend, colors);
    const ColorRamp placed(blend, colors, {0, 0.25, 0.5, 0.75, 1});
    for (qsizetype count : {2, 3, 4, 5, 9, 10, 17, 100, 1001, 65537})
        QCOMPARE(rampHex(placed, count), rampHex(even, count));
}

void TestBlend::curveBlends_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<HueWay>("hue");
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<QStringList>("expected");

    const RgbColor red = html(0xFF0000), green = html(0x00FF00), blue = html(0x0000FF);
    const RgbColor white = html(0xFFFFFF), black = html(0x000000), yellow = html(0xFFFF00);
    const RgbColor magenta = html(0xFF00FF);
    const HueWay shorter = HueWay::Shorter, longer = HueWay::Longer;

    // OKLCh, worked out independently from CSS Color 4's conversions (Ottosson's matrices, the
    // sRGB transfer function) and its hue rules, clipped and rounded.
    QTest::newRow("oklch red to blue, the short way through purple")
        << Blend::Oklch << shorter << std::vector{red, blue}
        << QStringList{"FF0000", "E8007B", "BA00C2", "7A00F4", "0000FF"};
    QTest::newRow("oklch red to blue, the long way through green")
        << Blend::Oklch << longer << std::vector{red, blue}
        << QStringList{"FF0000", "009300", "0000FF"};
    QTest::newRow("oklch lime to magenta, the long way through cyan")
        << Blend::Oklch << longer << std::vector{green, magenta}
        << QStringList{"00FF00", "00C8FF", "FF00FF"};
    QTest::newRow("oklch from white keeps the hue of blue")
        << Blend::Oklch << shorter << std::vector{white, blue}
        << QStringList{"FFFFFF", "74A3FF", "0000FF"};
    QTest::newRow("oklch from grey keeps the hue of lime")
        << Blend::Oklch << shorter << std::vector{html(0x808080), green}
        << QStringList{"808080", "6DC067", "00FF00"};
    QTest::newRow("oklch yellow to blue stays vivid")
        << Blend::Oklch << shorter << std::vector{yellow, blue}
        << QStringList{"FFFF00", "00E987", "00A7E8", "0000FF"};
    QTest::newRow("oklch stop met exactly")
        << Blend::Oklch << longer << std::vector{white, red, black}
        << QStringList{"FFFFFF", "FF0000", "000000"};
    // HSV, from the usual formulas of the hexcone model.
    QTest::newRow("hsv red to blue, the short way through magenta")
        << Blend::Hsv << shorter << std::vector{red, blue}
        << QStringList{"FF0000", "FF0080", "FF00FF", "8000FF", "0000FF"};
    QTest::newRow("hsv half a turn goes up the wheel")
        << Blend::Hsv << shorter << std::vector{red, html(0x00FFFF)}
        << QStringList{"FF0000", "80FF00", "00FFFF"};
    QTest::newRow("hsv hue way has no say") << Blend::Hsv << longer << std::vector{red, blue}
                                            << QStringList{"FF0000", "FF00FF", "0000FF"};
    QTest::newRow("hsv from white keeps the hue of blue")
        << Blend::Hsv << shorter << std::vector{white, blue}
        << QStringList{"FFFFFF", "8080FF", "0000FF"};
    QTest::newRow("hsv from black keeps the hue of orange")
        << Blend::Hsv << shorter << std::vector{black, html(0xFF8000)}
        << QStringList{"000000", "806040", "FF8000"};
    QTest::newRow("hsv lime to red through yellow")
        << Blend::Hsv << shorter << std::vector{green, red}
        << QStringList{"00FF00", "AAFF00", "FFAA00", "FF0000"};
    // MiniMessage: each character at k * (colours - 1) / (count - 1) colours along, each channel
    // a + t * (b - a) in single precision, rounded half up.
    QTest::newRow("minimessage red to blue")
        << Blend::MiniMessage << shorter << std::vector{red, blue}
        << QStringList{"FF0000", "AA0055", "5500AA", "0000FF"};
    QTest::newRow("minimessage halves round up")
        << Blend::MiniMessage << shorter << std::vector{red, blue}
        << QStringList{"FF0000", "800080", "0000FF"};
    QTest::newRow("minimessage through a stop, single precision rounding down at 7 and 11")
        << Blend::MiniMessage << shorter << std::vector{red, green, blue}
        << QStringList{"FF0000", "D52B00", "AA5500", "808000", "55AA00", "2BD500", "00FF00",
                       "00D52A", "00AA55", "008080", "0055AA", "002AD5", "0000FF"};
    QTest::newRow("minimessage four colours over 19")
        << Blend::MiniMessage << shorter
        << std::vector{html(0x0A141E), html(0xC86407), html(0x00FF09), html(0x6301FA)}
        << QStringList{"0A141E", "2A211A", "492F16", "693C13", "89490F", "A8570B", "C86407",
                       "A77E07", "859808", "64B208", "43CB08", "21E509", "00FF09", "11D531",
                       "21AA59", "328082", "4256AA", "522BD2", "6301FA"}; // linear: 532BD2
}

void TestBlend::curveBlends()
{
    QFETCH(Blend, blend);
    QFETCH(HueWay, hue);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(QStringList, expected);

    const ColorRamp ramp(blend, colors, {}, hue);
    QCOMPARE(rampHex(ramp, expected.size()), expected);
}

void TestBlend::miniMessagePhase_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<double>("phase");
    QTest::addColumn<QStringList>("expected");

    const RgbColor red = html(0xFF0000), green = html(0x00FF00), blue = html(0x0000FF);
    const std::vector<RgbColor> two{red, blue}, three{red, green, blue};
    // The first character stands phase * (colours - 1) colours along; past the last colour the
    // fade goes on towards the first. A negative phase takes the colours in reverse, from
    // 1 + phase.
    QTest::newRow("half along, back towards red")
        << Blend::MiniMessage << two << 0.5 << QStringList{"800080", "0000FF", "800080"};
    QTest::newRow("-0.5: reversed, half along")
        << Blend::MiniMessage << two << -0.5 << QStringList{"800080", "FF0000", "800080"};
    QTest::newRow("1: from the end round to the start")
        << Blend::MiniMessage << two << 1.0 << QStringList{"0000FF", "800080", "FF0000"};
    QTest::newRow("-1: reversed") << Blend::MiniMessage << two << -1.0
                                  << QStringList{"0000FF", "800080", "FF0000"};
    QTest::newRow("three colours, wrapping from blue to red")
        << Blend::MiniMessage << three << 0.25
        << QStringList{"808000", "00FF00", "008080", "0000FF", "800080"};
    QTest::newRow("three colours reversed, wrapping from red to blue")
        << Blend::MiniMessage << three << -0.25
        << QStringList{"808000", "FF0000", "800080", "0000FF", "008080"};
    QTest::newRow("one character stands at the phase")
        << Blend::MiniMessage << two << 0.5 << QStringList{"800080"};
    QTest::newRow("one character, no phase")
        << Blend::MiniMessage << two << 0.0 << QStringList{"FF0000"};
    // Past the ends of its range a phase is held to them, never read outside the colours.
    QTest::newRow("3 is 1") << Blend::MiniMessage << two << 3.0
                            << QStringList{"0000FF", "800080", "FF0000"};
    QTest::newRow("-7 is -1, three colours")
        << Blend::MiniMessage << three << -7.0 << QStringList{"0000FF", "00FF00", "FF0000"};
    QTest::newRow("NaN is none") << Blend::MiniMessage << two
                                 << std::numeric_limits<double>::quiet_NaN()
                                 << QStringList{"FF0000", "800080", "0000FF"};
    QTest::newRow("linear has no phase")
        << Blend::Linear << two << 0.5 << QStringList{"FF0000", "800080", "0000FF"};
}

void TestBlend::miniMessagePhase()
{
    QFETCH(Blend, blend);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(double, phase);
    QFETCH(QStringList, expected);

    const ColorRamp ramp(blend, colors, {}, HueWay::Shorter, phase);
    QCOMPARE(rampHex(ramp, expected.size()), expected);
}

void TestBlend::stretchesMatchEachPosition_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<HueWay>("hue");
    QTest::addColumn<std::vector<RgbColor>>("colors");
    QTest::addColumn<std::vector<double>>("positions");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<double>("phase");

    const std::vector<RgbColor> twoColors{html(0xFF0000), html(0x0000FF)};
    // Channels that rise and fall again within a segment, and a dark end where codes crowd.
    const std::vector<RgbColor> throughStops{html(0x00FF00), html(0xFF00FF), html(0x010203),
                                             html(0xFFFF00)};
    for (Blend blend : {Blend::Oklab, Blend::Oklch, Blend::Hsv, Blend::MiniMessage}) {
        for (HueWay hue : {HueWay::Shorter, HueWay::Longer}) {
            if (hue == HueWay::Longer && blend != Blend::Oklch)
                continue;
            const char *name = blendName(blend);
            const char *way = hue == HueWay::Longer ? ", longer" : "";
            QTest::addRow("%s%s, red to blue, 100000", name, way)
                << blend << hue << twoColors << std::vector<double>() << qsizetype(100000) << 0.0;
            QTest::addRow("%s%s, through stops, 54321", name, way)
                << blend << hue << throughStops << std::vector<double>() << qsizetype(54321) << 0.0;
            QTest::addRow("%s%s, placed stops, 54321", name, way)
                << blend << hue << throughStops << std::vector<double>{0, 0.1, 0.1, 1}
                << qsizetype(54321) << 0.0;
            QTest::addRow("%s%s, yellow to blue, 300", name, way)
                << blend << hue << std::vector{html(0xFFFF00), html(0x0000FF)}
                << std::vector<double>() << qsizetype(300) << 0.0;
        }
    }
    // A phase: stretches that wrap round from the last colour to the first.
    QTest::newRow("minimessage, through stops, phase 0.7, 54321")
        << Blend::MiniMessage << HueWay::Shorter << throughStops << std::vector<double>()
        << qsizetype(54321) << 0.7;
    QTest::newRow("minimessage, red to blue, phase -0.3, 100000")
        << Blend::MiniMessage << HueWay::Shorter << twoColors << std::vector<double>()
        << qsizetype(100000) << -0.3;
}

// A long fade fills whole stretches of one colour at once; each position asked for alone is
// worked out on its own, and the two must agree everywhere.
void TestBlend::stretchesMatchEachPosition()
{
    QFETCH(Blend, blend);
    QFETCH(HueWay, hue);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(std::vector<double>, positions);
    QFETCH(qsizetype, count);
    QFETCH(double, phase);

    const ColorRamp ramp(blend, colors, positions, hue, phase);
    std::vector<RgbColor> whole(static_cast<size_t>(count));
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
    for (Blend blend :
         {Blend::Steps, Blend::Linear, Blend::Oklab, Blend::Oklch, Blend::Hsv, Blend::MiniMessage})
        QVERIFY(blendFromName(QString::fromLatin1(blendName(blend))) == blend);
    QVERIFY(!blendFromName(u"OKLAB"));
    QVERIFY(!blendFromName(u""));
}

QTEST_GUILESS_MAIN(TestBlend)
#include "tst_blend.moc"
