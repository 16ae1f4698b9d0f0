/*
 * Draws a classic-style colour button and runs its palette window. Click places a
 * TVKTColorButtonPalette below or above the button, hands it the colour, the 4 x 5 palette and the
 * 8 x 2 custom colours, and draws the button pressed. It stays pressed until the window's close
 * signal reaches PaletteClosed, which copies the custom colours back; a pick comes back through
 * ColorSelected. The custom colours are read from the settings once, on the first show or click,
 * and written back when the button is destroyed, as the text of customColorsText().
 */
#include "mycolorbtn.h"

#include "errorbox.h"
#include "palettecolors.h"
#include "palettewindow.h"
#include "tcolorconvert.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionFocusRect>
#include <QtDebug>
#include <algorithm>
#include <memory>
#include <qdrawutil.h>
#include <stdexcept>

namespace {

// White: the first value of every custom cell, and what any unreadable stored entry becomes.
constexpr TColor customColorDefault = 0xFFFFFF;

// The settings behind a custom-colours key: the registry key itself on Windows, a group of
// the application's settings elsewhere.
std::unique_ptr<QSettings> openCustomColorsKey(const QString &key)
{
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + key,
                                                QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>();
    // Backslashes become group separators, so a key "A\\B" nests as group "A" then "B".
    settings->beginGroup(QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
#endif
    // The values sit in a "Colors" subgroup on every platform.
    settings->beginGroup(QStringLiteral("Colors"));
    return settings;
}

// An integer as the stored text has it: decimal with an optional sign, or "$" and up to 8 hex
// digits; anything else gives white.
TColor parseColorEntry(const QString &entry)
{
    bool ok = false;
    if (entry.startsWith(QLatin1Char('$'))) {
        const QString digits = entry.mid(1);
        // More than 8 hex digits cannot fit in 32 bits, so such an entry is refused before
        // parsing.
        if (digits.size() > 8)
            return customColorDefault;
        const uint value = digits.toUInt(&ok, 16);
        // A sign after "$" is refused, so only bare hex digits count: "$000000FF" gives 0xFF.
        return ok && !digits.startsWith(QLatin1Char('+')) && !digits.startsWith(QLatin1Char('-'))
                   ? TColor(value)
                   : customColorDefault;
    }
    const int value = entry.toInt(&ok, 10);
    // The trimmed comparison refuses surrounding spaces, which toInt would otherwise skip.
    return ok && entry == entry.trimmed() ? TColor(value) : customColorDefault;
}

// Lines and fills in the classic canvas's pixel rules: a line leaves out its end point.
void hLine(QPainter &painter, const QColor &color, int x0, int x1, int y)
{
    // Half-open span: hLine(2, 5) fills x = 2, 3 and 4; an empty or reversed span draws nothing.
    if (x1 > x0)
        painter.fillRect(QRect(x0, y, x1 - x0, 1), color);
}

void vLine(QPainter &painter, const QColor &color, int x, int y0, int y1)
{
    if (y1 > y0)
        painter.fillRect(QRect(x, y0, 1, y1 - y0), color);
}

// The outline of (l, t, r, b) without its right column and bottom row outside, and the fill
// inside it.
void drawRectangle(QPainter &painter, const QColor &pen, const QColor *brush, int l, int t, int r,
                   int b)
{
    // The fill needs at least one pixel inside the outline each way: l = 0, r = 3 leaves one
    // column.
    if (brush && r - l > 2 && b - t > 2)
        painter.fillRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2), *brush);
    // The outline covers [l, r) x [t, b): for l = 0, r = 45 the right edge is column 44.
    hLine(painter, pen, l, r, t);
    hLine(painter, pen, l, r, b - 1);
    vLine(painter, pen, l, t, b);
    vLine(painter, pen, r - 1, t, b);
}

} // namespace

TMyVKTColorButton::TMyVKTColorButton(QWidget *parent)
    : QPushButton(parent)
{
    // No caption: paintEvent draws the swatch and arrow instead.
    setText(QString());
    SetDefaultColors();
    resize(45, 22);
    connect(this, &QPushButton::clicked, this, &TMyVKTColorButton::Click);
}

TMyVKTColorButton::~TMyVKTColorButton()
{
    if (m_paletteWindow) {
        // The window is ours: no callback of it may reach this half-destroyed button.
        disconnect(m_paletteWindow, nullptr, this, nullptr);
        // The palette window has this button as its parent, but it is deleted here, after its
        // signals are cut.
        delete m_paletteWindow.data();
    }
    // No error box while the window is being torn down: the warning is all there can be.
    try {
        SaveCustomColors();
    } catch (const std::exception &error) {
        qWarning("Custom colours not saved: %s", error.what());
    }
}

