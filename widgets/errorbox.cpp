/*
 * Shows error messages in a modal box through a presenter seam that tests can replace, adding a
 * closing full stop. Once the program-ending flag is set, the same text goes to standard error
 * instead.
 */
#include "widgets/errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <atomic>
#include <cstdio>

namespace {

void showModalErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

std::atomic_bool &programEnding()
{
    static std::atomic_bool ending = false;
    return ending;
}

} // namespace

QString errorBoxText(const QString &message)
{
    // "Disk full" becomes "Disk full."; "Done." and "Wait!" stay as they are, since neither '.'
    // nor '!' sorts after '.'.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    // While ending, no box is raised, since nobody may be there to close it.
    if (isProgramEnding())
        std::fprintf(stderr, "fadewright: %s\n", qUtf8Printable(errorBoxText(message)));
    else
        errorBoxPresenter()(errorBoxText(message));
}

void setProgramEnding(bool ending)
{
    programEnding() = ending;
}

bool isProgramEnding()
{
    return programEnding();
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
