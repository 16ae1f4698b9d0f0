#pragma once

#include "fade/savedgradient.h"

#include <QToolButton>
#include <functional>

class ChoiceComboBox;
class SavedGradientList;

/// The small button beside the Gradient list, whose menu holds "Save as…", which keeps the
/// current colours, stops and blend under a name of the user's that the list then offers after
/// the named gradients, and "Manage…", the dialog that renames and removes them. Keeps the
/// list's entries in step with the saved gradients. It shows its dots alone, without the style's
/// menu arrow, which has no room beside them; screen readers still hear a menu button.
class SavedGradientControls : public QToolButton
{
    Q_OBJECT

public:
    /// current gives the window's gradient as it stands (its name is not used).
    SavedGradientControls(ChoiceComboBox *list, SavedGradientList *saved,
                          std::function<SavedGradient()> current, QWidget *parent = nullptr);

    /// Saves the current gradient as name and chooses it in the list, or tells the user why
    /// the name cannot be used.
    void saveAs(const QString &name);

signals:
    /// The list shows another entry for the same colours (one just saved, or the chosen one
    /// renamed), set without the list's own signal: the window's undo history takes note.
    void choiceNamed();

public slots:
    /// Asks for a name in a window-modal box, and saves under it.
    void askName();
    /// Opens the dialog of the saved gradients.
    void manage();

protected:
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    void showChoices();

    ChoiceComboBox *m_list;
    SavedGradientList *m_saved;
    std::function<SavedGradient()> m_current;
    QString m_followName; ///< the new name of the chosen entry, while a rename settles
};
