#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

ErrorBoxPresenter &presenter()
{
    static ErrorBoxPresenter instance;
    return instance;
}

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
    const QString text = errorBoxText(message);
    if (presenter())
        presenter()(text);
    else
        showModalErrorBox(text);
}

void showErrorBox(const std::exception &error)
{
    showErrorBox(QString::fromUtf8(error.what()));
}

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
