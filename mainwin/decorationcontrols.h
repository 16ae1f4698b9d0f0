#pragma once

#include "fade/markupformat.h"
#include "mainwin/characterdecorations.h"

#include <QWidget>
#include <array>
#include <utility>
#include <vector>

class QLineEdit;
class QTextCharFormat;
class QToolButton;

/// Bold, Italic, Underline, Strikethrough and Obfuscated for the input's text: a row of buttons
/// that decorate the selected characters, or with nothing selected (or all of it) the whole text.
/// The decorations stay with their characters as the text is edited; a format without one shows
/// its button greyed out, and the fade leaves it out there.
class DecorationControls : public QWidget
{
    Q_OBJECT

public:
    /// The controls for the text of input, which they watch.
    explicit DecorationControls(QLineEdit *input, QWidget *parent = nullptr);

    const CharacterDecorations &decorations() const { return m_decorations; }
    /// The input's text as stored (CharacterDecorations::toText).
    QString storedText() const;
    /// Takes stored decorations for the input's text as it is now.
    void setStoredText(const QString &text);
    /// Gives the input's text the decorations CharacterDecorations::perCharacter gave for it.
    void setDecorations(Decorations whole, const std::vector<Decorations> &perCharacter);

    /// Puts the buttons right after control in the tab order, in their own order.
    void followInTabOrder(QWidget *control);

    /// Greys out the buttons of the decorations the format has none of.
    void showFormat(MarkupFormat format);

    /// Whether the desktop's key bindings give the key to another command, such as editing
    /// (Ctrl+U deletes the line in a text box on X11): the input would take it before the
    /// window's shortcut, so the button has none there.
    static bool isEditingKey(QKeyCombination key);

    /// Gives a preview character the look of its decorations.
    static void decorate(QTextCharFormat &format, Decorations decorations);

public slots:
    /// Gives the selection (or the whole text) the decoration, or takes it where all of it has it.
    void toggle(Decoration decoration);

protected:
    void changeEvent(QEvent *event) override;

signals:
    /// The user gave or took a decoration.
    void decorationsChanged();

private:
    std::pair<qsizetype, qsizetype> selection() const;
    void textChanged(const QString &text);
    void selectionChanged();
    void showChecks();
    void fitButtons();

    QLineEdit *m_input;
    CharacterDecorations m_decorations;
    QString m_text; // the input's text the decorations belong to
    // The last selection made in the input: a button or shortcut reached from elsewhere
    // decorates it, though the input drops its selection when it loses the focus.
    std::pair<qsizetype, qsizetype> m_selection{0, 0};
    std::array<QToolButton *, 5> m_buttons{};
};
