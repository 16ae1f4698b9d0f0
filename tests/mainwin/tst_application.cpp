#include "fade/seamguard.h"
#include "mainwin/application.h"
#include "mainwin/mainwindow.h"
#include "settings/settingskey.h"
#include "widgets/errorbox.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

// A widget whose mouse handler fails, as a faulty event handler would.
class ThrowingWidget : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("Mouse went wrong"); }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applicationIsNamed();
    void uncaughtErrorIsShownAndProgramGoesOn();
    // Last: the program ends in it.
    void signalWhileFailedSaveBoxIsOpen();

private:
    QStringList m_shown;
    std::optional<SeamGuard<void(const QString &)>> m_errorBox;
};

void TestApplication::init()
{
    m_shown.clear();
    m_errorBox.emplace(errorBoxPresenter(), [this](const QString &text) { m_shown << text; });
}

void TestApplication::cleanup()
{
    m_errorBox.reset();
}

void TestApplication::applicationIsNamed()
{
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Fadewright"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void TestApplication::uncaughtErrorIsShownAndProgramGoesOn()
{
    ThrowingWidget faulty;
    faulty.resize(100, 50);
    faulty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&faulty));

    QTest::mouseClick(&faulty, Qt::LeftButton);
    QCOMPARE(m_shown, QStringList{"Mouse went wrong."});

    // The program still handles events afterwards.
    QPushButton button(QStringLiteral("Still here"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(&faulty, Qt::LeftButton);
    QCOMPARE(m_shown.size(), 2);
}

void TestApplication::signalWhileFailedSaveBoxIsOpen()
{
    // The user closes the window, the save fails and its box waits for an answer; then the
    // session ends: the box goes, the program is asked to end, and no box comes back as the
    // window is destroyed.
    m_errorBox.reset();
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    QVERIFY(QDir().mkpath(settings.filePath("Brisklane/Fadewright.conf")));
    SettingsKey::setUserFolder(settings.path());
    const SeamGuard messageBox(MessageBox::presenter(), [](const QString &) {});
    int boxes = 0;
    QTimer watch;
    QPointer<QWidget> seen;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == seen)
            return;
        seen = box;
        if (++boxes == 1)
            ::kill(::getpid(), SIGTERM);
        else
            box->close(); // a box too many would wait for ever
    });
    watch.start(10);
    // A box the signal leaves open fails the test instead of waiting for ever.
    QTimer patience;
    patience.setSingleShot(true);
    connect(&patience, &QTimer::timeout, this, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxes += 100;
            box->close();
        }
    });
    patience.start(20000);

    auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->close();
    QCOMPARE(boxes, 1);
    QVERIFY(!window->isVisible());
    window.reset();
    QCOMPARE(boxes, 1);
    SettingsKey::setUserFolder(QString());
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
