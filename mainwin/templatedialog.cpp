#include "mainwin/templatedialog.h"

#include "fade/codepattern.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TemplateDialog::TemplateDialog(const QString &pattern, QWidget *parent)
    : QDialog(parent)
    , m_pattern(new QLineEdit(pattern, this))
    , m_problem(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("dlgTemplate"));
    setWindowTitle(tr("Custom format"));
    m_pattern->setObjectName(QStringLiteral("edTemplate"));
    m_problem->setObjectName(QStringLiteral("lblTemplateProblem"));
    m_problem->setWordWrap(true);
    auto *label = new QLabel(tr("&Pattern for each character:"), this);
    label->setBuddy(m_pattern);
    auto *help = new QLabel(tr("%c% the character, %hex% or %HEX% its color as rrggbb or "
                               "RRGGBB, %r% %g% %b% its channels, %sx% and %ax% the long "
                               "\u00A7x and &x forms, %% a percent sign."),
                            this);
    help->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pattern);
    layout->addWidget(help);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pattern, &QLineEdit::textChanged, this, &TemplateDialog::check);
    check();
}

QString TemplateDialog::pattern() const
{
    return m_pattern->text();
}

void TemplateDialog::check()
{
    QString why;
    const bool taken = CodePattern::parse(m_pattern->text(), CodePalette::All, &why).has_value();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(taken);
    m_problem->setText(taken ? QString() : why);
}

std::optional<QString> TemplateDialog::ask(QWidget *parent, const QString &pattern)
{
    return asker()(parent, pattern);
}

Seam<std::optional<QString>(QWidget *parent, const QString &pattern)> &TemplateDialog::asker()
{
    static Seam<std::optional<QString>(QWidget *, const QString &)> seam(
        [](QWidget *parent, const QString &pattern) -> std::optional<QString> {
            TemplateDialog dialog(pattern, parent);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.pattern();
        });
    return seam;
}
