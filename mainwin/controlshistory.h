#pragma once

#include "mainwin/windowmodel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QUndoStack;
class QWidget;

/// The undo history of the window's fade controls. Each step holds the whole WindowControls
/// before and after, so every control the window reads into them is undone alike; a step may
/// hold the input's text as well. Changes of one kind made in one gesture (a stop dragged, a key
/// held) are one step. In the input, Ctrl+Z undoes typing while there is typing to undo, and
/// the fade's steps after that.
class ControlsHistory : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<WindowControls()>;
    using Applier = std::function<void(const WindowControls &)>;

    /// read gives the window's controls, apply sets every control from a snapshot; input is the
    /// window's text input.
    ControlsHistory(QWidget *window, QLineEdit *input, Reader read, Applier apply);
    ~ControlsHistory() override;

    /// Takes the controls as they are now as the start: nothing before is recorded.
    void start();
    /// Records a step when the controls differ from the last ones recorded.
    void noteChanges();
    /// Sets the input's text and the controls together, as one step named name.
    void changeTextAndControls(const QString &text, const WindowControls &controls,
                               const QString &name);

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    QUndoStack *stack() const { return m_stack; }
    /// Two tool buttons for the actions, for a bar of the window.
    QWidget *createButtons(QWidget *parent) const;

    /// What a step holds: the controls and, for a step that sets it, the input's text.
    struct State
    {
        WindowControls controls;
        std::optional<QString> text;
    };
    /// Sets the window to state; what it changes records no step.
    void applyState(const State &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateActions();

    QLineEdit *m_input;
    Reader m_read;
    Applier m_apply;
    QUndoStack *m_stack;
    QAction *m_undo;
    QAction *m_redo;
    std::optional<WindowControls> m_current;
    bool m_applying = false;
    /// Counts presses of keys and mouse buttons: changes in one gesture merge.
    quint64 m_gesture = 0;
};