QSize TMyVKTColorButton::sizeHint() const
{
    return QSize(45, 22);
}

void TMyVKTColorButton::SetDefaultColors()
{
    fillPaletteColors(m_paletteColors);
    for (int col = 1; col <= m_customColors.Columns(); ++col)
        for (int row = 1; row <= m_customColors.Rows(); ++row)
            m_customColors.setCells(col, row, customColorDefault);
    // The extra colour starts as the button face, as the header's default does.
    m_otherColor = clBtnFace;
}

void TMyVKTColorButton::SetPaletteColors(const TColorArrayClass &colors)
{
    // The shape is checked before Assign, so a refused grid leaves the old colours in place.
    if (colors.Columns() != 4 || colors.Rows() != 5)
        throw EColorArrayIndexError();
    m_paletteColors.Assign(&colors);
}

void TMyVKTColorButton::SetCustomColors(const TColorArrayClass &colors)
{
    if (colors.Columns() != 8 || colors.Rows() != 2)
        throw EColorArrayIndexError();
    m_customColors.Assign(&colors);
}

void TMyVKTColorButton::setColor(TColor color)
{
    // An equal colour skips the repaint.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TMyVKTColorButton::ColorSelected(TColor color)
{
    setColor(color);
    emit OnColorChange();
}

void TMyVKTColorButton::Click()
{
    // The stored custom colours are loaded before the window is built, so the palette gets them
    // and not the defaults.
    if (!m_colorsLoaded)
        runGuarded([this] { LoadCustomColors(); });
    // A click while the window is open does nothing: there is at most one palette window.
    if (m_paletteWindow)
        return;

    QPoint topLeft = mapToGlobal(QPoint(0, height()));
    // The screen under the button's centre; without one, the widget's own screen.
    const QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (!screen)
        screen = this->screen();
    // QRect::bottom() is inclusive, hence + 1: a screen of rows 0 ... 1079 ends at 1080.
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : topLeft.y() + 121;
    // When the window would pass that end, its bottom is put at the button's top instead.
    if (screenBottom < topLeft.y() + TVKTColorButtonPalette::outerHeight)
        topLeft = mapToGlobal(QPoint(0, -TVKTColorButtonPalette::outerHeight));
    // Near the right edge the window moves left just enough to be reached whole.
    if (screen) {
        const int screenRight = screen->geometry().right() + 1;
        // Screen right edge 1920 and window width W give x = min(x, 1920 - W).
        topLeft.setX(std::min(topLeft.x(), screenRight - TVKTColorButtonPalette::outerWidth));
    }

    auto *window = new TVKTColorButtonPalette(this);
    // A QPointer: it reads null once the window is deleted, which lets Click open a new one.
    m_paletteWindow = window;
    window->setGeometry(QRect(
        topLeft, QSize(TVKTColorButtonPalette::outerWidth, TVKTColorButtonPalette::outerHeight)));
    window->SelectColor(m_color);
    connect(window, &TVKTColorButtonPalette::OnColorSelect, this,
            &TMyVKTColorButton::ColorSelected);
    connect(window, &TVKTColorButtonPalette::OnPaletteClose, this,
            &TMyVKTColorButton::PaletteClosed);
    window->SetPaletteColors(m_paletteColors);
    window->SetCustomColors(m_customColors);
    // repaint() rather than update(), so the button shows pressed before the window appears.
    m_pushed = true;
    repaint();
    window->show();
    // Activation and focus send the keyboard to the palette at once.
    window->activateWindow();
    window->setFocus();
}

void TMyVKTColorButton::PaletteClosed()
{
    // A second close signal, or one after the window is gone, changes nothing.
    if (!m_paletteWindow)
        return;
    // Keep what the colour dialog changed.
    m_customColors.Assign(&m_paletteWindow->CustomColors());
    m_pushed = false;
    update();
    m_paletteWindow = nullptr;
}

QString TMyVKTColorButton::GetValueName() const
{
    if (const QWidget *parent = parentWidget())
        return parent->objectName() + QLatin1Char('.') + objectName();
    return objectName();
}

void TMyVKTColorButton::LoadCustomColors()
{
    if (m_colorsLoaded)
        return;
    m_valueName = GetValueName();
    // Marked loaded before reading, so a read that throws below is not tried again.
    m_colorsLoaded = true;
    if (m_customColorsKey.isEmpty())
        return;
    const auto settings = openCustomColorsKey(m_customColorsKey);
    // A missing value reads as an empty string, which has no comma and leaves the colours as they
    // are.
    const QVariant value = settings->value(m_valueName, QString());
    // A stored value that is not a string is refused rather than converted.
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error("Invalid data type for '" + m_valueName.toStdString() + "'");
    readCustomColorsText(value.toString(), m_customColors);
}

void TMyVKTColorButton::SaveCustomColors()
{
    // Colours never loaded were never shown or changed: writing them would only overwrite
    // what is stored with the defaults.
    if (!m_colorsLoaded || m_customColorsKey.isEmpty())
        return;
    const auto settings = openCustomColorsKey(m_customColorsKey);
    settings->setValue(m_valueName, customColorsText(m_customColors));
    // sync() writes now, so status() reports whether the write worked.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw std::runtime_error("Failed to set data for '" + m_valueName.toStdString() + "'");
}

QString TMyVKTColorButton::customColorsText(const TColorArrayClass &colors)
{
    QStringList entries;
    // Column by column: col 1 row 1, col 1 row 2, col 2 row 1 ... unlike the dialog's letter
    // order.
    for (int col = 1; col <= colors.Columns(); ++col)
        for (int row = 1; row <= colors.Rows(); ++row)
            entries << QStringLiteral("$%1")
                           .arg(colors.Cells(col, row), 8, 16, QLatin1Char('0'))
                           .toUpper();
    return entries.join(QLatin1Char(','));
}

void TMyVKTColorButton::readCustomColorsText(const QString &text, TColorArrayClass &colors)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    // The first entry's length is taken for every entry.
    const qsizetype stride = comma + 1;
    qsizetype pos = 0;
    for (int col = 1; col <= colors.Columns(); ++col) {
        for (int row = 1; row <= colors.Rows(); ++row) {
            // Past the text's end the entry is empty, which parseColorEntry turns into white.
            const QString entry = pos < text.size() ? text.mid(pos, comma) : QString();
            colors.setCells(col, row, parseColorEntry(entry));
            pos += stride;
        }
    }
}

