#include "fade/fade.h"
#include "fade/oklab.h"
#include "fade/tagstops.h"
#include "tests/support/rgb.h"
#include "tests/support/servergradient.h"

#include <QRegularExpression>
#include <QTest>

namespace {

FadeOptions gradientOptions(Blend blend, RgbColor start, RgbColor end,
                            std::vector<ColorStop> via = {})
{
    FadeOptions options;
    options.format = MarkupFormat::MiniMessageGradient;
    options.blend = blend;
    options.startColor = start;
    options.endColor = end;
    options.via = std::move(via);
    return options;
}

// The colours of the tag a markup starts with.
std::vector<RgbColor> tagColors(const QString &markup)
{
    static const QRegularExpression tag(QStringLiteral("^<gradient((?::#[0-9a-f]{6})+)>"));
    const QRegularExpressionMatch match = tag.match(markup);
    std::vector<RgbColor> colors;
    if (!match.hasMatch())
        return colors;
    for (const QString &hex : match.captured(1).split(u':', Qt::SkipEmptyParts))
        colors.push_back(RgbColor::fromRgb(hex.mid(1).toUInt(nullptr, 16)));
    return colors;
}

// The largest OKLab ΔE × 100 between the server's colours for a tag and the perceptual fade.
double largestDifference(const std::vector<RgbColor> &stops, const FadeOptions &options,
                         const QString &text)
{
    FadeOptions own = options;
    own.format = MarkupFormat::MiniMessage;
    const std::vector<RgbColor> fade = makeFade(text, own).charColors;
    const std::vector<RgbColor> served =
        TestSupport::serverGradientColors(stops, 0, std::ptrdiff_t(fade.size()));
    double largest = 0;
    for (size_t k = 0; k < fade.size(); ++k)
        largest = std::max(
            largest, oklab::difference(oklab::fromSrgb(served[k]), oklab::fromSrgb(fade[k])) * 100);
    return largest;
}

} // namespace

Q_DECLARE_METATYPE(FadeOptions)

// A perceptual fade written in the server's own gradient tag, checked against an independent
// model of how the server colours the text.
class TestTagStops : public QObject
{
    Q_OBJECT

private slots:
    void withinTarget_data();
    void withinTarget();
    void lengthLimit_data();
    void lengthLimit();
    void othersUntouched_data();
    void othersUntouched();
};

void TestTagStops::withinTarget_data()
{
    QTest::addColumn<FadeOptions>("options");
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("deltaE");
    const RgbColor red(0xFF, 0, 0), blue(0, 0, 0xFF), black(0, 0, 0), white(0xFF, 0xFF, 0xFF),
        yellow(0xFF, 0xFF, 0), purple(0x80, 0, 0x80);
    for (const int length : {2, 3, 12, 80, 256}) {
        for (const double deltaE : {2.0, 0.5}) {
            QTest::addRow("oklab red-blue, %d, %g", length, deltaE)
                << gradientOptions(Blend::Oklab, red, blue) << length << deltaE;
            QTest::addRow("oklch red-blue, %d, %g", length, deltaE)
                << gradientOptions(Blend::Oklch, red, blue) << length << deltaE;
            QTest::addRow("hsv yellow-purple via white, %d, %g", length, deltaE)
                << gradientOptions(Blend::Hsv, yellow, purple, {ColorStop(white)}) << length
                << deltaE;
            QTest::addRow("oklab black-white, %d, %g", length, deltaE)
                << gradientOptions(Blend::Oklab, black, white) << length << deltaE;
        }
    }
}

