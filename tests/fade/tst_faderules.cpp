#include "fade/faderules.h"

#include <QTest>

namespace {

FadeChoices choices(MarkupFormat format, Blend blend, bool strict, bool blendGiven = true)
{
    FadeChoices c;
    c.options.format = format;
    c.options.blend = blend;
    c.strict = strict;
    c.blendGiven = blendGiven;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(FadeChoices)
Q_DECLARE_METATYPE(std::optional<FadeRule>)
Q_DECLARE_METATYPE(std::vector<FadeRule>)

// The rules between options, strict as on the command line and lenient as in the window.
class TestFadeRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void TestFadeRules::rules_data()
{
    QTest::addColumn<FadeChoices>("choices");
    QTest::addColumn<std::optional<FadeRule>>("error");
    QTest::addColumn<std::vector<FadeRule>>("notes");
    QTest::addColumn<Blend>("blend");
    using R = FadeRule;
    const std::optional<FadeRule> none;
    const ColorStop placed(RgbColor(0, 0xFF, 0), 0.3), unplaced(RgbColor(0, 0xFF, 0));

    QTest::newRow("classic") << choices(MarkupFormat::Font, Blend::Steps, true) << none
                             << std::vector<R>{} << Blend::Steps;
    {
        FadeChoices c = choices(MarkupFormat::Font, Blend::Steps, true);
        c.options.via = {placed};
        QTest::newRow("steps with a placed stop stay steps")
            << c << none << std::vector<R>{} << Blend::Steps;
        c.blendGiven = false;
        QTest::newRow("stops without a blend are linear")
            << c << none << std::vector<R>{R::StopsChooseLinear} << Blend::Linear;
    }
    QTest::newRow("gradient refuses a blend its tag cannot carry")
        << choices(MarkupFormat::MiniMessageGradient, Blend::Linear, true)
        << std::optional(R::FormatChoosesBlend) << std::vector<R>{} << Blend::Linear;
    QTest::newRow("gradient takes its own blend in the window")
        << choices(MarkupFormat::MiniMessageGradient, Blend::Steps, false) << none
        << std::vector<R>{R::FormatChoosesBlend} << Blend::MiniMessage;
    // The tag carries a perceptual blend in extra colours.
    for (const Blend perceptual : {Blend::Oklab, Blend::Oklch, Blend::Hsv}) {
        for (const bool strict : {true, false}) {
            QTest::addRow("gradient carries %s, %s", blendName(perceptual),
                          strict ? "strict" : "lenient")
                << choices(MarkupFormat::MiniMessageGradient, perceptual, strict) << none
                << std::vector<R>{} << perceptual;
        }
    }
    {
        FadeChoices c = choices(MarkupFormat::MiniMessageGradient, Blend::Steps, true, false);
        c.options.via = {placed};
        c.positionsGiven = true;
        QTest::newRow("gradient refuses placed stops")
            << c << std::optional(R::StopsSpreadEvenly) << std::vector<R>{} << Blend::Steps;
        c.strict = false;
        c.positionsGiven = false;
        QTest::newRow("gradient spreads the strip's stops evenly")
            << c << none
            << std::vector<R>{R::StopsSpreadEvenly, R::StopsChooseLinear, R::FormatChoosesBlend}
            << Blend::MiniMessage;
        c.options.via = {unplaced};
        c.strict = true;
        QTest::newRow("gradient takes unplaced stops")
            << c << none << std::vector<R>{R::StopsChooseLinear, R::FormatChoosesBlend}
            << Blend::MiniMessage;
    }
    {
        FadeChoices c = choices(MarkupFormat::Font, Blend::Linear, true);
        c.phaseGiven = true;
        c.options.phase = 0.5;
        QTest::newRow("phase with another blend")
            << c << std::optional(R::PhaseNeedsMiniMessage) << std::vector<R>{} << Blend::Linear;
        c.blendGiven = false;
        c.options.via = {unplaced};
        QTest::newRow("phase chooses minimessage, before the stops choose linear")
            << c << none << std::vector<R>{R::PhaseChoosesBlend} << Blend::MiniMessage;
    }
    {
        FadeChoices c = choices(MarkupFormat::Font, Blend::Hsv, true);
        c.hueGiven = true;
        QTest::newRow("hue outside oklch")
            << c << none << std::vector<R>{R::HueNeedsOklch} << Blend::Hsv;
    }
    {
        FadeChoices c = choices(MarkupFormat::Span, Blend::Steps, true);
        c.options.decorations = Obfuscated;
        QTest::newRow("a decoration the format lacks")
            << c << std::optional(R::DecorationMissing) << std::vector<R>{} << Blend::Steps;
        c.strict = false;
        QTest::newRow("a decoration the format lacks, left out")
            << c << none << std::vector<R>{R::DecorationMissing} << Blend::Steps;
    }
    {
        FadeChoices c = choices(MarkupFormat::Bbcode, Blend::Steps, true);
        c.options.incName = true;
        c.options.faceName = QStringLiteral("Arial]");
        QTest::newRow("bracket in a bbcode face")
            << c << std::optional(R::BracketInBbcode) << std::vector<R>{} << Blend::Steps;
        c.options.incName = false;
        QTest::newRow("bracket in a face not included")
            << c << none << std::vector<R>{} << Blend::Steps;
    }
    {
        FadeChoices c = choices(MarkupFormat::Span, Blend::Steps, true);
        c.options.incSize = true;
        c.options.sizeText = QStringLiteral("big");
        QTest::newRow("span size no CSS")
            << c << std::optional(R::SizeNotCss) << std::vector<R>{} << Blend::Steps;
    }
    {
        FadeChoices c = choices(MarkupFormat::Json, Blend::Steps, true);
        c.options.incName = true;
        c.options.includeQuote = false;
        QTest::newRow("face and quotes in json have no say")
            << c << none << std::vector<R>{R::FaceAndSizeNeedWrapper, R::QuotesNeedFont}
            << Blend::Steps;
    }
}

void TestFadeRules::rules()
{
    QFETCH(FadeChoices, choices);
    QFETCH(std::optional<FadeRule>, error);
    QFETCH(std::vector<FadeRule>, notes);
    QFETCH(Blend, blend);

    const FadeRuling ruling = applyFadeRules(choices);
    QCOMPARE(ruling.error.has_value(), error.has_value());
    if (error)
        QCOMPARE(int(ruling.error->rule), int(*error));
    std::vector<FadeRule> noted;
    for (const FadeFinding &note : ruling.notes)
        noted.push_back(note.rule);
    QCOMPARE(noted, notes);
    if (error)
        return;
    QCOMPARE(int(ruling.options.blend), int(blend));
    // What the options keep can always be written: no decoration the format lacks, and no
    // positions where the colours are spread evenly.
    if (!choices.strict && choices.options.format == MarkupFormat::MiniMessageGradient) {
        for (const ColorStop &stop : ruling.options.via)
            QVERIFY(!stop.position);
    }
    if (!choices.strict)
        QCOMPARE(ruling.options.decorations & Obfuscated,
                 choices.options.format == MarkupFormat::Span
                     ? 0u
                     : choices.options.decorations & Obfuscated);
}

QTEST_APPLESS_MAIN(TestFadeRules)
#include "tst_faderules.moc"
