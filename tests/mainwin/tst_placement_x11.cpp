// Window placement under a real X11 window manager. The window manager frames a window only
// after it is mapped and may tell the window nothing when it does, which no offscreen test
// shows. Run through with-openbox.sh.
#include "aboutdialog.h"
#include "errorbox.h"
#include "framewatch.h"
#include "mainwindow.h"
#include "settingskey.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QRect outerOf(const QWidget *window)
{
    return window->geometry().marginsAdded(FrameWatch::frameOf(window));
}

bool centred(const QWidget *window)
{
    return (outerOf(window).center() - window->screen()->geometry().center()).manhattanLength() <=
           1;
}

} // namespace

class TestPlacementX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstMoveAndResizeStay();
    void threeLifetimesKeepTheRectangle_data();
    void threeLifetimesKeepTheRectangle();
    void aboutWindowCentredWithItsFrame();

private:
    /// Shows a fresh main window and waits until it is framed and its placement has settled.
    std::unique_ptr<MainWindow> startWindow();
    QString storedNormPos() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_errors;
    ErrorBoxPresenter m_previousPresenter;
};

void TestPlacementX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X server with a window manager (run through with-openbox.sh)");
}

void TestPlacementX11::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SettingsKey::setUserFolder(m_dir->path());
    m_errors.clear();
    m_previousPresenter = setErrorBoxPresenter([this](const QString &text) { m_errors << text; });
}

void TestPlacementX11::cleanup()
{
    setErrorBoxPresenter(m_previousPresenter);
    QCOMPARE(m_errors, QStringList());
    m_dir.reset();
}

std::unique_ptr<MainWindow> TestPlacementX11::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return !FrameWatch::frameOf(window.get()).isNull(); }))
        return nullptr;
    // The store settles in steps of a few milliseconds after the frame is known.
    QTest::qWait(200);
    return window;
}

QString TestPlacementX11::storedNormPos() const
{
    const QSettings settings(m_dir->path() + "/Brisklane/Fadewright.conf", QSettings::IniFormat);
    return settings.value("NormPos").toString();
}

void TestPlacementX11::firstMoveAndResizeStay()
{
    const std::unique_ptr<MainWindow> window = startWindow();
    QVERIFY(window);
    QTRY_VERIFY(centred(window.get()));

    const QRect before = window->geometry();
    window->move(100, 80);
    QTRY_VERIFY(window->geometry().topLeft() != before.topLeft());
    const QRect moved = window->geometry();
    QVERIFY((outerOf(window.get()).topLeft() - QPoint(100, 80)).manhattanLength() <= 2);
    QTest::qWait(300);
    QCOMPARE(window->geometry(), moved);

    window->resize(700, 500);
    QTRY_COMPARE(window->size(), QSize(700, 500));
    QTest::qWait(300);
    QCOMPARE(window->geometry(), QRect(moved.topLeft(), QSize(700, 500)));
}

void TestPlacementX11::threeLifetimesKeepTheRectangle_data()
{
    QTest::addColumn<bool>("resized");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("nothing touched") << false << false;
    QTest::newRow("resized in the first run") << true << false;
    QTest::newRow("maximised start") << true << true;
}

void TestPlacementX11::threeLifetimesKeepTheRectangle()
{
    QFETCH(bool, resized);
    QFETCH(bool, maximised);
    const QSize client = resized ? QSize(700, 500) : QSize(610, 424);
    QStringList normPos;
    QRect firstOuter;
    for (int lifetime = 0; lifetime < 4; ++lifetime) {
        const std::unique_ptr<MainWindow> window = startWindow();
        QVERIFY(window);
        if (lifetime == 0) {
            QTRY_VERIFY(centred(window.get()));
            if (resized) {
                window->resize(client);
                QTRY_COMPARE(window->size(), client);
            }
        } else if (maximised) {
            QTRY_VERIFY(window->isMaximized());
            // Un-maximised only once the window manager has maximised it, as a user would.
            QTRY_VERIFY(window->width() > client.width());
        } else {
            QTRY_VERIFY(centred(window.get()));
            QTRY_COMPARE(window->size(), client);
            if (lifetime == 1)
                firstOuter = outerOf(window.get());
            else
                QCOMPARE(outerOf(window.get()), firstOuter);
        }
        if (lifetime == 3 && maximised) {
            // Un-maximised, it has the normal rectangle it was stored with.
            window->showNormal();
            QTRY_COMPARE(window->size(), client);
            QTRY_VERIFY(centred(window.get()));
        }
        QVERIFY(window->close());
        normPos << storedNormPos();
        if (lifetime == 0 && maximised) {
            QSettings settings(m_dir->path() + "/Brisklane/Fadewright.conf", QSettings::IniFormat);
            settings.setValue("ShowCmd", "3");
        }
    }
    const QStringList words = normPos[0].split(',');
    QCOMPARE(words.size(), 4);
    const QSize outer(words[2].toInt() - words[0].toInt(), words[3].toInt() - words[1].toInt());
    QVERIFY(outer.width() > client.width() && outer.height() > client.height()); // framed
    // Every lifetime stores the same size; those that were only started and closed also the
    // same position, to the pixel.
    for (const QString &text : std::as_const(normPos)) {
        const QStringList edges = text.split(',');
        QCOMPARE(QSize(edges[2].toInt() - edges[0].toInt(), edges[3].toInt() - edges[1].toInt()),
                 outer);
    }
    if (!maximised) {
        QCOMPARE(normPos[2], normPos[1]);
        QCOMPARE(normPos[3], normPos[1]);
    }
}

void TestPlacementX11::aboutWindowCentredWithItsFrame()
{
    for (int opening = 0; opening < 2; ++opening) {
        bool inspected = false;
        QTimer::singleShot(0, this, [&] {
            const QPointer<AboutDialog> about =
                qobject_cast<AboutDialog *>(QApplication::activeModalWidget());
            inspected = about && QTest::qWaitForWindowExposed(about);
            if (!inspected)
                return;
            QTRY_VERIFY(!FrameWatch::frameOf(about).isNull());
            QTRY_VERIFY(centred(about));
            about->move(10, 10); // the next opening is centred again
            QTest::qWait(100);
            about->reject();
        });
        showAboutDialog(nullptr);
        QVERIFY(inspected);
    }
}

QTEST_MAIN(TestPlacementX11)
#include "tst_placement_x11.moc"
