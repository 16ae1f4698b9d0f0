#include "about/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

namespace {

void writeToSystemClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw std::runtime_error("There is no clipboard");
    clipboard->setText(text);
    // QClipboard reports no failure of its own: a clipboard locked by another program simply
    // keeps its old content, so read back what arrived.
    if (clipboard->text() != text)
        throw std::runtime_error("The clipboard did not take the text");
}

} // namespace

void writeClipboardText(const QString &text)
{
    clipboardWriter()(text);
}

Seam<void(const QString &text)> &clipboardWriter()
{
    static Seam<void(const QString &)> seam(writeToSystemClipboard);
    return seam;
}
