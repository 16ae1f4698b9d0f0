#include "mainwin/singlelinevalidator.h"

QValidator::State SingleLineValidator::validate(QString &input, int &pos) const
{
    if (!input.contains(u'\n') && !input.contains(u'\r'))
        return Acceptable;
    QString joined;
    joined.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
            if (i < pos)
                --newPos; // two units become one
            continue;     // the LF that follows stands for both
        }
        joined += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
    }
    input = joined;
    pos = newPos;
    return Acceptable;
}
