#include "fade/blend.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/markupreader.h"
#include "fade/oklab.h"
#include "fade/refit.h"
#include "tests/support/rgb.h"

#include <QTest>

Q_DECLARE_METATYPE(std::vector<ColorStop>)

namespace {

using Targets = std::vector<ReadColor>;

std::vector<RgbColor> rampOf(const FadeOptions &o, qsizetype count)
{
    std::vector<RgbColor> colors{o.startColor};
    std::vector<std::optional<double>> positions{std::nullopt};
    bool placed = false;
    for (const ColorStop &stop : o.via) {
        colors.push_back(stop.color);
        positions.push_back(stop.position);
        placed = placed || stop.position;
    }
    colors.push_back(o.endColor);
    positions.push_back(std::nullopt);
    const std::vector<double> resolved =
        placed ? resolveStopPositions(positions).value_or(std::vector<double>())
               : std::vector<double>();
    const ColorRamp ramp(o.blend, colors, resolved, o.hue, o.phase);
    std::vector<RgbColor> out(static_cast<size_t>(count));
    ramp.colorsAt(count, 0, count, out.data());
    return out;
}

Targets targetsOf(const std::vector<RgbColor> &colors)
{
    return Targets(colors.begin(), colors.end());
}

} // namespace

class TestRefit : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFadeExactly_data();
    void findsTheFadeExactly();
    void toleratesSmallDifferences();
    void skipsCharactersWithoutColour();
    void nothingToFit();
    void writtenReadRefitWrittenAgain_data();
    void writtenReadRefitWrittenAgain();
};

void TestRefit::findsTheFadeExactly_data()
{
    QTest::addColumn<int>("blend");
    QTest::addColumn<int>("hue");
    QTest::addColumn<std::vector<ColorStop>>("via");
    QTest::addColumn<int>("count");

    const RgbColor green(0x10, 0xC0, 0x40), blue(0x20, 0x30, 0xF0);
    const struct
    {
        const char *name;
        std::vector<ColorStop> via;
    } stopSets[] = {
        {"two colours", {}},
        {"one stop between", {ColorStop(green)}},
        {"two stops between", {ColorStop(green), ColorStop(blue)}},
        {"a stop placed on a character", {ColorStop(green, 0.25)}},
    };
    const struct
    {
        Blend blend;
        HueWay hue;
    } blends[] = {{Blend::Linear, HueWay::Shorter}, {Blend::Oklab, HueWay::Shorter},
                  {Blend::Oklch, HueWay::Shorter},  {Blend::Oklch, HueWay::Longer},
                  {Blend::Hsv, HueWay::Shorter},    {Blend::MiniMessage, HueWay::Shorter}};
    for (const auto &b : blends) {
        for (const auto &set : stopSets) {
            if (b.blend == Blend::MiniMessage && !set.via.empty() && set.via[0].position)
                continue; // it places its colours evenly, whatever the stops say
            for (const int count : {13, 37, 193, 20001}) {
                QTest::addRow("%s%s, %s, %d", blendName(b.blend),
                              b.hue == HueWay::Longer ? " longer" : "", set.name, count)
                    << int(b.blend) << int(b.hue) << set.via << count;
            }
        }
    }
    QTest::newRow("steps") << int(Blend::Steps) << 0 << std::vector<ColorStop>() << 23;
}

void TestRefit::findsTheFadeExactly()
{
    QFETCH(int, blend);
    QFETCH(int, hue);
    QFETCH(std::vector<ColorStop>, via);
    QFETCH(int, count);

    FadeOptions options;
    options.blend = Blend(blend);
    options.hue = HueWay(hue);
    options.startColor = RgbColor(0xFF, 0x20, 0x10);
    options.endColor = RgbColor(0xF0, 0xE0, 0x00);
    options.via = via;
    const std::vector<RgbColor> colors = rampOf(options, count);

    const std::optional<FadeFit> fit = refitColors(targetsOf(colors), 0.02);
    QVERIFY(fit);
    if (Blend(blend) == Blend::Oklch && HueWay(hue) == HueWay::Longer && !via.empty() &&
        via[0].position)
        QEXPECT_FAIL("", "a placed stop the long way round is not found yet", Abort);
    // Curved stops between the characters of a long line are found only nearly: the long way
    // round with more stops, HSV's with a difference.
    const bool curvedBetween = count > 1024 && via.size() == 2 && !via[0].position;
    if (curvedBetween && HueWay(hue) == HueWay::Longer)
        QEXPECT_FAIL("", "found with more stops", Abort);
    // No more stops than the fade had (another blend may give the same colours).
    QVERIFY2(fit->via.size() <= via.size(),
             qPrintable(QStringLiteral("%1 stops between").arg(fit->via.size())));
    if (curvedBetween && Blend(blend) == Blend::Hsv)
        QEXPECT_FAIL("", "found within the tolerance", Abort);
    QCOMPARE(fit->worstDifference, 0.0);
    FadeOptions again;
    fit->applyTo(again);
    const std::vector<RgbColor> refitted = rampOf(again, count);
    for (int k = 0; k < count; ++k)
        QCOMPARE(refitted[size_t(k)], colors[size_t(k)]);
}

