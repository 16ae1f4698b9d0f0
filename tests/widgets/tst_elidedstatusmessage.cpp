#include "widgets/elidedstatusmessage.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

const QString wording = QStringLiteral("Finish! \"%1\"-fade Generated");
const QString ellipsis = QStringLiteral("\u2026");

// The part of message that stands for the text.
QString shownText(const QString &message)
{
    const qsizetype head = wording.indexOf(QLatin1String("%1"));
    const qsizetype tail = wording.size() - head - 2;
    return message.sliced(head, message.size() - head - tail);
}

} // namespace

class TestElidedStatusMessage : public QObject
{
    Q_OBJECT

private slots:
    void elided_data();
    void elided();
    void barShowsWhatFits();
    void resizedBarCutsAgain();
};

void TestElidedStatusMessage::elided_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short text") << QStringLiteral("Hi") << 600 << true;
    QTest::newRow("empty text") << QString() << 600 << true;
    QTest::newRow("the window's longest text") << QString(100000, u'w') << 600 << false;
    QTest::newRow("a little too long") << QString(200, u'i') << 300 << false;
    // A character of two UTF-16 units, or a letter and its accent, is never cut in two.
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F600").repeated(5000) << 400 << false;
    QTest::newRow("accented letters") << QStringLiteral("e\u0301").repeated(5000) << 400 << false;
    // Nothing of the text shows, and the message still tells that there was some.
    QTest::newRow("zero-width characters") << QString(100000, QChar(0x200B)) << 400 << false;
    QTest::newRow("bar narrower than the words") << QStringLiteral("Hello") << 20 << false;
}

void TestElidedStatusMessage::elided()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, whole);

    const QFontMetrics metrics(QApplication::font());
    const QString message = ElidedStatusMessage::elided(wording, text, metrics, width);
    if (whole) {
        QCOMPARE(message, wording.arg(text));
        return;
    }
    QVERIFY2(message.startsWith(wording.first(wording.indexOf(QLatin1String("%1")))),
             qPrintable(message));
    const QString shown = shownText(message);
    QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
    const QString start = shown.chopped(1);
    QVERIFY(text.startsWith(start));
    QVERIFY(start.size() < text.size());
    QVERIFY(start.isValidUtf16());
    QVERIFY(!start.endsWith(u'e'));
    // Within the width, unless even the words alone are wider.
    if (metrics.horizontalAdvance(wording.arg(ellipsis)) <= width)
        QVERIFY(metrics.horizontalAdvance(message) <= width);
    else
        QCOMPARE(message, wording.arg(ellipsis));
}

// The bar draws, and a screen reader reads as its name, the short message, not the whole text;
// it ends before the widgets the bar keeps on its right.
void TestElidedStatusMessage::barShowsWhatFits()
{
    QStatusBar bar;
    auto *undo = new QLabel(QStringLiteral("Undo Redo"));
    bar.addPermanentWidget(undo);
    bar.resize(400, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    ElidedStatusMessage message(&bar);
    const QString text(100000, u'w');
    message.show(wording, text);
    const QString shown = shownText(bar.currentMessage());
    QVERIFY(shown.size() < 200);
    QCOMPARE(shown.chopped(1), text.first(shown.size() - 1));
    QVERIFY2(bar.fontMetrics().horizontalAdvance(bar.currentMessage()) <= undo->x(),
             qPrintable(QStringLiteral("%1 pixels of message, the widget at %2")
                            .arg(bar.fontMetrics().horizontalAdvance(bar.currentMessage()))
                            .arg(undo->x())));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), bar.currentMessage());
    message.show(wording, QStringLiteral("Hi"));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Finish! \"Hi\"-fade Generated"));
}

void TestElidedStatusMessage::resizedBarCutsAgain()
{
    QStatusBar bar;
    bar.resize(300, 20);
    bar.show();
    ElidedStatusMessage message(&bar);
    message.show(wording, QString(5000, u'w'));
    const qsizetype narrow = bar.currentMessage().size();
    bar.resize(900, 20);
    QTRY_VERIFY(bar.currentMessage().size() > narrow);
    QVERIFY(bar.fontMetrics().horizontalAdvance(bar.currentMessage()) <= bar.width());
    // Another message that came meanwhile stays.
    bar.showMessage(QStringLiteral("Copied"));
    bar.resize(500, 20);
    QTRY_COMPARE(bar.width(), 500);
    QCOMPARE(bar.currentMessage(), QStringLiteral("Copied"));
}

QTEST_MAIN(TestElidedStatusMessage)
#include "tst_elidedstatusmessage.moc"
