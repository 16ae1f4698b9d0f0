#include "mainwin/severallines.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

// Room for two lines and a little more; more lines scroll.
constexpr int shownLines = 3;

} // namespace

SeveralLines::SeveralLines(QLineEdit *input, QBoxLayout *inputLayout, QWidget *parent)
    : QObject(parent)
    , m_input(input)
    , m_option(new QCheckBox(tr("Se&veral lines"), parent))
    , m_oneFade(new QCheckBox(tr("One fade across lines"), parent))
    , m_editor(new QPlainTextEdit(parent))
{
    m_option->setObjectName(QStringLiteral("ckbSeveralLines"));
    m_oneFade->setObjectName(QStringLiteral("ckbOneFade"));
    m_editor->setObjectName(QStringLiteral("edLines"));
    m_option->setStatusTip(tr("A text of several lines: Shift+Enter starts a new line."));
    m_oneFade->setStatusTip(
        tr("One fade from the first line to the last, instead of one fade for each line."));
    m_oneFade->setChecked(true);
    // Shown only with the option: the row it shares has no room for it otherwise.
    m_oneFade->hide();
    m_editor->setAccessibleName(tr("Input text"));
    m_editor->setTabChangesFocus(true);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->hide();
    inputLayout->insertWidget(inputLayout->indexOf(input) + 1, m_editor);
    m_editor->installEventFilter(this);

    connect(m_option, &QCheckBox::toggled, this, [this](bool on) {
        turn(on);
        emit choiceChanged();
    });
    connect(m_oneFade, &QCheckBox::toggled, this, &SeveralLines::choiceChanged);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &SeveralLines::editorEdited);
    connect(m_input, &QLineEdit::textChanged, this, &SeveralLines::inputChanged);
}

bool SeveralLines::isOn() const
{
    return m_option->isChecked();
}

LinesFade SeveralLines::lines() const
{
    return m_oneFade->isChecked() ? LinesFade::OneFade : LinesFade::EachOnItsOwn;
}

QString SeveralLines::measuredCode(const QString &code) const
{
    if (!isOn())
        return code;
    QStringView longest;
    for (const QStringView line : QStringView(code).split(u'\n')) {
        if (line.size() > longest.size())
            longest = line;
    }
    return longest.toString();
}

void SeveralLines::setLabel(QLabel *label)
{
    m_label = label;
    showBuddy();
}

QWidget *SeveralLines::shownInput() const
{
    return isOn() ? static_cast<QWidget *>(m_editor) : m_input;
}

void SeveralLines::focusAllSelected()
{
    shownInput()->setFocus(Qt::OtherFocusReason);
    if (isOn())
        m_editor->selectAll();
    else
        m_input->selectAll();
}

// Else the accelerator would give the focus to a hidden input, which cannot take it.
void SeveralLines::showBuddy()
{
    if (m_label)
        m_label->setBuddy(shownInput());
}

void SeveralLines::turn(bool on)
{
    m_oneFade->setVisible(on);
    showBuddy();
    const bool hadFocus = m_input->hasFocus() || m_editor->hasFocus();
    if (on) {
        // The input's validator makes a line of every text set, even by setText().
        if (m_input->validator())
            m_oneLineValidator = m_input->validator();
        m_input->setValidator(nullptr);
        // As high as the window's font has it now.
        m_editor->setFixedHeight(shownLines * m_editor->fontMetrics().lineSpacing() +
                                 2 * m_editor->frameWidth() +
                                 int(2 * m_editor->document()->documentMargin()));
        {
            const QScopedValueRollback syncing(m_syncing, true);
            m_editor->setPlainText(m_input->text());
        }
        m_input->hide();
        m_editor->show();
        if (hadFocus)
            m_editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One line again: the line breaks become spaces, as in a pasted text.
    QString text = m_input->text();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_input->setText(text);
    m_input->setValidator(m_oneLineValidator);
    m_editor->hide();
    m_input->show();
    if (hadFocus)
        m_input->setFocus(Qt::OtherFocusReason);
}

void SeveralLines::editorEdited()
{
    if (m_syncing)
        return;
    const QString text = m_editor->toPlainText();
    if (text == m_input->text())
        return;
    {
        const QScopedValueRollback syncing(m_syncing, true);
        m_input->setText(text);
    }
    emit textEdited();
}

// A text set from elsewhere (the settings, a colorize that appended a space) shows in the
// editor too.
void SeveralLines::inputChanged()
{
    if (m_syncing || !isOn())
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    if (m_editor->toPlainText() != m_input->text())
        m_editor->setPlainText(m_input->text());
}

bool SeveralLines::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusIn) {
        // As the one-line input does: the focus from the keyboard selects the whole text, so
        // that typing replaces the starting text instead of going in front of it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            m_editor->selectAll();
    }
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // A new line, not the line separator that a text box puts in for Shift+Enter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            mods == Qt::ShiftModifier) {
            m_editor->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
