#include "tests/support/heardevents.h"
#include "widgets/accessiblemarkupview.h"
#include "widgets/markupview.h"
#include "widgets/wrappedlines.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <vector>

using Starts = std::vector<qsizetype>;
Q_DECLARE_METATYPE(Starts)

class TestMarkupView : public QObject
{
    Q_OBJECT

private slots:
    void wrapping_data();
    void wrapping();
    void editWrapsAsAFreshWrap_data();
    void editWrapsAsAFreshWrap();
    void longTextScrollsAndKeepsEveryCharacter();
    void selectAllAndCopyTakeTheWholeText_data();
    void selectAllAndCopyTakeTheWholeText();
    void keyboardSelection();
    void mouseSelection();
    void editing();
    void contextMenu();
    void readerSeesTextCaretAndSelection();
    void readerHearsOnlyWhatChanged_data();
    void readerHearsOnlyWhatChanged();

private:
    static QFont fixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }
    // A box the size of a small code box, shown, with `text`.
    static std::unique_ptr<MarkupView> shownView(const QString &text);
};

void TestMarkupView::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Starts>("starts");

    QTest::newRow("empty") << "" << 4 << Starts{0};
    QTest::newRow("fits") << "abcd" << 4 << Starts{0};
    QTest::newRow("after the last space") << "aa bb cc" << 6 << Starts{0, 6};
    QTest::newRow("word longer than the line") << "aaaaaaaaaa" << 4 << Starts{0, 4, 8};
    QTest::newRow("spaces hang at the edge") << "aaa    bbb" << 4 << Starts{0, 7};
    QTest::newRow("line feed") << "ab\ncd" << 10 << Starts{0, 3};
    QTest::newRow("line feed at the end") << "ab\n" << 10 << Starts{0, 3};
    QTest::newRow("narrower than a character") << "abc" << 0 << Starts{0, 1, 2};
    QTest::newRow("pair of surrogates stays whole")
        << QString::fromUtf8("aaa\U0001F600") << 3 << Starts{0, 3};
}

void TestMarkupView::wrapping()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(Starts, starts);

    const QFont font = fixedFont();
    WrappedLines lines;
    lines.wrap(text, font, columns * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')) + 0.5);
    Starts found;
    for (qsizetype line = 0; line < lines.count(); ++line)
        found.push_back(lines.start(line));
    QCOMPARE(found, starts);
    // Every position is on the line that starts at or before it.
    for (qsizetype position = 0; position <= text.size(); ++position)
        QVERIFY(lines.start(lines.lineOf(position)) <= position);
}

void TestMarkupView::editWrapsAsAFreshWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("added");

    const QString words = QStringLiteral("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp");
    QTest::newRow("typed at the end") << words << int(words.size()) << 0 << "q";
    QTest::newRow("typed at the start") << words << 0 << 0 << "zzz ";
    QTest::newRow("first word shortened pulls it up a line") << words << 6 << 1 << "";
    QTest::newRow("space removed joins two words") << words << 8 << 1 << "";
    QTest::newRow("line feed typed") << words << 20 << 0 << "\n";
    QTest::newRow("line feed removed") << "aa bb\ncc dd\nee" << 5 << 1 << "";
    QTest::newRow("everything replaced") << words << 0 << int(words.size()) << "x y";
    QTest::newRow("long word split anew") << QString(40, QLatin1Char('w')) << 3 << 2 << "v";
    QTest::newRow("into an empty text") << "" << 0 << 0 << "abc def ghi jkl";
}

void TestMarkupView::editWrapsAsAFreshWrap()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(QString, added);

    const QFont font = fixedFont();
    const qreal width = 7 * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')) + 0.5;
    WrappedLines edited;
    edited.wrap(text, font, width);
    text.replace(from, removed, added);
    edited.edit(text, from, removed, added.size());
    WrappedLines fresh;
    fresh.wrap(text, font, width);
    QCOMPARE(edited.count(), fresh.count());
    for (qsizetype line = 0; line < fresh.count(); ++line)
        QCOMPARE(edited.start(line), fresh.start(line));
}

