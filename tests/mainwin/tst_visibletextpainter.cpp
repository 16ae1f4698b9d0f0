/*
 * Checks that a QLineEdit painted through VisibleTextPainter::paint looks pixel for pixel like an
 * identical edit that paints itself. The comparison covers caret places, focus, read-only edits,
 * alignments, heights, and text in several scripts. It also checks that for selections,
 * right-to-left text, passwords, input masks, placeholders, clear buttons and style sheets the
 * painter declines the paint, so the edit's own painting stands. PainterUnderTest is an event
 * filter that hands its edit's paint events to the painter and records whether the painter took
 * them.
 */
#include "mainwin/visibletextpainter.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

namespace {

// Paints its edit with VisibleTextPainter and remembers whether the painter took the paint.
class PainterUnderTest : public QObject
{
public:
    explicit PainterUnderTest(QLineEdit *edit)
        : m_edit(edit)
    {
        edit->installEventFilter(this);
    }
    bool painted = false;

protected:
    // When the painter takes a paint it returns true, so the edit does not paint over it;
    // otherwise the edit paints as usual. painted reflects only the last paint.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::Paint)
            return false;
        painted = VisibleTextPainter::paint(m_edit);
        return painted;
    }

private:
    QLineEdit *m_edit;
};

// 57 characters repeated 6 times give 342, far wider than the 200-pixel edits, so the edits must
// scroll.
QString longLine()
{
    return QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789. ").repeated(6);
}

enum class Caret
{
    Start,
    Middle,
    End,
    // Moves to the end first and then to the middle, so the scroll left over from the end shapes
    // where the middle shows.
    EndThenMiddle
};

} // namespace

// The edit painted by VisibleTextPainter looks as the edit painted by itself: frame, line,
// scroll and caret, wherever the caret stands and however the edit scrolled to it.
class TestVisibleTextPainter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsAsTheEditPaints_data();
    void paintsAsTheEditPaints();
    void leavesUnusualEditsToThemselves_data();
    void leavesUnusualEditsToThemselves();
};

void TestVisibleTextPainter::initTestCase()
{
    // A caret that never blinks, so two paints show it alike.
    QApplication::setCursorFlashTime(0);
}

void TestVisibleTextPainter::paintsAsTheEditPaints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Caret>("caret");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Qt::Alignment>("alignment");
    // 41 and 42 check vertical centring at an odd and an even height.
    QTest::addColumn<int>("height");

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("caret at the end, scrolled")
        << longLine() << Caret::End << true << false << left << 40;
    QTest::newRow("caret at the start")
        << longLine() << Caret::Start << true << false << left << 40;
    QTest::newRow("caret in the middle")
        << longLine() << Caret::Middle << true << false << left << 40;
    QTest::newRow("back to the middle from the end")
        << longLine() << Caret::EndThenMiddle << true << false << left << 40;
    QTest::newRow("without focus") << longLine() << Caret::End << false << false << left << 40;
    QTest::newRow("read-only") << longLine() << Caret::Middle << true << true << left << 40;
    QTest::newRow("several scripts and emoji")
        << QStringLiteral("Grüße αβγ δέλτα Привет мир 漢字かな 😀🎨 é ").repeated(8) << Caret::Middle
        << true << false << left << 40;
    QTest::newRow("marks stacked high")
        << QStringLiteral("Ze\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u0309\u0316\u0317\u0318"
                          "\u0319 A\u030a\u0300 ")
               .repeated(30)
        << Caret::Middle << true << false << left << 40;
    QTest::newRow("short, right") << QStringLiteral("short") << Caret::End << true << false
                                  << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << 40;
    QTest::newRow("short, centred") << QStringLiteral("short") << Caret::Start << false << false
                                    << Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter) << 40;
    QTest::newRow("long, at the top") << longLine() << Caret::End << true << false
                                      << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << 40;
    QTest::newRow("long, at the bottom") << longLine() << Caret::Middle << true << false
                                         << Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom) << 40;
    QTest::newRow("long, an odd height") << longLine() << Caret::End << true << false << left << 41;
    QTest::newRow("long, an even height")
        << longLine() << Caret::End << true << false << left << 42;
}

