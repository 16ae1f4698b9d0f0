#include "colorbutton/colorbutton.h"

#include "colorbutton/colorbuttonaccessibility.h"
#include "colorbutton/colorpopup.h"
#include "colorbutton/customcolors.h"
#include "colorbutton/gridshapes.h"
#include "colorbutton/palettecolors.h"
#include "widgets/colorconvert.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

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
