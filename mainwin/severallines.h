#pragma once

#include "fade/fade.h"

#include <QObject>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QValidator;

/// The input's several lines: the "Several lines" option, the "One fade across lines" choice,
/// and a small editor of several lines that stands in for the one-line input while the option
/// is on. The one-line input keeps holding the text, its lines separated by "\n", so whatever
/// reads or stores it goes on as ever. In the editor Shift+Enter starts a new line; Enter is
/// left to the window, which colorizes. Turning the option off joins the lines with spaces, as
/// a pasted text of lines is joined.
class SeveralLines : public QObject
{
    Q_OBJECT

public:
    /// Puts the editor into inputLayout right after input.
    SeveralLines(QLineEdit *input, QBoxLayout *inputLayout, QWidget *parent);

    QCheckBox *option() const { return m_option; }
    QCheckBox *oneFadeOption() const { return m_oneFade; }
    QPlainTextEdit *editor() const { return m_editor; }
    /// The input's label: its accelerator leads to whichever of input and editor is shown.
    void setLabel(QLabel *label);
    /// Whichever of input and editor is shown.
    QWidget *shownInput() const;
    /// Gives the focus to the shown one with its whole text selected, as the window's start
    /// does, so that what is typed first replaces the text.
    void focusAllSelected();

    bool isOn() const;
    LinesFade lines() const;
    /// The code the length meter measures: the longest of its lines while the option is on, as
    /// a length limit holds for each line; else all of it.
    QString measuredCode(const QString &code) const;

signals:
    /// The user turned the option or the choice.
    void choiceChanged();
    /// The user edited the text in the editor, as QLineEdit::textEdited tells of the input.
    void textEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void turn(bool on);
    void showBuddy();
    void editorEdited();
    void inputChanged();

    QLineEdit *m_input;
    QCheckBox *m_option;
    QCheckBox *m_oneFade;
    QPlainTextEdit *m_editor;
    QLabel *m_label = nullptr;
    const QValidator *m_oneLineValidator = nullptr; ///< the input's, set aside while on
    bool m_syncing = false;
};
