#include "mainwin/animatecontrol.h"
#include "tests/support/findchild.h"
#include "tests/support/rgb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace {

Fade redToBlue()
{
    FadeOptions options;
    options.format = MarkupFormat::MiniMessage;
    options.startColor = RgbColor(0xFF, 0, 0);
    options.endColor = RgbColor(0, 0, 0xFF);
    options.blend = Blend::Oklab;
    return makeFade(QStringLiteral("Animated"), options);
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
    void startedBeforeAFadePlaysOnceOneComes();
};

void TestAnimateControl::offUntilStarted()
{
    AnimateControl control;
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    control.setFade(redToBlue());
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    QVERIFY(!animate->isChecked());
    QVERIFY(!control.isPlaying());
    QVERIFY(!frames.wait(3 * AnimateControl::frameInterval));
}

void TestAnimateControl::playsFramesOfTheFade()
{
    AnimateControl control;
    control.show();
    const Fade still = redToBlue();
    control.setFade(still);
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    FWR_FIND_CHILD(QComboBox, motion, &control, "cbxAnimate");
    motion->setCurrentIndex(motion->findText(QStringLiteral("Bounce")));
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    click(animate);
    QVERIFY(control.isPlaying());
    QVERIFY(frames.wait());
    const Fade first = frames.takeFirst().at(0).value<Fade>();
    QCOMPARE(first.text, still.text);
    QCOMPARE(first.markup, still.markup);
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

void TestAnimateControl::startedBeforeAFadePlaysOnceOneComes()
{
    AnimateControl control;
    control.show();
    FWR_FIND_CHILD(QCheckBox, animate, &control, "ckbAnimate");
    QSignalSpy frames(&control, &AnimateControl::frameReady);
    click(animate);
    QVERIFY(!control.isPlaying());
    control.setFade(redToBlue());
    QVERIFY(control.isPlaying());
    QVERIFY(frames.wait());
}

QTEST_MAIN(TestAnimateControl)
#include "tst_animatecontrol.moc"
