#include "fade/codepalette.h"
#include "fade/markupreader.h"
#include "mainwin/animatecontrol.h"
#include "tests/support/findchild.h"
#include "tests/support/rgb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(CodePalette)

namespace {

FadeOptions redToBlue(MarkupFormat format = MarkupFormat::MiniMessage)
{
    FadeOptions options;
    options.format = format;
    options.startColor = RgbColor(0xFF, 0, 0);
    options.endColor = RgbColor(0, 0, 0xFF);
    options.blend = Blend::Oklab;
    return options;
}

Fade fadeOf(const FadeOptions &options, const QString &text = QStringLiteral("Animated"))
{
    return text.contains(u'\n') ? makeLinesFade(text, options, LinesFade::OneFade, 0, nullptr)
                                : makeFade(text, options);
}

// Each character's colour, as a reader of the format reads code; none for a line break, which no
// code colours.
QList<RgbColor> colorsReadFrom(const QString &code, MarkupFormat format)
{
    const QByteArray utf8 = code.toUtf8();
    const MarkupReading reading = markupreader::read(
        std::string_view(utf8.constData(), size_t(utf8.size())), readFormOf(format));
    QList<RgbColor> colors;
    for (qsizetype k = 0; k < reading.characterCount(); ++k) {
        if (reading.character(k) != "\n")
            colors << reading.colors[size_t(k)].value_or(RgbColor::fromRgb(0xABCDEF));
    }
    return colors;
}

void click(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

} // namespace

// The preview's animation: started by the user only, frames from the still fade, the still fade
// back when stopped.
class TestAnimateControl : public QObject
{
    Q_OBJECT

private slots:
    void offUntilStarted();
    void playsFramesOfTheFade();
    void framesCarryTheirCode_data();
    void framesCarryTheirCode();
    void startedBeforeAFadePlaysOnceOneComes();
};

void TestAnimateControl::offUntilStarted()
{
    AnimateControl control;
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    control.setFade(fadeOf(redToBlue()), redToBlue());
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    QVERIFY(!animate->isChecked());
    QVERIFY(!control.isPlaying());
    QVERIFY(!frames.wait(3 * AnimateControl::frameInterval));
}

void TestAnimateControl::playsFramesOfTheFade()
{
    AnimateControl control;
    control.show();
    const Fade still = fadeOf(redToBlue());
    control.setFade(still, redToBlue());
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    FWR_FIND_CHILD(QComboBox, motion, &control, "cbxAnimate");
    motion->setCurrentIndex(motion->findText(QStringLiteral("Bounce")));
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    click(animate);
    QVERIFY(control.isPlaying());
    QVERIFY(frames.wait());
    const Fade first = frames.takeFirst().at(0).value<Fade>();
    QCOMPARE(first.text, still.text);
    QCOMPARE(first.charColors, Animation(Animation::Motion::Bounce, AnimateControl::framesPerRound)
                                   .frameColors(still.charColors, 1));
    // Stopped, the still fade comes back at once and nothing more is played.
    frames.clear();
    click(animate);
    QVERIFY(!control.isPlaying());
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.takeFirst().at(0).value<Fade>().charColors, still.charColors);
    QVERIFY(!frames.wait(3 * AnimateControl::frameInterval));
}

void TestAnimateControl::framesCarryTheirCode_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CodePalette>("palette");
    const QString text = QStringLiteral("Animated");
    QTest::newRow("minimessage") << MarkupFormat::MiniMessage << text << CodePalette::All;
    QTest::newRow("legacy section") << MarkupFormat::LegacySection << text << CodePalette::All;
    QTest::newRow("json") << MarkupFormat::Json << text << CodePalette::All;
    QTest::newRow("html") << MarkupFormat::Font << text << CodePalette::All;
    // The code can say only the nearest of the 16 colours: so does each frame's.
    QTest::newRow("legacy codes") << MarkupFormat::LegacyCodes << text << CodePalette::Legacy;
    // A line break is a character of the fade, but only a line break in the code.
    QTest::newRow("several lines")
        << MarkupFormat::MiniMessage << QStringLiteral("Two\nlines\nhere") << CodePalette::All;
    // One character gets a space, which has its colour too.
    QTest::newRow("one character")
        << MarkupFormat::LegacyHex << QStringLiteral("A") << CodePalette::All;
}

// Each frame's code is the frame: read back as a game client or a browser reads it, it has the
// frame's colours, as the format can say them; so a look that reads code moves with the frames.
void TestAnimateControl::framesCarryTheirCode()
{
    QFETCH(MarkupFormat, format);
    QFETCH(QString, text);
    QFETCH(CodePalette, palette);
    const std::unique_ptr<TerminalPalette> colors = makeTerminalPalette(palette);
    const auto shown = [&colors](RgbColor color) {
        return colors ? colors->nearest(color).rgb : color;
    };
    AnimateControl control;
    control.show();
    const Fade still = fadeOf(redToBlue(format), text);
    control.setFade(still, redToBlue(format));
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    FWR_FIND_CHILD(QComboBox, motion, &control, "cbxAnimate");
    motion->setCurrentIndex(motion->findText(QStringLiteral("Bounce")));
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    click(animate);
    QTRY_VERIFY(frames.size() >= AnimateControl::framesPerRound / 4);
    const QList<RgbColor> stillRead = colorsReadFrom(still.markup, format);
    bool moved = false;
    for (const QList<QVariant> &signal : std::as_const(frames)) {
        const Fade frame = signal.at(0).value<Fade>();
        QCOMPARE(frame.text, still.text);
        QList<RgbColor> expected;
        for (qsizetype k = 0; k < frame.charBounds.count(); ++k) {
            if (frame.text.at(frame.charBounds.start(k)) != u'\n')
                expected << shown(frame.charColors[size_t(k)]);
        }
        const QList<RgbColor> read = colorsReadFrom(frame.markup, format);
        QCOMPARE(read, expected);
        moved = moved || read != stillRead;
    }
    QVERIFY(moved);
}

void TestAnimateControl::startedBeforeAFadePlaysOnceOneComes()
{
    AnimateControl control;
    control.show();
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    click(animate);
    QVERIFY(!control.isPlaying());
    control.setFade(fadeOf(redToBlue()), redToBlue());
    QVERIFY(control.isPlaying());
    QVERIFY(frames.wait());
}

QTEST_MAIN(TestAnimateControl)
#include "tst_animatecontrol.moc"
