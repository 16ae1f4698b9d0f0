#include "mainwin/decorationcontrols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

namespace {

struct ButtonText
{
    Decoration decoration;
    const char *objectName;
    const char *caption; // a letter, as word processors show it
    const char *name;
    const char *hint;
    QKeyCombination key; // none for the two that have no common key
};

const ButtonText buttonTexts[] = {
    {Decoration::Bold, "tbtBold", QT_TRANSLATE_NOOP("DecorationControls", "B"),
     QT_TRANSLATE_NOOP("DecorationControls", "Bold"),
     QT_TRANSLATE_NOOP("DecorationControls",
                       "Bold: the selected characters, or the whole text when none are selected"),
     Qt::CTRL | Qt::Key_B},
    {Decoration::Italic, "tbtItalic", QT_TRANSLATE_NOOP("DecorationControls", "I"),
     QT_TRANSLATE_NOOP("DecorationControls", "Italic"),
     QT_TRANSLATE_NOOP("DecorationControls",
                       "Italic: the selected characters, or the whole text when none are selected"),
     Qt::CTRL | Qt::Key_I},
    {Decoration::Underline, "tbtUnderline", QT_TRANSLATE_NOOP("DecorationControls", "U"),
     QT_TRANSLATE_NOOP("DecorationControls", "Underline"),
     QT_TRANSLATE_NOOP(
         "DecorationControls",
         "Underline: the selected characters, or the whole text when none are selected"),
     Qt::CTRL | Qt::Key_U},
    {Decoration::Strikethrough, "tbtStrikethrough", QT_TRANSLATE_NOOP("DecorationControls", "S"),
     QT_TRANSLATE_NOOP("DecorationControls", "Strikethrough"),
     QT_TRANSLATE_NOOP(
         "DecorationControls",
         "Strikethrough: the selected characters, or the whole text when none are selected"),
     QKeyCombination()},
    {Decoration::Obfuscated, "tbtObfuscated", QT_TRANSLATE_NOOP("DecorationControls", "O"),
     QT_TRANSLATE_NOOP("DecorationControls", "Obfuscated"),
     QT_TRANSLATE_NOOP("DecorationControls",
                       "Obfuscated, changing letters in the game: the selected characters, "
                       "or the whole text"),
     QKeyCombination()},
};

} // namespace