void TestTagStops::withinTarget()
{
    QFETCH(FadeOptions, options);
    QFETCH(int, length);
    QFETCH(double, deltaE);
    const QString text = QString(length, u'x');
    const QByteArray utf8 = text.toUtf8();
    const tagstops::Fit fit = tagstops::fitLine(
        options, std::string_view(utf8.constData(), size_t(utf8.size())), deltaE, 0);
    QVERIFY(fit.withinTarget);
    QCOMPARE(int(fit.options.blend), int(Blend::MiniMessage));

    // The markup's tag holds the colours, and the server's colours for it are as near as told.
    const Fade fade = makeFade(text, fit.options);
    if (deltaE == tagstops::defaultDeltaE)
        QCOMPARE(makeFade(text, options).markup, fade.markup);
    const std::vector<RgbColor> stops = tagColors(fade.markup);
    QCOMPARE(qsizetype(stops.size()), qsizetype(options.via.size()) + 2 + fit.addedStops);
    QCOMPARE(stops.front(), options.startColor);
    QCOMPARE(stops.back(), options.endColor);
    const double reached = largestDifference(stops, options, text);
    QVERIFY2(reached <= deltaE, qPrintable(QString::number(reached)));
    QVERIFY(qAbs(reached - fit.largestDifference) < 1e-9);
    // The preview shows what the server shows.
    QCOMPARE(fade.charColors, TestSupport::serverGradientColors(stops, 0, length));

    // The fewest: with one colour less the target is not reached.
    if (fit.addedStops > 0) {
        const tagstops::Fit fewer =
            tagstops::fitColors(options, length, deltaE, qsizetype(stops.size()) - 1);
        QVERIFY(!fewer.withinTarget);
        QVERIFY(fewer.largestDifference > deltaE);
    }
}

void TestTagStops::lengthLimit_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("withinTarget");
    // "<gradient:#ff0000:#0000ff>" and "</gradient>" around 40 characters: 77 code points.
    QTest::newRow("no room for a colour") << 77 << false;
    QTest::newRow("room for one") << 85 << false;
    QTest::newRow("room for two, less one") << 92 << false;
    QTest::newRow("room enough") << 400 << true;
}

void TestTagStops::lengthLimit()
{
    QFETCH(int, maxLength);
    QFETCH(bool, withinTarget);
    const FadeOptions options =
        gradientOptions(Blend::Oklch, RgbColor(0xFF, 0, 0), RgbColor(0, 0, 0xFF));
    const QString text(40, u'x');
    LineFitter::Fit lineFit;
    const Fade fade = makeFade(text, options, maxLength, &lineFit);
    QVERIFY(lineFit.fits);
    QVERIFY(fade.markup.toUcs4().size() <= maxLength);
    const QByteArray utf8 = text.toUtf8();
    const tagstops::Fit fit = tagstops::fitLine(options, std::string_view(utf8.constData(), 40),
                                                tagstops::defaultDeltaE, maxLength);
    QCOMPARE(fit.withinTarget, withinTarget);
    QCOMPARE(qsizetype(tagColors(fade.markup).size()), 2 + fit.addedStops);
    // Whatever the limit allowed is the nearest it could come: more room never comes out worse.
    const tagstops::Fit roomier = tagstops::fitLine(options, std::string_view(utf8.constData(), 40),
                                                    tagstops::defaultDeltaE, maxLength + 8);
    QVERIFY(roomier.largestDifference <= fit.largestDifference);
}

void TestTagStops::othersUntouched_data()
{
    QTest::addColumn<FadeOptions>("options");
    FadeOptions linear = gradientOptions(Blend::Linear, RgbColor(0xFF, 0, 0), RgbColor(0, 0, 0xFF));
    QTest::newRow("the gradient with a linear blend") << linear;
    FadeOptions oklabElsewhere = linear;
    oklabElsewhere.format = MarkupFormat::MiniMessage;
    oklabElsewhere.blend = Blend::Oklab;
    QTest::newRow("oklab in a format of per-character colours") << oklabElsewhere;
}

void TestTagStops::othersUntouched()
{
    QFETCH(FadeOptions, options);
    QVERIFY(!tagstops::wanted(options));
    const tagstops::Fit fit = tagstops::fitColors(options, 100, 0.1, 0);
    QCOMPARE(fit.addedStops, 0);
    QVERIFY(fit.options.via.empty());
}

QTEST_APPLESS_MAIN(TestTagStops)
#include "tst_tagstops.moc"
