#include "mainwin/controlnames.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

QString plainLabelText(const QLabel *label)
{
    QString text = label->text();
    if (Qt::mightBeRichText(text) || label->textFormat() == Qt::RichText)
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // "&&" stands for one ampersand, a single one marks the accelerator.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

} // namespace

void ControlNames::nameByLabels(QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(plainLabelText(label));
    }
}

void ControlNames::setHint(QWidget *control, const QString &hint)
{
    control->setStatusTip(hint);
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}

void ControlNames::showHintsAsTips(QWidget *window)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->statusTip().isEmpty())
            setHint(widget, widget->statusTip());
    }
}
