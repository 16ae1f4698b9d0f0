#include "glyphbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GlyphButton::GlyphButton(QWidget *parent)
    : QPushButton(parent)
{}

void GlyphButton::setGlyph(const QPixmap &strip, int numGlyphs)
{
    m_glyphs.clear();
    if (!strip.isNull() && numGlyphs > 0) {
        const int width = strip.width() / numGlyphs;
        for (int i = 0; i < numGlyphs; ++i)
            m_glyphs.push_back(strip.copy(i * width, 0, width, strip.height()));
    }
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

const QPixmap *GlyphButton::currentGlyph() const
{
    if (m_glyphs.empty())
        return nullptr;
    if (!isEnabled() && m_glyphs.size() >= 2)
        return &m_glyphs[1];
    if (isDown() && m_glyphs.size() >= 3)
        return &m_glyphs[2];
    return &m_glyphs[0];
}

QSize GlyphButton::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    if (!m_glyphs.empty())
        hint.rwidth() += m_margin + m_glyphs[0].width() + spacing;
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
    if (const QPixmap *glyph = currentGlyph()) {
        const int top = (height() - glyph->height()) / 2;
        painter.drawPixmap(m_margin + shift, top + shift, *glyph);
        textLeft += glyph->width() + spacing;
    }
    const QRect textRect(textLeft + shift, shift, width() - textLeft - 4, height());
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | mnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
}