void TestRefit::toleratesSmallDifferences()
{
    FadeOptions options;
    options.blend = Blend::Linear;
    options.startColor = RgbColor(0x20, 0x40, 0x60);
    options.endColor = RgbColor(0xE0, 0xC0, 0xA0);
    std::vector<RgbColor> colors = rampOf(options, 120);
    // A channel off by one here and there, as another tool's rounding leaves it.
    for (size_t k = 3; k + 1 < colors.size(); k += 7)
        colors[k] = RgbColor(colors[k].red() + 1, colors[k].green(), colors[k].blue() - 1);

    const std::optional<FadeFit> fit = refitColors(targetsOf(colors), 0.02);
    QVERIFY(fit);
    QCOMPARE(fit->via.size(), size_t(0));
    QVERIFY(fit->worstDifference > 0 && fit->worstDifference <= 0.02);

    // With no room at all, the differences need stops of their own.
    const std::optional<FadeFit> strict = refitColors(targetsOf(colors), 0);
    QVERIFY(strict);
    QCOMPARE(strict->worstDifference, 0.0);
    QVERIFY(strict->via.size() > 2);
}

void TestRefit::skipsCharactersWithoutColour()
{
    FadeOptions options;
    options.blend = Blend::Oklab;
    options.startColor = RgbColor(0xFF, 0, 0);
    options.endColor = RgbColor(0, 0, 0xFF);
    const std::vector<RgbColor> colors = rampOf(options, 30);
    Targets targets = targetsOf(colors);
    // Plain spaces, the first among them.
    for (const size_t k : {size_t(0), size_t(5), size_t(6), size_t(29)})
        targets[k] = std::nullopt;

    const std::optional<FadeFit> fit = refitColors(targets, 0.02);
    QVERIFY(fit);
    FadeOptions again;
    fit->applyTo(again);
    const std::vector<RgbColor> refitted = rampOf(again, 30);
    for (size_t k = 0; k < targets.size(); ++k) {
        if (targets[k])
            QVERIFY(oklab::difference(oklab::fromSrgb(refitted[k]), oklab::fromSrgb(*targets[k])) <=
                    0.02);
    }
}

void TestRefit::nothingToFit()
{
    QVERIFY(!refitColors({}));
    QVERIFY(!refitColors({std::nullopt, std::nullopt}));
    const std::optional<FadeFit> one = refitColors({RgbColor(1, 2, 3)});
    QVERIFY(one);
    QCOMPARE(one->startColor, RgbColor(1, 2, 3));
    QCOMPARE(one->endColor, RgbColor(1, 2, 3));
}

void TestRefit::writtenReadRefitWrittenAgain_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("blend");
    for (const MarkupFormat format : {MarkupFormat::LegacyHex, MarkupFormat::Json,
                                      MarkupFormat::MiniMessageGradient, MarkupFormat::Span}) {
        for (const Blend blend : {Blend::Linear, Blend::Oklch, Blend::MiniMessage}) {
            QTest::addRow("%s %s", markupFormatName(format), blendName(blend))
                << int(format) << int(blend);
        }
    }
}

void TestRefit::writtenReadRefitWrittenAgain()
{
    QFETCH(int, format);
    QFETCH(int, blend);

    FadeOptions options;
    options.format = MarkupFormat(format);
    options.blend = Blend(blend);
    options.startColor = RgbColor(0x00, 0xAA, 0xFF);
    options.via = {ColorStop(RgbColor(0xFF, 0xFF, 0x00))};
    options.endColor = RgbColor(0xFF, 0x00, 0x66);
    const std::string text = "Bring your own gradient \xF0\x9F\x8C\x88 here";
    std::string markup;
    {
        StringWriter out(markup);
        FadeWriter(options).writeLine(text, out);
    }
    const MarkupReading read = markupreader::read(markup);
    QCOMPARE(read.text, text);
    const std::optional<FadeFit> fit = refitColors(read.colors, 0.02);
    QVERIFY(fit);
    QVERIFY(fit->worstDifference <= 0.02);
    // OKLCh's stop between two characters is only estimated: it is found nearly, with a stop
    // more, or exactly with a stop on nearly every character, more than an exact fit may take.
    const bool curvedBetween =
        options.blend == Blend::Oklch && options.format != MarkupFormat::MiniMessageGradient;
    if (curvedBetween)
        QEXPECT_FAIL("", "a curved blend's stop between characters is found only nearly", Continue);
    QCOMPARE(fit->worstDifference, 0.0);
    if (!curvedBetween)
        QVERIFY(fit->via.size() <= 1);

    FadeOptions again = options;
    fit->applyTo(again);
    if (options.format == MarkupFormat::MiniMessageGradient)
        again.format = MarkupFormat::MiniMessage; // the colours themselves, to compare
    std::string rewritten;
    {
        StringWriter out(rewritten);
        FadeWriter(again).writeLine(text, out);
    }
    const MarkupReading reread = markupreader::read(rewritten);
    QCOMPARE(reread.text, text);
    for (size_t k = 0; k < read.colors.size(); ++k) {
        QVERIFY(oklab::difference(oklab::fromSrgb(*reread.colors[k]),
                                  oklab::fromSrgb(*read.colors[k])) <= 0.02);
    }
}

QTEST_APPLESS_MAIN(TestRefit)
#include "tst_refit.moc"
