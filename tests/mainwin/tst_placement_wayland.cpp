// The main window as a native Wayland client. Wayland tells a client no window positions and no
// frame of its own; the window must neither wait for them nor write Qt's made-up corner over
// the stored one. Run through with-weston.sh.
#include "mainwin/mainwindow.h"
#include "tests/support/firstrun.h"
#include "widgets/framewatch.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <memory>
#include <optional>

class TestPlacementWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settlesOnceShownWithoutPolling();
    void sizeAndStateSurviveRestarts_data();
    void sizeAndStateSurviveRestarts();
    void storedCornerStaysUntouched();

private:
    std::unique_ptr<MainWindow> startWindow();
    QSettings stored() const;

    std::optional<TestSupport::FirstRun> m_run;
};

void TestPlacementWayland::initTestCase()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("Needs a Wayland compositor (run through with-weston.sh)");
    QVERIFY(!FrameWatch::positionsKnown());
}

void TestPlacementWayland::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
}

void TestPlacementWayland::cleanup()
{
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

QSettings TestPlacementWayland::stored() const
{
    return QSettings(m_run->folder() + "/Brisklane/Fadewright.conf", QSettings::IniFormat);
}

std::unique_ptr<MainWindow> TestPlacementWayland::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestPlacementWayland::settlesOnceShownWithoutPolling()
{
    const std::unique_ptr<MainWindow> window = startWindow();
    QVERIFY(window);
    // The watch never looked for a frame in steps: it settled on the exposure.
    const QList<FrameWatch *> watches = window->findChildren<FrameWatch *>();
    QVERIFY(!watches.isEmpty());
    for (const FrameWatch *watch : watches)
        QVERIFY(!watch->isWatching());
    QTRY_COMPARE(window->size(), QSize(610, 472));
}

void TestPlacementWayland::sizeAndStateSurviveRestarts_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("resized") << false;
    QTest::newRow("resized, then maximised") << true;
}

void TestPlacementWayland::sizeAndStateSurviveRestarts()
{
    QFETCH(bool, maximised);
    const QSize client(700, 500);
    {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        window->resize(client);
        QTRY_COMPARE(window->size(), client);
        if (maximised) {
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            QTRY_VERIFY(window->width() > client.width());
        }
        QVERIFY(window->close());
    }
    QCOMPARE(stored().value("ShowCmd").toString(), maximised ? QString("3") : QString("1"));
    for (int lifetime = 0; lifetime < 2; ++lifetime) {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        // Un-maximised, it has the normal size it was stored with, and keeps it from then on.
        if (maximised && lifetime == 0) {
            QTRY_VERIFY(window->isMaximized());
            window->showNormal();
        }
        QVERIFY(!window->isMaximized());
        QTRY_COMPARE(window->size(), client);
        QVERIFY(window->close());
    }
}

void TestPlacementWayland::storedCornerStaysUntouched()
{
    stored().setValue("NormPos", "17,23,727,556");
    QSize outer;
    {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        // The stored outer size comes back, frame included.
        QTRY_COMPARE(window->frameGeometry().size(), QSize(710, 533));
        window->resize(window->size() + QSize(40, 20));
        QTRY_COMPARE(window->frameGeometry().size(), QSize(750, 553));
        QVERIFY(window->close());
    }
    QCOMPARE(stored().value("NormPos").toString(), QStringLiteral("17,23,767,576"));
}

QTEST_MAIN(TestPlacementWayland)
#include "tst_placement_wayland.moc"
