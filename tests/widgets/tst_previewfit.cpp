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
    static void writeCentred(QTextDocument *document, const QString &text)
    {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        cursor.insertText(text);
        cursor.endEditBlock();
    }
    void show(const QString &text)
    {
        edit.clear();
        writeCentred(edit.document(), text);
    }
    // As the window shows a colorized text: made aside and handed over whole.
    void replace(const QString &text)
    {
        std::unique_ptr<QTextDocument> next = fit.blankDocument();
        writeCentred(next.get(), text);
        fit.show(std::move(next));
    }
    void put(const QString &text, bool replaced) { replaced ? replace(text) : show(text); }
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
    void tooLongScrolls_data();
    void tooLongScrolls();
    void growsBackWhenShorter_data();
    void growsBackWhenShorter();
};

void TestPreviewFit::wholeTextInView_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<bool>("replaced"); // handed over whole, or edited in place
    // The window's preview at its first size, and wider and narrower.
    for (const bool replaced : {false, true}) {
        const auto row = [replaced](const char *name) -> QTestData & {
            return QTest::newRow(
                qPrintable(QLatin1String(name) + (replaced ? ", handed over" : ", edited")));
        };
        row("short, one line") << 12 << QSize(432, 72) << true << replaced;
        row("MOTD of 81") << 81 << QSize(432, 72) << false << replaced;
        row("MOTD of 81, maximised") << 81 << QSize(1500, 72) << true << replaced;
        row("chat line of 256") << 256 << QSize(432, 72) << false << replaced;
        row("chat line of 256, wide") << 256 << QSize(1500, 72) << false << replaced;
        row("one word of 60") << -60 << QSize(432, 72) << false << replaced;
        row("narrow, tall") << 81 << QSize(150, 300) << false << replaced;
    }
}

void TestPreviewFit::wholeTextInView()
{
    QFETCH(int, length);
    QFETCH(QSize, size);
    QFETCH(bool, fullSize);
    QFETCH(bool, replaced);
    Preview p(size);
    // Another text first: what it leaves behind must not change the size found.
    p.put(motd(length < 0 ? 5000 : 3), replaced);
    p.put(length < 0 ? QString(-length, u'W') : motd(length), replaced);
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

void TestPreviewFit::tooLongScrolls_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("edited") << false;
    QTest::newRow("handed over") << true;
}

void TestPreviewFit::tooLongScrolls()
{
    QFETCH(bool, replaced);
    Preview p(QSize(432, 72));
    p.put(motd(5000), replaced);
    QCOMPARE(p.fit.pixelSize(), PreviewFit::smallestPixelSize);
    // What does not fit at the smallest size is reached by scrolling, from the top.
    QTRY_VERIFY(p.edit.verticalScrollBar()->maximum() > 0);
    QCOMPARE(p.edit.verticalScrollBar()->value(), 0);
    QCOMPARE(p.edit.horizontalScrollBar()->maximum(), 0);
}

void TestPreviewFit::growsBackWhenShorter_data()
{
    tooLongScrolls_data();
}

void TestPreviewFit::growsBackWhenShorter()
{
    QFETCH(bool, replaced);
    Preview p(QSize(432, 72));
    p.put(motd(256), replaced);
    QVERIFY(p.fit.pixelSize() < 40);
    p.put(QStringLiteral("Hi"), replaced);
    QCOMPARE(p.fit.pixelSize(), 40);
    // Without the scroll bar the longer text had.
    QTRY_VERIFY(!p.edit.verticalScrollBar()->isVisible());
    // A wider preview takes a longer text at a larger size.
    p.put(motd(81), replaced);
    const int narrow = p.fit.pixelSize();
    p.edit.resize(900, 72);
    QTRY_VERIFY(p.fit.pixelSize() > narrow);
}

QTEST_MAIN(TestPreviewFit)
#include "tst_previewfit.moc"
