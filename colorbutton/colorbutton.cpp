#include "colorbutton/colorbutton.h"

#include "colorbutton/colorbuttonaccessibility.h"
#include "colorbutton/colorpopup.h"
#include "colorbutton/customcolors.h"
#include "colorbutton/gridshapes.h"
#include "colorbutton/palettecolors.h"
#include "settings/settingskey.h"
#include "settings/storedtext.h"
#include "widgets/colorconvert.h"
#include "widgets/errorbox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QtDebug>
#include <optional>
#include <stdexcept>

namespace {

constexpr StoredColor customColorDefault(0xFFFFFF);

// The custom colours live in the subkey "Colors" of the button's key, one value per button.
QString colorsKeyPath(const QString &customColorsKey)
{
    return customColorsKey + QStringLiteral("\\Colors");
}

// An entry as the settings store writes integers ("$" and hex digits, or decimal); anything
// else gives white.
StoredColor parseColorEntry(const QString &entry)
{
    const std::optional<qint32> value = parseStoredInteger(entry);
    return value ? StoredColor(quint32(*value)) : customColorDefault;
}

} // namespace

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
    , m_paletteColors(GridShapes::paletteColumns, GridShapes::paletteRows)
{
    ColorButtonAccessibility::install();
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
    m_otherColor = clBtnFace;
}

QColor ColorButton::otherColor() const
{
    return toQColor(m_otherColor, palette());
}

void ColorButton::setOtherColor(const QColor &color)
{
    m_otherColor = toStoredColor(color, palette(), m_otherColor);
}

void ColorButton::setPaletteColors(const ColorGrid &colors)
{
    GridShapes::requirePaletteShape(colors);
    m_paletteColors.assign(&colors);
}

void ColorButton::setCustomColors(const ColorGrid &colors)
{
    CustomColors::shared().setGrid(colors);
}

const ColorGrid &ColorButton::customColors() const
{
    return CustomColors::shared().grid();
}

void ColorButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    // A screen reader tells the colour in the button's description.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit colorChanged(m_color);
}

void ColorButton::pickColor(const QColor &color)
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

    auto *window = new ColorPopup(this);
    m_paletteWindow = window;
    connect(window, &ColorPopup::colorPicked, this, &ColorButton::pickColor);
    connect(window, &ColorPopup::closed, this, &ColorButton::popupClosed);
    window->setPaletteColors(m_paletteColors);
    m_pushed = true;
    repaint();
    window->popUp(rect(), m_color);
}

void ColorButton::popupClosed()
{
    if (!m_paletteWindow)
        return;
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
    if (const std::optional<QString> text = key.readString(m_valueName)) {
        ColorGrid colors(GridShapes::customColumns, GridShapes::customRows);
        colors.assign(&customColors());
        readCustomColorsText(*text, colors);
        setCustomColors(colors);
    }
}

void ColorButton::saveCustomColors()
{
    // Colours never loaded were never shown or changed: writing them would only overwrite
    // what is stored with the defaults.
    if (!m_colorsLoaded || m_customColorsKey.isEmpty())
        return;
    SettingsKey key(colorsKeyPath(m_customColorsKey));
    key.writeString(m_valueName, customColorsText(customColors()));
    key.commit();
}

QString ColorButton::customColorsText(const ColorGrid &colors)
{
    QStringList entries;
    for (int col = 1; col <= colors.columns(); ++col)
        for (int row = 1; row <= colors.rows(); ++row)
            entries << QStringLiteral("$%1")
                           .arg(colors.cell(col, row).value(), 8, 16, QLatin1Char('0'))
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
    // The style's own push button, without a caption: the desktop's bevel, focus and states.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    const bool down = isDown() || m_pushed;
    if (down)
        option.state = (option.state | QStyle::State_Sunken) & ~QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButton, option);

    // Inside the button's contents: the swatch, a separator and the drop-down arrow, moved as
    // the style moves a pressed button's caption.
    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (down)
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QPalette &pal = palette();
    constexpr int arrowWidth = 9;
    const int separatorX = contents.right() - arrowWidth - 2;
    const QRect swatch(QPoint(contents.left() + 2, contents.top() + 1),
                       QPoint(separatorX - 3, contents.bottom() - 1));
    // A disabled button still shows its colour.
    painter.fillRect(swatch, m_color);
    painter.setPen(pal.color(QPalette::Active, QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(separatorX, swatch.top(), 1, swatch.height()),
                     pal.color(QPalette::Dark));
    painter.fillRect(QRect(separatorX + 1, swatch.top(), 1, swatch.height()),
                     pal.color(QPalette::Light));

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect =
        QRect(separatorX + 2, contents.top(), contents.right() - separatorX - 1, contents.height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

ColorPopup *ColorButton::popup() const
{
    return m_paletteWindow;
}
