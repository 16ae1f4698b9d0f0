#pragma once

#include <QStringList>

/// The families every window's text is set in: the narrow Windows sans serif the layouts were
/// made for, then its metric twins, so that where it is missing every text keeps its place
/// instead of taking the wider default sans.
inline QStringList formFontFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans")};
}
