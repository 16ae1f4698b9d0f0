#include "fade/seamguard.h"
#include "widgets/errorbox.h"

#include <QApplication>
#include <QTest>
#include <stdexcept>

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void fullStopRule_data();
    void fullStopRule();
};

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
    QStringList boxes;
    const SeamGuard box(errorBoxPresenter(), [&boxes](const QString &text) { boxes << text; });
    QCOMPARE(errorBoxText(message), shown);
    showErrorBox(std::runtime_error(message.toStdString()));
    QCOMPARE(boxes, QStringList{shown});
}

QTEST_MAIN(TestErrorBox)

#include "tst_errorbox.moc"
