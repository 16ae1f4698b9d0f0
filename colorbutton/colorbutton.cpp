#include "colorbutton.h"

#include "canvaslines.h"
#include "colorconvert.h"
#include "colorpopup.h"
#include "errorbox.h"
#include "gridshapes.h"
#include "palettecolors.h"
#include "settingskey.h"
#include "storedtext.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QtDebug>
#include <algorithm>
#include <optional>
#include <qdrawutil.h>
#include <stdexcept>

namespace {

constexpr ColorValue customColorDefault = 0xFFFFFF;

// The custom colours live in the subkey "Colors" of the button's key, one value per button.
QString colorsKeyPath(const QString &customColorsKey)
{
    return customColorsKey + QStringLiteral("\\Colors");
}

// An entry as the settings store writes integers ("$" and hex digits, or decimal); anything
// else gives white.
ColorValue parseColorEntry(const QString &entry)
{
    const std::optional<qint32> value = parseStoredInteger(entry);
    return value ? ColorValue(quint32(*value)) : customColorDefault;
}

} // namespace

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
    , m_paletteColors(GridShapes::paletteColumns, GridShapes::paletteRows)
    , m_customColors(GridShapes::customColumns, GridShapes::customRows)
{
    setText(QString());
    setDefaultColors();
    resize(45, 22);
    connect(this, &QPushButton::clicked, this, &ColorButton::activate);
}

ColorButton::~ColorButton()
{
    if (m_paletteWindow) {
        // The window is ours: no callback of it may reach this half-destroyed button.
        disconnect(m_paletteWindow, nullptr, this, nullptr);
        delete m_paletteWindow.data();
    }
    // No error box while the window is being torn down: the warning is all there can be.
    try {
        saveCustomColors();
    } catch (const std::exception &error) {
        qWarning("Custom colours not saved: %s", error.what());
    }
}

QSize ColorButton::sizeHint() const
{
    return QSize(45, 22);
}

QSize ColorButton::minimumSizeHint() const
{
    return QSize(30, 16);
}

void ColorButton::setDefaultColors()
{
    fillPaletteColors(m_paletteColors);
    for (int col = 1; col <= m_customColors.columns(); ++col)
        for (int row = 1; row <= m_customColors.rows(); ++row)
            m_customColors.setCell(col, row, customColorDefault);
    m_otherColor = clBtnFace;
}

void ColorButton::setPaletteColors(const ColorGrid &colors)
{
    GridShapes::requirePaletteShape(colors);
    m_paletteColors.assign(&colors);
}

void ColorButton::setCustomColors(const ColorGrid &colors)
{
    GridShapes::requireCustomShape(colors);
    m_customColors.assign(&colors);
}

