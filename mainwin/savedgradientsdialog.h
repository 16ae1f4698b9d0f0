#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SavedGradientList;

/// The saved gradients, each with a sample, to rename (F2, a double click or "Rename") or to
/// remove (Delete or "Remove"). A name that cannot be used is told, and the old one stays.
class SavedGradientsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SavedGradientsDialog(SavedGradientList *saved, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showGradients();
    void renameEdited(QListWidgetItem *item);
    void renameCurrent();
    void removeCurrent();
    void showButtons();

    SavedGradientList *m_saved;
    QListWidget *m_list;
    QLabel *m_empty;
    QPushButton *m_rename;
    QPushButton *m_remove;
    bool m_filling = false;
};
