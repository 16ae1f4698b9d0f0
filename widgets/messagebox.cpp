#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

MessageBox::Presenter &presenter()
{
    static MessageBox::Presenter instance;
    return instance;
}

} // namespace

void MessageBox::show(const QString &text)
{
    if (presenter()) {
        presenter()(text);
        return;
    }
    // No parent: the box centres itself on the screen, not on the window.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

MessageBox::Presenter MessageBox::setPresenter(Presenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
