// Feeds arbitrary bytes to the "SavedColors" reader: it must fail with one of its two
// messages or produce an array that writes back to the bytes it consumed.
#include "colorbutton/colorgrid.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    ColorGrid array(4, 5);
    try {
        array.readSavedColors(buffer);
    } catch (const ColorGridStreamError &error) {
        if (std::strcmp(error.what(), "Invalid property value") != 0 &&
            std::strcmp(error.what(), "Stream read error") != 0)
            std::abort();
        return 0;
    }

    // A value read in full is written back identically, except that a dimension may have been
    // stored in a larger form than needed.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    array.writeSavedColors(out);
    const QByteArray written = out.data();
    const qint64 consumed = buffer.pos();
    const QByteArray colours = bytes.mid(consumed - 4LL * array.columns() * array.rows(),
                                         4LL * array.columns() * array.rows());
    if (!written.endsWith(colours))
        std::abort();

    ColorGrid copy(0, 0);
    QBuffer again(const_cast<QByteArray *>(&written));
    again.open(QIODevice::ReadOnly);
    copy.readSavedColors(again);
    if (!(copy == array) || again.pos() != written.size())
        std::abort();
    return 0;
}
