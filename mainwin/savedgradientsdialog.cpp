#include "mainwin/savedgradientsdialog.h"

#include "mainwin/savedgradientlist.h"
#include "widgets/gradientsample.h"
#include "widgets/messagebox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int nameRole = Qt::UserRole;

} // namespace

SavedGradientsDialog::SavedGradientsDialog(SavedGradientList *saved, QWidget *parent)
    : QDialog(parent)
    , m_saved(saved)
    , m_list(new QListWidget(this))
    , m_empty(new QLabel(tr("No gradients saved yet: \"Save as…\" keeps the current colors "
                            "under a name."),
                         this))
    , m_rename(new QPushButton(tr("&Rename"), this))
    , m_remove(new QPushButton(tr("Re&move"), this))
{
    setObjectName(QStringLiteral("dlgSavedGradients"));
    setWindowTitle(tr("Saved gradients"));
    m_list->setObjectName(QStringLiteral("lstSavedGradients"));
    m_list->setAccessibleName(tr("Saved gradients"));
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setIconSize(QSize(48, 16));
    m_list->installEventFilter(this);
    m_empty->setObjectName(QStringLiteral("lblNoSavedGradients"));
    m_empty->setWordWrap(true);
    m_rename->setObjectName(QStringLiteral("btnRenameGradient"));
    m_remove->setObjectName(QStringLiteral("btnRemoveGradient"));
    m_rename->setAutoDefault(false);
    m_remove->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto *side = new QVBoxLayout;
    side->addWidget(m_rename);
    side->addWidget(m_remove);
    side->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_empty);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_rename, &QPushButton::clicked, this, &SavedGradientsDialog::renameCurrent);
    connect(m_remove, &QPushButton::clicked, this, &SavedGradientsDialog::removeCurrent);
    connect(m_list, &QListWidget::itemChanged, this, &SavedGradientsDialog::renameEdited);
    connect(m_list, &QListWidget::currentRowChanged, this, &SavedGradientsDialog::showButtons);
    connect(m_saved, &SavedGradientList::changed, this, &SavedGradientsDialog::showGradients);
    showGradients();
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

void SavedGradientsDialog::showGradients()
{
    // The entries are updated where they are, not made anew: a rename comes from the editor of
    // one of them, which must stay while it commits.
    const QScopedValueRollback filling(m_filling, true);
    const std::vector<SavedGradient> &gradients = m_saved->gradients();
    while (m_list->count() > int(gradients.size()))
        delete m_list->takeItem(m_list->count() - 1);
    for (int row = 0; row < int(gradients.size()); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (!item) {
            item = new QListWidgetItem(m_list);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        const SavedGradient &gradient = gradients[size_t(row)];
        item->setText(gradient.name);
        item->setData(nameRole, gradient.name);
        item->setIcon(gradientSample(SavedGradients::fadeOptions(gradient), m_list->iconSize()));
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
    m_empty->setVisible(m_list->count() == 0);
    showButtons();
}

void SavedGradientsDialog::showButtons()
{
    const bool any = m_list->currentItem() != nullptr;
    m_rename->setEnabled(any);
    m_remove->setEnabled(any);
}

void SavedGradientsDialog::renameEdited(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const QString name = item->data(nameRole).toString();
    const QString newName = item->text().trimmed();
    if (newName == name)
        return;
    const QString problem = m_saved->nameProblem(newName, name);
    if (!problem.isEmpty() || !m_saved->rename(name, newName)) {
        {
            const QScopedValueRollback filling(m_filling, true);
            item->setText(name);
        }
        // After the editor has closed, so that the box does not end the edit a second time.
        QTimer::singleShot(0, this, [problem] { MessageBox::show(problem); });
    }
}

void SavedGradientsDialog::renameCurrent()
{
    if (QListWidgetItem *item = m_list->currentItem()) {
        m_list->setFocus();
        m_list->editItem(item);
    }
}

void SavedGradientsDialog::removeCurrent()
{
    if (const QListWidgetItem *item = m_list->currentItem())
        m_saved->remove(item->data(nameRole).toString());
    m_list->setFocus();
}

bool SavedGradientsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // While a name is edited its editor has the keys: Delete reaches the list only here.
        removeCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
