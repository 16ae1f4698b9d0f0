#include "fade/animation.h"
#include "fade/fadewriter.h"
#include "fade/oklab.h"
#include "fade/yamlframes.h"
#include "tests/support/rgb.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using Motion = Animation::Motion;

// Nine colours, black to white in equal steps: the loop out and back is sixteen places.
std::vector<RgbColor> stillFade()
{
    std::vector<RgbColor> colors;
    for (int k = 0; k < 9; ++k) {
        const auto v = std::uint8_t(k * 255 / 8);
        colors.push_back(RgbColor(v, v, v));
    }
    return colors;
}

double lightness(RgbColor c)
{
    return oklab::fromSrgb(c)[0];
}

FadeOptions minimessage()
{
    FadeOptions options;
    options.format = MarkupFormat::MiniMessage;
    options.blend = Blend::Oklab;
    options.startColor = RgbColor(0xFF, 0, 0);
    options.endColor = RgbColor(0, 0, 0xFF);
    return options;
}

qsizetype codePoints(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8).toUcs4().size();
}

} // namespace

Q_DECLARE_METATYPE(Animation::Motion)

class TestAnimation : public QObject
{
    Q_OBJECT

private slots:
    void playsRound_data();
    void playsRound();
    void shiftFlowsRight();
    void bounceReachesTheReversedFade();
    void waveCrestCrosses();
    void pulseDimsAndComesBack();
    void framesFitTheLimit_data();
    void framesFitTheLimit();
    void yamlQuoting_data();
    void yamlQuoting();
    void names();
};

// Every motion: frame 0 is the still fade, frame numbers wrap round, one frame is the still fade.
void TestAnimation::playsRound_data()
{
    QTest::addColumn<Motion>("motion");
    for (const Motion m : {Motion::Shift, Motion::Wave, Motion::Bounce, Motion::Pulse})
        QTest::newRow(Animation::motionName(m)) << m;
}

void TestAnimation::playsRound()
{
    QFETCH(Motion, motion);
    const std::vector<RgbColor> still = stillFade();
    const Animation animation(motion, 8);
    if (motion != Motion::Wave) // the crest starts on the first character
        QCOMPARE(animation.frameColors(still, 0), still);
    QCOMPARE(animation.frameColors(still, 8), animation.frameColors(still, 0));
    QCOMPARE(animation.frameColors(still, -1), animation.frameColors(still, 7));
    for (qsizetype f = 1; f < 8; ++f)
        QVERIFY(animation.frameColors(still, f) != still);
    QCOMPARE(Animation(motion, 1).frameColors(still, 0), still);
    QCOMPARE(Animation(motion, 0).frames(), 1);
    // Too short a fade to move stays as it is.
    const std::vector<RgbColor> one{RgbColor(1, 2, 3)};
    QCOMPARE(animation.frameColors(one, 3), one);
}

void TestAnimation::shiftFlowsRight()
{
    // Sixteen places in eight frames: two places a frame.
    const std::vector<RgbColor> still = stillFade();
    const Animation shift(Motion::Shift, 8);
    for (qsizetype f = 0; f < 8; ++f) {
        const std::vector<RgbColor> now = shift.frameColors(still, f);
        const std::vector<RgbColor> next = shift.frameColors(still, f + 1);
        for (size_t k = 0; k + 2 < still.size(); ++k)
            QCOMPARE(next[k + 2], now[k]);
    }
    // Half way the text shows the fade's way back: the end colour first.
    QCOMPARE(shift.frameColors(still, 4).front(), still.back());
}

void TestAnimation::bounceReachesTheReversedFade()
{
    const std::vector<RgbColor> still = stillFade();
    const Animation bounce(Motion::Bounce, 8);
    std::vector<RgbColor> reversed(still.rbegin(), still.rend());
    QCOMPARE(bounce.frameColors(still, 4), reversed);
    for (qsizetype f = 1; f < 4; ++f)
        QCOMPARE(bounce.frameColors(still, f), bounce.frameColors(still, 8 - f));
}

void TestAnimation::waveCrestCrosses()
{
    const std::vector<RgbColor> still(10, RgbColor(0x80, 0, 0));
    const Animation wave(Motion::Wave, 10);
    for (qsizetype f = 0; f < 10; ++f) {
        const std::vector<RgbColor> frame = wave.frameColors(still, f);
        // The crest is on character f, lighter than the fade; far from it nothing changes.
        const auto crest = size_t(f);
        QVERIFY(lightness(frame[crest]) > lightness(still[crest]) + 0.1);
        for (size_t k = 0; k < frame.size(); ++k) {
            QVERIFY(lightness(frame[k]) <= lightness(frame[crest]) + 1e-9);
            const size_t away = (k + 10 - crest) % 10;
            if (away >= 3 && away <= 7)
                QCOMPARE(frame[k], still[k]);
        }
    }
}

