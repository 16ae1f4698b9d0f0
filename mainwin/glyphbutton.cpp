#include "mainwin/glyphbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GlyphButton::GlyphButton(QWidget *parent)
    : QPushButton(parent)
{}

void GlyphButton::setGlyph(const QIcon &normal, QSize size, const QIcon &disabled,
                           const QIcon &pressed)
{
    m_normal = normal;
    m_disabled = disabled;
    m_pressed = pressed;
    m_glyphSize = normal.isNull() ? QSize() : size;
    updateGeometry();
    update();
}

void GlyphButton::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

const QIcon &GlyphButton::currentGlyph() const
{
    if (!isEnabled() && !m_disabled.isNull())
        return m_disabled;
    if (isDown() && !m_pressed.isNull())
        return m_pressed;
    return m_normal;
}

QSize GlyphButton::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    if (m_glyphSize.isValid())
        hint.rwidth() += m_margin + m_glyphSize.width() + spacing;
    return hint;
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The content shifts with the button's face while it is held down.
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const int shift = down ? 1 : 0;
    int textLeft = m_margin;
    if (m_glyphSize.isValid()) {
        // As many pixels as the painted surface has: a scaled screen gets a sharper glyph, not
        // a blown-up one.
        const QPixmap glyph =
            currentGlyph().pixmap(m_glyphSize, painter.device()->devicePixelRatioF());
        const int top = (height() - m_glyphSize.height()) / 2;
        painter.drawPixmap(QRect(QPoint(m_margin + shift, top + shift), m_glyphSize), glyph);
        textLeft += m_glyphSize.width() + spacing;
    }
    const QRect textRect(textLeft + shift, shift, width() - textLeft - 4, height());
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | mnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
}
