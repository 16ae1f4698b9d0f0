#include "fade/presets.h"
#include "mainwin/windowmodel.h"

#include <QTest>

namespace {

WindowControls withStops(const QString &blend, int stops)
{
    WindowControls controls;
    controls.format = QStringLiteral("font");
    controls.blend = blend;
    for (int k = 0; k < stops; ++k)
        controls.stops.emplace_back(RgbColor(0, 0xFF, 0), (k + 1) / double(stops + 1));
    return controls;
}

} // namespace

// The window's fade without a widget: what the controls give and what the window chooses.
class TestWindowModel : public QObject
{
    Q_OBJECT

private slots:
    void blendAfterColorsChanged_data();
    void blendAfterColorsChanged();
    void restoredGradient_data();
    void restoredGradient();
    void enabledControls_data();
    void enabledControls();
    void stripLookFollowsTheFormat();
    void optionsDropWhatTheFormatCannotKeep();
};

void TestWindowModel::blendAfterColorsChanged_data()
{
    QTest::addColumn<QStringList>("blends");   // the list's choice at each change
    QTest::addColumn<QList<int>>("stops");     // the strip's stops at each change
    QTest::addColumn<QStringList>("expected"); // the list's choice after each

    QTest::newRow("stops appear under steps")
        << QStringList{"steps"} << QList<int>{1} << QStringList{"linear"};
    QTest::newRow("steps chosen with stops stays")
        << QStringList{"steps", "steps"} << QList<int>{1, 2} << QStringList{"linear", "steps"};
    QTest::newRow("stops appear under another blend")
        << QStringList{"oklab"} << QList<int>{1} << QStringList{"oklab"};
    QTest::newRow("stops gone and back")
        << QStringList{"steps", "steps", "steps"} << QList<int>{1, 0, 1}
        << QStringList{"linear", "steps", "linear"};
    QTest::newRow("no stops") << QStringList{"steps"} << QList<int>{0} << QStringList{"steps"};
}

void TestWindowModel::blendAfterColorsChanged()
{
    QFETCH(QStringList, blends);
    QFETCH(QList<int>, stops);
    QFETCH(QStringList, expected);

    WindowModel model;
    QStringList got;
    for (qsizetype i = 0; i < blends.size(); ++i)
        got << model.blendAfterColorsChanged(withStops(blends[i], stops[i]));
    QCOMPARE(got, expected);
}

void TestWindowModel::restoredGradient_data()
{
    QTest::addColumn<QString>("gradient");
    QTest::addColumn<bool>("presetColors");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a preset with its colours") << "bi" << true << "bi";
    QTest::newRow("a preset with other colours") << "bi" << false << "custom";
    QTest::newRow("custom") << "custom" << false << "custom";
}

void TestWindowModel::restoredGradient()
{
    QFETCH(QString, gradient);
    QFETCH(bool, presetColors);
    QFETCH(QString, expected);

    WindowControls controls;
    controls.gradient = gradient;
    if (presetColors) {
        const Preset *preset = WindowModel::presetToApply(gradient);
        QVERIFY(preset);
        controls.startColor = preset->colors.front();
        controls.endColor = preset->colors.back();
        for (size_t k = 1; k + 1 < preset->colors.size(); ++k)
            controls.stops.emplace_back(preset->colors[k], 0.5);
        QVERIFY(WindowModel::hasPresetColors(controls, *preset));
    }
    QCOMPARE(WindowModel::restoredGradient(controls), expected);
}

void TestWindowModel::enabledControls_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<bool>("face");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<bool>("ownColors");
    QTest::addColumn<bool>("blend");
    QTest::newRow("font") << MarkupFormat::Font << true << true << true << true;
    QTest::newRow("span") << MarkupFormat::Span << true << false << true << true;
    QTest::newRow("json") << MarkupFormat::Json << false << false << true << true;
    // The server's tag carries a perceptual blend in extra colours.
    QTest::newRow("gradient") << MarkupFormat::MiniMessageGradient << false << false << false
                              << true;
}

void TestWindowModel::enabledControls()
{
    QFETCH(MarkupFormat, format);
    QFETCH(bool, face);
    QFETCH(bool, quotes);
    QFETCH(bool, ownColors);
    QFETCH(bool, blend);
    const EnabledControls enabled = WindowModel::enabledControls(format);
    QCOMPARE(enabled.face, face);
    QCOMPARE(enabled.size, face);
    QCOMPARE(enabled.quotes, quotes);
    QCOMPARE(enabled.blend, blend);
    QCOMPARE(enabled.merge, ownColors);
    QCOMPARE(enabled.plainSpace, ownColors);
}

void TestWindowModel::stripLookFollowsTheFormat()
{
    WindowControls controls = withStops(QStringLiteral("oklch"), 1);
    StripLook look = WindowModel::stripLook(controls);
    QCOMPARE(int(look.blend), int(Blend::Oklch));
    QVERIFY(!look.evenlySpaced);
    // The server's tag carries OKLCh in extra colours, its stops spread evenly.
    controls.format = QStringLiteral("minimessage-gradient");
    look = WindowModel::stripLook(controls);
    QCOMPARE(int(look.blend), int(Blend::Oklch));
    QVERIFY(look.evenlySpaced);
    // It cannot carry a linear blend with placed stops: the server's own.
    controls.blend = QStringLiteral("linear");
    look = WindowModel::stripLook(controls);
    QCOMPARE(int(look.blend), int(Blend::MiniMessage));
    QVERIFY(look.evenlySpaced);
}

void TestWindowModel::optionsDropWhatTheFormatCannotKeep()
{
    WindowControls controls = withStops(QStringLiteral("linear"), 2);
    controls.format = QStringLiteral("minimessage-gradient");
    const FadeRuling ruling = WindowModel::ruling(controls);
    QVERIFY(!ruling.error);
    QVERIFY(ruling.hasNote(FadeRule::StopsSpreadEvenly));
    for (const ColorStop &stop : ruling.options.via)
        QVERIFY(!stop.position);
    // An unknown stored format is the first one's.
    controls.format = QStringLiteral("xml");
    QCOMPARE(int(WindowModel::options(controls).format), int(MarkupFormat::Font));
}

QTEST_APPLESS_MAIN(TestWindowModel)
#include "tst_windowmodel.moc"