std::unique_ptr<MarkupView> TestMarkupView::shownView(const QString &text)
{
    auto view = std::make_unique<MarkupView>();
    view->setFont(fixedFont());
    view->resize(300, 200);
    view->show();
    view->setPlainText(text);
    view->setFocus();
    QApplication::setActiveWindow(view.get());
    return view;
}

void TestMarkupView::longTextScrollsAndKeepsEveryCharacter()
{
    QString text;
    for (int k = 0; k < 20000; ++k)
        text += QStringLiteral("<FONT COLOR=\"#%1\">x</FONT>").arg(k % 0x1000000, 6, 16);
    const auto view = shownView(text);
    QCOMPARE(view->toPlainText(), text);
    QVERIFY(view->verticalScrollBar()->maximum() > 1000);

    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), text.size());
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    // A narrower box wraps again and still holds the same text.
    const int before = view->verticalScrollBar()->maximum();
    view->resize(150, 200);
    QVERIFY(view->verticalScrollBar()->maximum() > before);
    QCOMPARE(view->toPlainText(), text);
}

void TestMarkupView::selectAllAndCopyTakeTheWholeText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("markup") << "<span style=\"color:#ff0000\">a</span> <b>b</b>";
    QTest::newRow("line feeds kept") << "a\n\nb\n";
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\U0001F600 x \U0001F601");
}

void TestMarkupView::selectAllAndCopyTakeTheWholeText()
{
    QFETCH(QString, text);
    const auto view = shownView(text);
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->selectedText(), text);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestMarkupView::keyboardSelection()
{
    const QString text = QString(200, QLatin1Char('a')) + QStringLiteral("\nsecond");
    const auto view = shownView(text);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    const QString firstLine = view->selectedText();
    QVERIFY(!firstLine.isEmpty());
    QVERIFY(firstLine.size() < 200);
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(view->selectedText().size() > firstLine.size());
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->selectedText(), text);
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(view->selectedText(), text.chopped(1));
    QTest::keyClick(view.get(), Qt::Key_Right);
    QVERIFY(!view->hasSelection());
    QCOMPARE(view->cursorPosition(), text.size());
    // At the ends, the caret stays.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(view->cursorPosition(), text.size());

    // Word by word, from one space to the next.
    view->setPlainText(QStringLiteral("<b>one</b> two  three"));
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), 11);
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->selectedText(), QStringLiteral("two  "));
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), 11);
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(view->cursorPosition(), 0);
}

void TestMarkupView::mouseSelection()
{
    const auto view = shownView(QStringLiteral("one two three four"));
    QWidget *area = view->viewport();
    const QPoint start = view->characterRect(0).center() - QPoint(2, 0);
    const QPoint end = view->characterRect(7).topLeft() + QPoint(0, 2);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, end, area->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(view->selectedText(), QStringLiteral("one two"));

    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, view->characterRect(9).center());
    QCOMPARE(view->selectedText(), QStringLiteral("three"));
}

void TestMarkupView::editing()
{
    const auto view = shownView(QString::fromUtf8("ab\U0001F600"));
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QCOMPARE(view->toPlainText(), QStringLiteral("ab"));
    QTest::keyClicks(view.get(), QStringLiteral("<!-- c -->"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(view->toPlainText(), QStringLiteral("ab<!-- c -->\n"));
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QCOMPARE(view->toPlainText(), QString());
    QCOMPARE(view->cursorPosition(), 0);

    // Undone edit by edit, the letters typed in a row as one; the generated code is the oldest.
    const QStringList undone{QStringLiteral("ab<!-- c -->\n"), QStringLiteral("ab<!-- c -->"),
                             QStringLiteral("ab"), QString::fromUtf8("ab\U0001F600"),
                             QString::fromUtf8("ab\U0001F600")};
    for (const QString &text : undone) {
        QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view->toPlainText(), text);
    }
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(view->cursorPosition(), 2);
    // A new edit forgets what was undone; new code forgets every edit.
    QTest::keyClicks(view.get(), QStringLiteral("x"));
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->toPlainText(), QStringLiteral("abx"));
    view->setPlainText(QStringLiteral("new"));
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view->toPlainText(), QStringLiteral("new"));
}

