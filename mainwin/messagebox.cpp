#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

TMessageBox::Presenter &presenter()
{
    static TMessageBox::Presenter instance;
    return instance;
}

} // namespace

void TMessageBox::Show(const QString &text)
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

TMessageBox::Presenter TMessageBox::setPresenter(Presenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