void ColorButton::setColor(ColorValue color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorButton::pickColor(ColorValue color)
{
    setColor(color);
    emit colorPicked();
}

void ColorButton::activate()
{
    if (!m_colorsLoaded)
        runGuarded([this] { loadCustomColors(); });
    if (m_paletteWindow)
        return;

    QPoint topLeft = mapToGlobal(QPoint(0, height()));
    const QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (!screen)
        screen = this->screen();
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : topLeft.y() + 121;
    if (screenBottom < topLeft.y() + ColorPopup::outerHeight)
        topLeft = mapToGlobal(QPoint(0, -ColorPopup::outerHeight));
    // Near the right edge the window moves left just enough to be reached whole.
    if (screen) {
        const int screenRight = screen->geometry().right() + 1;
        topLeft.setX(std::min(topLeft.x(), screenRight - ColorPopup::outerWidth));
    }

    auto *window = new ColorPopup(this);
    m_paletteWindow = window;
    window->setGeometry(QRect(topLeft, QSize(ColorPopup::outerWidth, ColorPopup::outerHeight)));
    window->selectColor(m_color);
    connect(window, &ColorPopup::colorPicked, this, &ColorButton::pickColor);
    connect(window, &ColorPopup::closed, this, &ColorButton::popupClosed);
    window->setPaletteColors(m_paletteColors);
    window->setCustomColors(m_customColors);
    m_pushed = true;
    repaint();
    window->show();
    window->activateWindow();
    window->setFocus();
}

void ColorButton::popupClosed()
{
    if (!m_paletteWindow)
        return;
    // Keep what the colour dialog changed.
    m_customColors.assign(&m_paletteWindow->customColors());
    m_pushed = false;
    update();
    m_paletteWindow = nullptr;
}

QString ColorButton::valueName() const
{
    if (const QWidget *parent = parentWidget())
        return parent->objectName() + QLatin1Char('.') + objectName();
    return objectName();
}

void ColorButton::loadCustomColors()
{
    if (m_colorsLoaded)
        return;
    m_valueName = valueName();
    m_colorsLoaded = true;
    if (m_customColorsKey.isEmpty())
        return;
    const SettingsKey key(colorsKeyPath(m_customColorsKey));
    if (const std::optional<QString> text = key.readString(m_valueName))
        readCustomColorsText(*text, m_customColors);
}

void ColorButton::saveCustomColors()
{
    // Colours never loaded were never shown or changed: writing them would only overwrite
    // what is stored with the defaults.
    if (!m_colorsLoaded || m_customColorsKey.isEmpty())
        return;
    SettingsKey key(colorsKeyPath(m_customColorsKey));
    key.writeString(m_valueName, customColorsText(m_customColors));
    key.commit();
}

QString ColorButton::customColorsText(const ColorGrid &colors)
{
    QStringList entries;
    for (int col = 1; col <= colors.columns(); ++col)
        for (int row = 1; row <= colors.rows(); ++row)
            entries << QStringLiteral("$%1")
                           .arg(colors.cell(col, row), 8, 16, QLatin1Char('0'))
                           .toUpper();
    return entries.join(QLatin1Char(','));
}

void ColorButton::readCustomColorsText(const QString &text, ColorGrid &colors)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    // The first entry's length is taken for every entry.
    const qsizetype stride = comma + 1;
    qsizetype pos = 0;
    for (int col = 1; col <= colors.columns(); ++col) {
        for (int row = 1; row <= colors.rows(); ++row) {
            const QString entry = pos < text.size() ? text.mid(pos, comma) : QString();
            colors.setCell(col, row, parseColorEntry(entry));
            pos += stride;
        }
    }
}

void ColorButton::showEvent(QShowEvent *event)
{
    if (!m_colorsLoaded)
        runGuarded([this] { loadCustomColors(); });
    QPushButton::showEvent(event);
}

void ColorButton::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the palette of a focused colour button rather than any default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ColorButton::paintEvent(QPaintEvent *)
{
    using CanvasLines::drawLine;
    using CanvasLines::drawRectangle;
    QPainter painter(this);
    const QPalette &pal = palette();
    const bool down = isDown() || m_pushed;
    const int w = width();
    const int h = height();

    if (down) {
        drawRectangle(painter, toQColor(clWindowFrame, pal), nullptr, 0, 0, w, h);
        const QColor face = toQColor(clBtnFace, pal);
        drawRectangle(painter, toQColor(clBtnShadow, pal), &face, 1, 1, w - 1, h - 1);
    } else {
        const QBrush face = pal.brush(QPalette::Button);
        qDrawWinButton(&painter, rect(), pal, false, &face);
    }

    const int shift = down ? 1 : 0;
    int l = 3 + shift, t = 3 + shift, r = w - 3 + shift, b = h - 3 + shift;
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(l, t, r - l, b - t);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    l += 2;
    r -= 2;
    t += 1;
    b -= 1;
    r -= 10;

    // A disabled button still shows its colour.
    const QColor swatch = toQColor(m_color, pal);
    drawRectangle(painter, toQColor(clWindowFrame, pal), &swatch, l, t, r, b);

    const int separatorX = r + 3;
    drawLine(painter, toQColor(clBtnShadow, pal), {separatorX, t}, {separatorX, b});
    drawLine(painter, toQColor(clBtnHighlight, pal), {separatorX + 1, t}, {separatorX + 1, b});

    const QColor arrow = toQColor(clWindowFrame, pal);
    const int x = r + 6;
    const int y = t + (b - t) / 2 - 1;
    drawLine(painter, arrow, {x, y}, {x + 5, y});
    drawLine(painter, arrow, {x + 1, y + 1}, {x + 4, y + 1});
    drawLine(painter, arrow, {x + 2, y + 2}, {x + 2, y + 3});
}

ColorPopup *ColorButton::popup() const
{
    return m_paletteWindow;
}
