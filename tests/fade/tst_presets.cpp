#include "fade/contrastratio.h"
#include "fade/fade.h"
#include "fade/presets.h"
#include "tests/support/rgb.h"

#include <QTest>

// The named gradients that are no flag are meant for any background: their fades must pass the
// window's own contrast check on white and on black.
class TestPresets : public QObject
{
    Q_OBJECT

private slots:
    void readableOnLightAndDark_data();
    void readableOnLightAndDark();
    void namesInAnyCase();
};

void TestPresets::readableOnLightAndDark_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RgbColor>("background");
    for (const char *name : {"sunset", "ocean", "fire", "forest", "aurora", "candy"}) {
        QTest::addRow("%s on white", name)
            << QString::fromLatin1(name) << RgbColor::fromRgb(0xFFFFFF);
        QTest::addRow("%s on black", name)
            << QString::fromLatin1(name) << RgbColor::fromRgb(0x000000);
    }
}

void TestPresets::readableOnLightAndDark()
{
    QFETCH(QString, name);
    QFETCH(RgbColor, background);

    const Preset *preset = presetByName(name);
    QVERIFY(preset);
    // As the window fades a chosen preset: its inner colours as stops, which make it linear.
    FadeOptions options;
    options.startColor = preset->colors.front();
    options.endColor = preset->colors.back();
    for (size_t k = 1; k + 1 < preset->colors.size(); ++k)
        options.via.emplace_back(preset->colors[k]);
    options.blend = Blend::Linear;
    const Fade fade = makeFade(QString(200, u'x'), options);
    const std::optional<Contrast::Stretch> hard = Contrast::hardToRead(fade.charColors, background);
    QVERIFY2(!hard, hard ? qPrintable(QStringLiteral("characters %1 to %2 are hard to read")
                                          .arg(hard->first + 1)
                                          .arg(hard->last + 1))
                         : "");
}

// The window refuses "ocean" for a gradient of the user's own beside "Ocean"; the command line
// takes the names in any case alike.
void TestPresets::namesInAnyCase()
{
    QVERIFY(presetByName(u"ocean"));
    QCOMPARE(presetByName(u"OCEAN"), presetByName(u"ocean"));
    QCOMPARE(presetByName(u"Ocean"), presetByName(u"ocean"));
    QVERIFY(!presetByName(u"oceans"));
}

QTEST_APPLESS_MAIN(TestPresets)
#include "tst_presets.moc"