void TMyVKTColorButton::showEvent(QShowEvent *event)
{
    // The stored colours are loaded before the first paint.
    if (!m_colorsLoaded)
        runGuarded([this] { LoadCustomColors(); });
    QPushButton::showEvent(event);
}

void TMyVKTColorButton::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the palette of a focused colour button rather than any default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TMyVKTColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    // Drawn down while the mouse holds it or while the palette window is open.
    const bool down = isDown() || m_pushed;
    const int w = width();
    const int h = height();

    if (down) {
        // Pressed: a frame outline, then a button-face fill inside a shadow outline one pixel in.
        drawRectangle(painter, toQColor(clWindowFrame, pal), nullptr, 0, 0, w, h);
        const QColor face = toQColor(clBtnFace, pal);
        drawRectangle(painter, toQColor(clBtnShadow, pal), &face, 1, 1, w - 1, h - 1);
    } else {
        const QBrush face = pal.brush(QPalette::Button);
        qDrawWinButton(&painter, rect(), pal, false, &face);
    }

    // Pressed, the whole content moves one pixel right and down.
    const int shift = down ? 1 : 0;
    // At 45 x 22, up, the focus rectangle spans (3, 3) to (42, 19).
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
    // The right 10 pixels are left for the separator and the arrow: at 45 x 22, up, the swatch
    // covers [5, 30) x [4, 18).
    r -= 10;

    // A disabled button still shows its colour.
    const QColor swatch = toQColor(m_color, pal);
    drawRectangle(painter, toQColor(clWindowFrame, pal), &swatch, l, t, r, b);

    const int separatorX = r + 3;
    // At 45 x 22, up, the shadow line is at x = 33 and the highlight at 34.
    vLine(painter, toQColor(clBtnShadow, pal), separatorX, t, b);
    vLine(painter, toQColor(clBtnHighlight, pal), separatorX + 1, t, b);

    const QColor arrow = toQColor(clWindowFrame, pal);
    const int x = r + 6;
    // At 45 x 22, up, y = 4 + 7 - 1 = 10: rows of 5, 3 and 1 pixels from x = 36 form the arrow.
    const int y = t + (b - t) / 2 - 1;
    hLine(painter, arrow, x, x + 5, y);
    hLine(painter, arrow, x + 1, x + 4, y + 1);
    hLine(painter, arrow, x + 2, x + 3, y + 2);
}

TVKTColorButtonPalette *TMyVKTColorButton::PaletteWindow() const
{
    return m_paletteWindow;
}
