#include "mainwin/fontcombobox.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The small mark in front of an outline font's name, in the palette's text and shadow colours.
QIcon outlineFontMark(const QPalette &palette)
{
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::Active, QPalette::Mid));
    painter.drawText(QRect(0, 0, 9, 12), Qt::AlignCenter, QStringLiteral("T"));
    painter.setPen(palette.color(QPalette::Active, QPalette::WindowText));
    painter.drawText(QRect(3, 1, 9, 12), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(mark);
}

// The font system lists its generic names beside the installed families. They are no
// typefaces: a browser makes nothing of FACE="Sans Serif".
bool isGenericAlias(const QString &family)
{
    static const QStringList genericNames{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                                          QStringLiteral("Serif")};
    if (!genericNames.contains(family, Qt::CaseInsensitive))
        return false;
    // An installed typeface of that very name resolves to itself; an alias to another family.
    return QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0;
}

} // namespace

FontComboBox::FontComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    reloadInstalledFonts();
    connect(this, &QComboBox::activated, this, &FontComboBox::fontChanged);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
            &FontComboBox::reloadInstalledFonts);
}

QString FontComboBox::fontName() const
{
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

int FontComboBox::indexOfName(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void FontComboBox::setFontName(const QString &name)
{
    const QString old = fontName();
    setCurrentIndex(indexOfName(name));
    if (name != old)
        emit fontChanged();
}

QString FontComboBox::withoutFoundry(const QString &family)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString name = family;
    name.remove(foundry);
    return name;
}

void FontComboBox::setFamilies(const QStringList &families)
{
    QStringList names;
    names.reserve(families.size());
    for (const QString &family : families) {
        const QString name = withoutFoundry(family);
        if (!name.isEmpty())
            names.append(name);
    }
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });

    const QString old = fontName();
    const QIcon mark = outlineFontMark(palette());
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const QString &name : std::as_const(names)) {
            if (QFontDatabase::isSmoothlyScalable(name))
                addItem(mark, name);
            else
                addItem(name);
        }
        setCurrentIndex(indexOfName(old));
    }
    if (fontName() != old)
        emit fontChanged();
}

void FontComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    const QIcon mark = outlineFontMark(palette());
    for (int i = 0; i < count(); ++i) {
        if (!itemIcon(i).isNull())
            setItemIcon(i, mark);
    }
}

void FontComboBox::reloadInstalledFonts()
{
    QStringList families = QFontDatabase::families();
    families.removeIf(isGenericAlias);
    setFamilies(families);
}