void TestAnimation::pulseDimsAndComesBack()
{
    const std::vector<RgbColor> still = stillFade();
    const Animation pulse(Motion::Pulse, 8);
    const std::vector<RgbColor> darkest = pulse.frameColors(still, 4);
    for (size_t k = 1; k < still.size(); ++k)
        QVERIFY(qAbs(lightness(darkest[k]) - lightness(still[k]) / 2) < 0.01);
    for (qsizetype f = 1; f < 4; ++f) {
        QCOMPARE(pulse.frameColors(still, f), pulse.frameColors(still, 8 - f));
        QVERIFY(lightness(pulse.frameColors(still, f).back()) >
                lightness(pulse.frameColors(still, f + 1).back()));
    }
}

void TestAnimation::framesFitTheLimit_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("fits");
    // 30 characters of minimessage: 9 code points a colour tag.
    QTest::newRow("no limit") << 0 << true;
    QTest::newRow("room for all") << 400 << true;
    QTest::newRow("room for some") << 120 << true;
    QTest::newRow("room for one colour") << 39 << true;
    QTest::newRow("not even one colour") << 38 << false;
}

void TestAnimation::framesFitTheLimit()
{
    QFETCH(int, maxLength);
    QFETCH(bool, fits);
    const FadeWriter writer(minimessage());
    const std::string text(30, 'x');
    for (const Motion m : {Motion::Shift, Motion::Wave, Motion::Bounce, Motion::Pulse}) {
        const Animation animation(m, 6);
        for (qsizetype f = 0; f < 6; ++f) {
            QByteArray frame;
            std::optional<qsizetype> needed;
            {
                ByteArrayWriter out(frame);
                needed = animation.writeFrame(writer, text, f, maxLength, out);
            }
            QCOMPARE(!needed, fits);
            if (!fits) {
                QVERIFY(frame.isEmpty());
                QCOMPARE(*needed, 39);
                continue;
            }
            QVERIFY(maxLength == 0 || codePoints(frame) <= maxLength);
            QCOMPARE(QByteArray(frame).replace(QByteArrayView("<#"), "").size() > 0, true);
            // The text is all there, in order.
            QString plain = QString::fromUtf8(frame);
            plain.remove(QRegularExpression(QStringLiteral("<#[0-9a-f]{6}>")));
            QCOMPARE(plain, QString(30, u'x'));
        }
    }
}

void TestAnimation::yamlQuoting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray(R"("abc")");
    QTest::newRow("markup that YAML would read")
        << QByteArray("&#FF0000- a: 'b' #c") << QByteArray(R"("&#FF0000- a: 'b' #c")");
    QTest::newRow("quote and backslash")
        << QByteArray(R"(say "\o/")") << QByteArray(R"("say \"\\o/\"")");
    QTest::newRow("escape sequence and controls")
        << QByteArray("\x1b[31mx\x01\t\x7f") << QByteArray(R"("\e[31mx\x01\t\x7F")");
    QTest::newRow("line breaks YAML knows") << QByteArray("a\nb\rc\xC2\x85"
                                                          "d\xE2\x80\xA8"
                                                          "e\xE2\x80\xA9")
                                            << QByteArray(R"("a\nb\rc\Nd\Le\P")");
    QTest::newRow("byte-order mark and a C1 control")
        << QByteArray("\xEF\xBB\xBFx\xC2\x9B") << QByteArray(R"("\uFEFFx\x9B")");
    QTest::newRow("section sign and emoji stay")
        << QByteArray("\xC2\xA7x\xF0\x9F\x98\x80") << QByteArray("\"\xC2\xA7x\xF0\x9F\x98\x80\"");
}

void TestAnimation::yamlQuoting()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    QCOMPARE(QByteArray::fromStdString(
                 yamlframes::quoted(std::string_view(text.constData(), size_t(text.size())))),
             quoted);
}

void TestAnimation::names()
{
    for (const Motion m : {Motion::Shift, Motion::Wave, Motion::Bounce, Motion::Pulse})
        QCOMPARE(Animation::motionFromName(QString::fromLatin1(Animation::motionName(m))), m);
    QVERIFY(!Animation::motionFromName(u"Shift"));
    QCOMPARE(Animation::motionNames(), QStringLiteral("shift, wave, bounce, pulse"));
    QCOMPARE(yamlframes::header("fade", 100),
             std::string("\"fade\":\n  change-interval: 100\n  texts:\n"));
}

QTEST_APPLESS_MAIN(TestAnimation)
#include "tst_animation.moc"