void TestVisibleTextPainter::paintsAsTheEditPaints()
{
    QFETCH(QString, text);
    QFETCH(Caret, caret);
    QFETCH(bool, focused);
    QFETCH(bool, readOnly);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, height);

    // Two edits go through the same steps, each painting after each: the edit scrolls as it
    // paints, so the painter must scroll alike from the first step on.
    QWidget window;
    QLineEdit byTheEdit(text, &window);
    QLineEdit byThePainter(text, &window);
    PainterUnderTest painter(&byThePainter);
    // The edits are stacked 10 pixels apart, so both show in the one window.
    int top = 10;
    for (QLineEdit *edit : {&byTheEdit, &byThePainter}) {
        edit->setGeometry(10, top, 200, height);
        edit->setAlignment(alignment);
        edit->setReadOnly(readOnly);
        top += height + 10;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto step = [&](const auto &action) {
        for (QLineEdit *edit : {&byTheEdit, &byThePainter}) {
            action(edit);
            // grab renders the edit, so each paint goes through the filter after each action.
            edit->grab();
        }
    };
    const auto place = [&](Caret where) {
        // For 342 characters these are 0, 171 and 342. std::min keeps any Caret past End on the
        // last position.
        const int positions[] = {0, int(text.size() / 2), int(text.size())};
        step([&](QLineEdit *edit) { edit->setCursorPosition(positions[std::min(int(where), 2)]); });
    };
    if (caret == Caret::EndThenMiddle) {
        place(Caret::End);
        place(Caret::Middle);
    } else {
        place(caret);
    }
    // The caret shows in the edit with the focus only: each is seen in its turn with it.
    QImage seen[2];
    for (QLineEdit *edit : {&byTheEdit, &byThePainter}) {
        if (focused) {
            window.activateWindow();
            edit->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(edit->hasFocus());
        } else {
            edit->clearFocus();
        }
        // The bool picks the slot: 0 for the edit's own image, 1 for the painter's.
        seen[edit == &byThePainter] = edit->grab().toImage();
    }

    // Without this check, two self-painted edits would also compare equal.
    QVERIFY(painter.painted);
    QCOMPARE(seen[1], seen[0]);
}

void TestVisibleTextPainter::leavesUnusualEditsToThemselves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("change");

    QTest::newRow("selection") << longLine() << QStringLiteral("select");
    QTest::newRow("right to left") << QStringLiteral("שלום עולם ").repeated(20) << QString();
    QTest::newRow("mixed directions") << longLine() + QStringLiteral("שלום") << QString();
    QTest::newRow("password") << longLine() << QStringLiteral("password");
    QTest::newRow("input mask") << QStringLiteral("AB12") << QStringLiteral("mask");
    QTest::newRow("empty, with placeholder") << QString() << QStringLiteral("placeholder");
    QTest::newRow("clear button") << longLine() << QStringLiteral("clear button");
    QTest::newRow("style sheet") << longLine() << QStringLiteral("style sheet");
}

// What the painter does not draw, it leaves whole to the edit: the edit paints as ever.
void TestVisibleTextPainter::leavesUnusualEditsToThemselves()
{
    QFETCH(QString, text);
    QFETCH(QString, change);

    QWidget window;
    // Owned by the window as its parent.
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 200, 40);
    // The mask is set before the text, so the text goes in through the mask.
    if (change == QLatin1String("mask"))
        edit->setInputMask(QStringLiteral(">AA99"));
    edit->setText(text);
    if (change == QLatin1String("select"))
        edit->setSelection(5, 20);
    else if (change == QLatin1String("password"))
        edit->setEchoMode(QLineEdit::Password);
    else if (change == QLatin1String("placeholder"))
        edit->setPlaceholderText(QStringLiteral("Type here"));
    else if (change == QLatin1String("clear button"))
        edit->setClearButtonEnabled(true);
    else if (change == QLatin1String("style sheet"))
        edit->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Grabbed before the filter exists, so this is the edit's own painting.
    const QImage byTheEdit = edit->grab().toImage();
    PainterUnderTest painter(edit);
    const QImage afterwards = edit->grab().toImage();
    // The painter must decline, and the edit's painting must then look as it did before the
    // filter.
    QVERIFY(!painter.painted);
    QCOMPARE(afterwards, byTheEdit);
}

// QTEST_MAIN creates the application object and runs the tests.
QTEST_MAIN(TestVisibleTextPainter)
#include "tst_visibletextpainter.moc"
