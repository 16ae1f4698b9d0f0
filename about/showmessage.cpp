#include "showmessage.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

MessagePresenter &presenter()
{
    static MessagePresenter instance;
    return instance;
}

void showModalMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void showMessage(const QString &text)
{
    if (presenter())
        presenter()(text);
    else
        showModalMessage(text);
}

MessagePresenter setMessagePresenter(MessagePresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
