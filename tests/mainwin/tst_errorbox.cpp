#include "application.h"
#include "errorbox.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// A widget whose mouse handler fails, as a faulty event handler would.
class ThrowingWidget : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("Mouse went wrong"); }
};

} // namespace

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullStopRule_data();
    void fullStopRule();
    void applicationIsNamed();
    void uncaughtErrorIsShownAndProgramGoesOn();

private:
    QStringList m_shown;
};

void TestErrorBox::init()
{
    m_shown.clear();
    setErrorBoxPresenter([this](const QString &text) { m_shown << text; });
}

void TestErrorBox::cleanup()
{
    setErrorBoxPresenter({});
}

void TestErrorBox::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Array index out of bounds"
                            << "Array index out of bounds.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("question mark sorts after") << "Why?"
                                               << "Why?.";
    QTest::newRow("digit sorts after") << "Code 7"
                                       << "Code 7.";
    QTest::newRow("exclamation mark sorts before") << "Stop!"
                                                   << "Stop!";
    QTest::newRow("comma sorts before") << "a,"
                                        << "a,";
    QTest::newRow("trailing space sorts before") << "gap "
                                                 << "gap ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("non-ASCII letter")
        << QString::fromUtf8("Fejl på linje æ") << QString::fromUtf8("Fejl på linje æ.");
}

void TestErrorBox::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
    showErrorBox(std::runtime_error(message.toStdString()));
    QCOMPARE(m_shown, QStringList{shown});
}

void TestErrorBox::applicationIsNamed()
{
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Fadewright"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void TestErrorBox::uncaughtErrorIsShownAndProgramGoesOn()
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
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbox.moc"
