#include "mycolorbtn.h"

#include "tcolorconvert.h"

#include <QPainter>

TMyVKTColorButton::TMyVKTColorButton(QWidget *parent)
    : QPushButton(parent)
{
    resize(45, 22);
}

void TMyVKTColorButton::setColor(TColor color)
{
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

void TMyVKTColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(toQColor(clWindowFrame, palette()));
    painter.setBrush(toQColor(m_color, palette()));
    painter.drawRect(rect().adjusted(5, 4, -16, -5));
}
