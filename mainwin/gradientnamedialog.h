#pragma once

#include <QInputDialog>
#include <functional>

/// The "Save gradient" box: asks for a name, and stays open on a name that cannot be used, the
/// reason told and the name selected, so that another replaces it as it is typed.
class GradientNameDialog : public QInputDialog
{
    Q_OBJECT

public:
    /// Why a name cannot be used, or an empty text when it can.
    using NameProblem = std::function<QString(const QString &name)>;

    explicit GradientNameDialog(NameProblem problem, QWidget *parent = nullptr);

    /// Accepts only a name (trimmed) without a problem.
    void done(int result) override;

private:
    NameProblem m_problem;
};
