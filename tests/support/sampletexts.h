#pragma once

#include <QString>

namespace TestSupport {

/// A server's message of the day of the given length, words repeated.
inline QString motd(qsizetype length)
{
    const QString words = QStringLiteral("Welcome to the Lantern Isles survival server, vote daily "
                                         "for rewards and have fun! ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length);
}

} // namespace TestSupport
