#include "fade/seamguard.h"
#include "widgets/framewatch.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr qint64 never = -1;
constexpr qint64 patience = FrameWatch::patienceMs;

} // namespace

class TestFrameWatch : public QObject
{
    Q_OBJECT

private slots:
    void settlesOnceWithTheFrameOrWithout_data();
    void settlesOnceWithTheFrameOrWithout();
};

void TestFrameWatch::settlesOnceWithTheFrameOrWithout_data()
{
    // When (on the watch's clock, from its start) the window system tells the frame, whether
    // the watch reports it, and when it settles.
    QTest::addColumn<qint64>("frameAt");
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("settlesAt");

    QTest::newRow("known at once") << qint64(0) << true << qint64(0);
    QTest::newRow("known late") << qint64(700) << true << qint64(700);
    QTest::newRow("known at the last moment") << patience - 1 << true << patience - 1;
    QTest::newRow("never known") << never << false << patience;
    QTest::newRow("known after the patience") << patience + 500 << false << patience;
}

void TestFrameWatch::settlesOnceWithTheFrameOrWithout()
{
    QFETCH(qint64, frameAt);
    QFETCH(bool, known);
    QFETCH(qint64, settlesAt);

    qint64 now = 0;
    int looks = 0;
    const SeamGuard clock(FrameWatch::clock(), [&now] { return now; });
    const SeamGuard source(FrameWatch::frameSource(), [&](const QWidget *) {
        ++looks;
        return frameAt != never && now >= frameAt ? QMargins(1, 20, 1, 5) : QMargins();
    });
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *watch = new FrameWatch(&window);
    QSignalSpy settled(watch, &FrameWatch::settled);
    watch->start();

    std::vector<qint64> times{0, settlesAt - 1, settlesAt, settlesAt + patience};
    times.erase(std::remove_if(times.begin(), times.end(), [](qint64 t) { return t < 0; }),
                times.end());
    for (const qint64 time : times) {
        now = time;
        const int looksBefore = looks;
        QTRY_VERIFY2(looks > looksBefore || !watch->isWatching(), "the watch looks again");
        QCOMPARE(settled.size(), time < settlesAt ? 0 : 1);
        QCOMPARE(watch->isWatching(), time < settlesAt);
    }
    QCOMPARE(settled.first().first().toBool(), known);
}

QTEST_MAIN(TestFrameWatch)

#include "tst_framewatch.moc"
