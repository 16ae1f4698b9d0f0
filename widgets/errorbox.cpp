#include "widgets/errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showModalErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    errorBoxPresenter()(errorBoxText(message));
}

void showErrorBox(const std::exception &error)
{
    showErrorBox(QString::fromUtf8(error.what()));
}

Seam<void(const QString &text)> &errorBoxPresenter()
{
    static Seam<void(const QString &)> seam(showModalErrorBox);
    return seam;
}
