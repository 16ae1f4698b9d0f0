#include "tests/support/sampletexts.h"
#include "widgets/previewfit.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>

namespace {

// A preview as the window has it: 40-pixel text, centred.
struct Preview
{
    Preview(QSize size)
    {
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(40);
        edit.setFont(font);
        edit.resize(size);
        edit.show();
    }
    void show(const QString &text)
    {
        edit.clear();
        QTextCursor cursor(edit.document());
        cursor.beginEditBlock();
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        cursor.insertText(text);
        cursor.endEditBlock();
    }
    QTextEdit edit;
    PreviewFit fit{&edit};
};

using TestSupport::motd;

} // namespace

class TestPreviewFit : public QObject
{
    Q_OBJECT

private slots:
    void wholeTextInView_data();
    void wholeTextInView();
    void tooLongScrolls();
    void growsBackWhenShorter();
};

void TestPreviewFit::wholeTextInView_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fullSize");
    // The window's preview at its first size, and wider and narrower.
    QTest::newRow("short, one line") << 12 << QSize(432, 72) << true;
    QTest::newRow("MOTD of 81") << 81 << QSize(432, 72) << false;
    QTest::newRow("MOTD of 81, maximised") << 81 << QSize(1500, 72) << true;
    QTest::newRow("chat line of 256") << 256 << QSize(432, 72) << false;
    QTest::newRow("chat line of 256, wide") << 256 << QSize(1500, 72) << false;
    QTest::newRow("one word of 60") << -60 << QSize(432, 72) << false;
    QTest::newRow("narrow, tall") << 81 << QSize(150, 300) << false;
}

void TestPreviewFit::wholeTextInView()
{
    QFETCH(int, length);
    QFETCH(QSize, size);
    QFETCH(bool, fullSize);
    Preview p(size);
    p.show(length < 0 ? QString(-length, u'W') : motd(length));
    QCOMPARE(p.fit.pixelSize() == 40, fullSize);
    QVERIFY(p.fit.pixelSize() >= PreviewFit::smallestPixelSize);
    QCOMPARE(p.edit.verticalScrollBar()->maximum(), 0);
    // Every character lies whole inside the preview.
    const QRect view = p.edit.viewport()->rect();
    const int count = int(p.edit.toPlainText().size());
    for (int k = 0; k < count; ++k) {
        QTextCursor cursor(p.edit.document());
        cursor.setPosition(k);
        const QRect before = p.edit.cursorRect(cursor);
        cursor.setPosition(k + 1);
        const QRect after = p.edit.cursorRect(cursor);
        QVERIFY2(view.contains(before) && view.contains(after),
                 qPrintable(QStringLiteral("character %1 at %2,%3 outside %4x%5")
                                .arg(k)
                                .arg(before.x())
                                .arg(before.y())
                                .arg(view.width())
                                .arg(view.height())));
    }
    // One pixel larger, it would not fit: the size is the largest that does.
    if (!fullSize) {
        const std::unique_ptr<QTextDocument> copy(p.edit.document()->clone());
        QFont font = copy->defaultFont();
        font.setPixelSize(p.fit.pixelSize() + 1);
        copy->setDefaultFont(font);
        copy->setTextWidth(view.width());
        QVERIFY(copy->size().height() > view.height());
    }
}

void TestPreviewFit::tooLongScrolls()
{
    Preview p(QSize(432, 72));
    p.show(motd(5000));
    QCOMPARE(p.fit.pixelSize(), PreviewFit::smallestPixelSize);
    // What does not fit at the smallest size is reached by scrolling, from the top.
    QTRY_VERIFY(p.edit.verticalScrollBar()->maximum() > 0);
    QCOMPARE(p.edit.verticalScrollBar()->value(), 0);
    QCOMPARE(p.edit.horizontalScrollBar()->maximum(), 0);
}

void TestPreviewFit::growsBackWhenShorter()
{
    Preview p(QSize(432, 72));
    p.show(motd(256));
    QVERIFY(p.fit.pixelSize() < 40);
    p.show(QStringLiteral("Hi"));
    QCOMPARE(p.fit.pixelSize(), 40);
    // A wider preview takes a longer text at a larger size.
    p.show(motd(81));
    const int narrow = p.fit.pixelSize();
    p.edit.resize(900, 72);
    QTRY_VERIFY(p.fit.pixelSize() > narrow);
}

QTEST_MAIN(TestPreviewFit)
#include "tst_previewfit.moc"
