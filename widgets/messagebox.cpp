#include "widgets/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showModalBox(const QString &text)
{
    // No parent: the box centres itself on the screen, not on the window.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void MessageBox::show(const QString &text)
{
    presenter()(text);
}

Seam<void(const QString &text)> &MessageBox::presenter()
{
    static Seam<void(const QString &)> seam(showModalBox);
    return seam;
}
