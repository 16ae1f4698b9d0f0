#include "fade/seamguard.h"
#include "mainwin/application.h"
#include "widgets/errorbox.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <stdexcept>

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

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
