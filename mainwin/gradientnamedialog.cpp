#include "mainwin/gradientnamedialog.h"

#include "widgets/messagebox.h"

#include <QLineEdit>

GradientNameDialog::GradientNameDialog(NameProblem problem, QWidget *parent)
    : QInputDialog(parent)
    , m_problem(std::move(problem))
{
    setObjectName(QStringLiteral("dlgSaveGradient"));
}

void GradientNameDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        if (const QString problem = m_problem(textValue().trimmed()); !problem.isEmpty()) {
            MessageBox::show(problem);
            // Typed again from here: a closed box would lose the name.
            if (auto *field = findChild<QLineEdit *>()) {
                field->setFocus(Qt::OtherFocusReason);
                field->selectAll();
            }
            return;
        }
    }
    QInputDialog::done(result);
}