void TestMarkupView::contextMenu()
{
    const auto view = shownView(QStringLiteral("code"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view->viewport(), &event);
    auto *menu = view->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *copy = nullptr;
    QAction *selectAll = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Copy")))
            copy = action;
        if (action->text().startsWith(QLatin1String("Select All")))
            selectAll = action;
    }
    QVERIFY(copy && selectAll);
    QVERIFY(!copy->isEnabled());
    selectAll->trigger();
    QCOMPARE(view->selectedText(), QStringLiteral("code"));
    menu->close();
}

void TestMarkupView::readerSeesTextCaretAndSelection()
{
    const auto view = shownView(QStringLiteral("<b>x</b>"));
    AccessibleMarkupView reader(view.get());
    QCOMPARE(reader.text(QAccessible::Value), QStringLiteral("<b>x</b>"));
    QAccessibleTextInterface *text = reader.textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 8);
    QCOMPARE(text->text(3, 4), QStringLiteral("x"));
    QCOMPARE(text->text(5, 100), QStringLiteral("/b>"));
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 3, 4);
    QCOMPARE(view->selectedText(), QStringLiteral("x"));
    int from = -1;
    int to = -1;
    text->selection(0, &from, &to);
    QCOMPARE(std::pair(from, to), std::pair(3, 4));
    text->setCursorPosition(2);
    QCOMPARE(text->cursorPosition(), 2);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->offsetAtPoint(reader.textInterface()->characterRect(5).center()), 5);
    QVERIFY(reader.state().multiLine);
}

using TestSupport::HeardEvents;

void TestMarkupView::readerHearsOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("lengthTold"); // by a change of the description

    const QString longCode = QString(5000, QLatin1Char('a'));
    QTest::newRow("one character in the middle") << "<b>x</b>"
                                                 << "<b>xy</b>" << QStringList{"4:>y"} << false;
    QTest::newRow("a colour changed")
        << "<FONT COLOR=\"#FF0000\">a</FONT>"
        << "<FONT COLOR=\"#FE0000\">a</FONT>" << QStringList{"15:F>E"} << false;
    QTest::newRow("the same code") << "same"
                                   << "same" << QStringList{} << false;
    QTest::newRow("emptied") << "abc"
                             << "" << QStringList{"0:abc>"} << false;
    QTest::newRow("long code put in") << "" << longCode << QStringList{} << true;
    QTest::newRow("long code taken out") << longCode << "" << QStringList{} << true;
    QTest::newRow("long code again")
        << longCode << QString(5000, QLatin1Char('b')) << QStringList{} << true;
    QTest::newRow("one character in long code")
        << longCode << QString(longCode).insert(2500, QLatin1Char('x')) << QStringList{"2500:>x"}
        << false;
}

// Each change of the code would otherwise send all of it, megabytes for a long text, and hold
// up the window while the reader takes it in.
void TestMarkupView::readerHearsOnlyWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, texts);
    QFETCH(bool, lengthTold);

    const auto view = shownView(before);
    view->setAccessibleDescription(QStringLiteral("The code."));
    HeardEvents heard;
    view->setPlainText(after);
    QCOMPARE(heard.texts, texts);
    QCOMPARE(heard.descriptionChanges, lengthTold ? 1 : 0);
    // The box's own hint stays, and the length follows it.
    const AccessibleMarkupView reader(view.get());
    QCOMPARE(
        reader.text(QAccessible::Description),
        QStringLiteral("The code. %1 characters of code").arg(QLocale().toString(after.size())));
}

QTEST_MAIN(TestMarkupView)
#include "tst_markupview.moc"