DecorationControls::DecorationControls(QLineEdit *input, QWidget *parent)
    : QWidget(parent)
    , m_input(input)
    , m_text(input->text())
{
    setObjectName(QStringLiteral("pnlDecorations"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (size_t i = 0; i < std::size(buttonTexts); ++i) {
        const ButtonText &text = buttonTexts[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(text.objectName));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setText(tr(text.caption));
        button->setAccessibleName(tr(text.name));
        QString hint = tr(text.hint);
        if (text.key != QKeyCombination() && !isEditingKey(text.key)) {
            auto *shortcut = new QShortcut(QKeySequence(text.key), this);
            connect(shortcut, &QShortcut::activated, this,
                    [this, d = text.decoration] { toggle(d); });
            hint += QStringLiteral(" (%1)").arg(
                QKeySequence(text.key).toString(QKeySequence::NativeText));
        }
        button->setStatusTip(hint);
        // Only these are its own: face and size follow the window's.
        QFont look;
        look.setBold(text.decoration == Decoration::Bold);
        look.setItalic(text.decoration == Decoration::Italic);
        look.setUnderline(text.decoration == Decoration::Underline);
        look.setStrikeOut(text.decoration == Decoration::Strikethrough);
        button->setFont(look);
        // A click sets the state from the decorations, not by flipping the button.
        connect(button, &QToolButton::clicked, this, [this, d = text.decoration] { toggle(d); });
        row->addWidget(button);
        m_buttons[i] = button;
    }
    fitButtons();
    connect(input, &QLineEdit::textChanged, this, &DecorationControls::textChanged);
    connect(input, &QLineEdit::selectionChanged, this, &DecorationControls::selectionChanged);
    showChecks();
}

QString DecorationControls::storedText() const
{
    return m_decorations.toText();
}

void DecorationControls::setStoredText(const QString &text)
{
    m_text = m_input->text();
    m_decorations = CharacterDecorations::fromText(text, m_text.size());
    showChecks();
}

void DecorationControls::setDecorations(Decorations whole,
                                        const std::vector<Decorations> &perCharacter)
{
    m_text = m_input->text();
    m_decorations = CharacterDecorations::fromPerCharacter(whole, perCharacter, m_text);
    showChecks();
}

void DecorationControls::followInTabOrder(QWidget *control)
{
    QWidget *before = control;
    for (QToolButton *button : m_buttons) {
        QWidget::setTabOrder(before, button);
        before = button;
    }
}

// Square buttons as tall as a line of the window's text, so that the row fits beside the
// input's title and options.
void DecorationControls::fitButtons()
{
    const int side = std::max(17, fontMetrics().height() + 2);
    for (QToolButton *button : m_buttons)
        button->setFixedSize(side, side);
}

bool DecorationControls::isEditingKey(QKeyCombination key)
{
    const QKeySequence sequence(key);
    for (int standard = QKeySequence::HelpContents; standard <= QKeySequence::Cancel; ++standard) {
        const auto command = QKeySequence::StandardKey(standard);
        // The decorations' own keys are what the buttons stand for.
        if (command == QKeySequence::Bold || command == QKeySequence::Italic ||
            command == QKeySequence::Underline)
            continue;
        if (QKeySequence::keyBindings(command).contains(sequence))
            return true;
    }
    return false;
}

void DecorationControls::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitButtons();
}

void DecorationControls::showFormat(MarkupFormat format)
{
    for (size_t i = 0; i < std::size(buttonTexts); ++i)
        m_buttons[i]->setEnabled(formatHasDecoration(format, buttonTexts[i].decoration));
}

void DecorationControls::decorate(QTextCharFormat &format, Decorations decorations)
{
    format.setFontWeight(decorations & Decoration::Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(decorations & Decoration::Italic);
    format.setFontUnderline(decorations & Decoration::Underline);
    format.setFontStrikeOut(decorations & Decoration::Strikethrough);
}

void DecorationControls::toggle(Decoration decoration)
{
    // A greyed-out button's key does nothing either.
    for (size_t i = 0; i < std::size(buttonTexts); ++i) {
        if (buttonTexts[i].decoration == decoration && !m_buttons[i]->isEnabled()) {
            showChecks();
            return;
        }
    }
    const auto [from, to] = selection();
    const qsizetype length = m_text.size();
    const bool on = !m_decorations.carries(decoration, from, to, length);
    m_decorations.set(decoration, on, from, to, length);
    showChecks();
    emit decorationsChanged();
}

std::pair<qsizetype, qsizetype> DecorationControls::selection() const
{
    const qsizetype length = m_text.size();
    auto [from, to] = m_selection;
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    // All of the text selected is the whole text, which keeps it for characters typed later.
    if (from == 0 && to == length)
        return {0, 0};
    return {from, to};
}

void DecorationControls::textChanged(const QString &text)
{
    m_decorations.followEdit(m_text, text);
    m_text = text;
    selectionChanged();
}

void DecorationControls::selectionChanged()
{
    // The input drops its selection as it loses the focus: that one is kept.
    if (m_input->hasFocus() || m_input->hasSelectedText()) {
        m_selection = m_input->hasSelectedText()
                          ? std::pair<qsizetype, qsizetype>{m_input->selectionStart(),
                                                            m_input->selectionEnd()}
                          : std::pair<qsizetype, qsizetype>{0, 0};
    }
    showChecks();
}

void DecorationControls::showChecks()
{
    const auto [from, to] = selection();
    for (size_t i = 0; i < std::size(buttonTexts); ++i)
        m_buttons[i]->setChecked(
            m_decorations.carries(buttonTexts[i].decoration, from, to, m_text.size()));
}
