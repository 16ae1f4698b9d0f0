#pragma once

#include "fade/seam.h"

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

/// Asks for the pattern of the Custom… format (see CodePattern): OK is offered only while the
/// pattern is one the writer takes, and the label under it says why not.
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplateDialog(const QString &pattern, QWidget *parent = nullptr);

    QString pattern() const;

    /// Shows the dialog over parent; the pattern chosen, or none when cancelled.
    static std::optional<QString> ask(QWidget *parent, const QString &pattern);
    /// What ask does; tests replace it to answer instead.
    static Seam<std::optional<QString>(QWidget *parent, const QString &pattern)> &asker();

private:
    void check();

    QLineEdit *m_pattern;
    QLabel *m_problem;
    QDialogButtonBox *m_buttons;
};
