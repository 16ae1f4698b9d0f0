// Fills the registry's lists into a template at build time, for the texts that cannot ask the
// program: the bash completion and the window's manual page.
// Usage: fadewright-registry-fill TEMPLATE OUTPUT
#include "fade/blend.h"
#include "fade/formatregistry.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

// "a, b or c"
QString spokenList(const QStringList &items)
{
    // Fewer than two items need no separator: an empty list gives an empty text and one item gives
    // itself, while ["a","b","c"] gives "a, b" plus " or c".
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           items.last();
}

} // namespace

int main(int argc, char *argv[])
{
    // Exits with 2 for wrong usage and with 1 for a file that cannot be read or written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());

    QStringList formatNames, blendNames, windowFormats, windowBlends;
    // Every format's name goes to the completion list; only formats shown in the window add their
    // display name to the spoken list.
    for (const FormatDescriptor &format : formatDescriptors()) {
        formatNames << QLatin1StringView(format.name);
        if (format.inWindow)
            windowFormats << QLatin1StringView(format.displayName);
    }
    // Blends follow the same split, named by blendName().
    for (const BlendDescriptor &blend : blendDescriptors()) {
        blendNames << QLatin1StringView(blendName(blend.blend));
        if (blend.inWindow)
            windowBlends << QLatin1StringView(blend.displayName);
    }
    // Each placeholder is replaced wherever it occurs; one the template lacks changes nothing.
    text.replace(QStringLiteral("@FADEWRIGHT_FORMAT_NAMES@"), formatNames.join(u' '));
    text.replace(QStringLiteral("@FADEWRIGHT_BLEND_NAMES@"), blendNames.join(u' '));
    text.replace(QStringLiteral("@FADEWRIGHT_WINDOW_FORMATS@"), spokenList(windowFormats));
    text.replace(QStringLiteral("@FADEWRIGHT_WINDOW_BLENDS@"), spokenList(windowBlends));

    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = text.toUtf8();
    // A write that stores fewer bytes than the text holds fails like a refused open, with exit 1.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
