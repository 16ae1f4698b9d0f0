#include "mainwin/savedgradientcontrols.h"

#include "mainwin/choicecombobox.h"
#include "mainwin/gradientchoices.h"
#include "mainwin/gradientnamedialog.h"
#include "mainwin/savedgradientlist.h"
#include "mainwin/savedgradientsdialog.h"
#include "widgets/messagebox.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>

SavedGradientControls::SavedGradientControls(ChoiceComboBox *list, SavedGradientList *saved,
                                             std::function<SavedGradient()> current,
                                             QWidget *parent)
    : QToolButton(parent)
    , m_list(list)
    , m_saved(saved)
    , m_current(std::move(current))
{
    // Beside the list, in a column that has no room for a row of buttons of its own.
    setObjectName(QStringLiteral("btnSavedGradients"));
    setText(QStringLiteral("…"));
    setAccessibleName(tr("Saved gradients"));
    setStatusTip(tr("Save the gradient under a name, or rename and remove saved ones."));
    setFocusPolicy(Qt::StrongFocus);
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuSavedGradients"));
    QAction *saveAction = menu->addAction(tr("&Save as…"), this, &SavedGradientControls::askName);
    saveAction->setObjectName(QStringLiteral("actSaveGradient"));
    QAction *manageAction = menu->addAction(tr("&Manage…"), this, &SavedGradientControls::manage);
    manageAction->setObjectName(QStringLiteral("actManageGradients"));
    setMenu(menu);
    connect(m_saved, &SavedGradientList::renamed, this,
            [this](const QString &name, const QString &newName) {
                if (m_list->choice().compare(name, Qt::CaseInsensitive) == 0)
                    m_followName = newName;
            });
    connect(m_saved, &SavedGradientList::changed, this, &SavedGradientControls::showChoices);
    showChoices();
}

void SavedGradientControls::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
    // The style draws a menu's arrow over the dots of so small a button; the dots say enough.
    option->features &= ~QStyleOptionToolButton::HasMenu;
}

void SavedGradientControls::showChoices()
{
    GradientChoices::show(m_list, m_saved->gradients());
    if (m_followName.isEmpty())
        return;
    {
        const QSignalBlocker quiet(m_list);
        m_list->setChoice(std::exchange(m_followName, QString()));
    }
    emit choiceNamed();
}

void SavedGradientControls::askName()
{
    auto *box = new GradientNameDialog(
        [this](const QString &name) { return m_saved->nameProblem(name); }, window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("Save gradient"));
    box->setLabelText(tr("Name of the gradient (one saved under the same name is replaced):"));
    // The chosen saved gradient's name, to save a changed one over it.
    if (m_saved->byName(m_list->choice()))
        box->setTextValue(m_list->currentText());
    connect(box, &QInputDialog::textValueSelected, this,
            [this](const QString &name) { saveAs(name.trimmed()); });
    box->open();
}

void SavedGradientControls::saveAs(const QString &name)
{
    if (const QString problem = m_saved->nameProblem(name); !problem.isEmpty()) {
        MessageBox::show(problem);
        return;
    }
    SavedGradient gradient = m_current();
    gradient.name = name;
    m_saved->save(gradient);
    {
        const QSignalBlocker quiet(m_list);
        m_list->setChoice(name);
    }
    emit choiceNamed();
}

void SavedGradientControls::manage()
{
    auto *dialog = new SavedGradientsDialog(m_saved, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
