#include "utf8text.h"

#include <QStringDecoder>
#include <QStringList>

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    // Stateless, so a sequence cut off at the end counts as an error rather than waiting for more.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

InputLines splitUtf8Lines(QByteArrayView input)
{
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (input.startsWith(bom))
        input = input.sliced(3);

    InputLines result;
    QStringList lines;
    if (!input.isEmpty()) {
        // A final LF ends the last line; it does not start another one.
        if (input.endsWith('\n'))
            input.chop(1);
        qsizetype from = 0;
        for (qsizetype lineNumber = 1;; ++lineNumber) {
            const qsizetype lf = input.indexOf('\n', from);
            QByteArrayView line = input.sliced(from, (lf < 0 ? input.size() : lf) - from);
            if (line.endsWith('\r'))
                line.chop(1);
            std::optional<QString> text = decodeUtf8(line);
            if (!text) {
                result.firstBadLine = lineNumber;
                return result;
            }
            lines.append(*text);
            if (lf < 0)
                break;
            from = lf + 1;
        }
    }
    result.lines = std::move(lines);
    return result;
}
