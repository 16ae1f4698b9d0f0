#pragma once

#include <QIcon>
#include <QPushButton>

/// A push button with a glyph a fixed distance from its left edge and the caption after it.
/// The glyph has up to three looks: normal, disabled and pressed; a missing one shows the normal
/// one. Glyphs are drawn from their icons at the pixel ratio of what is painted on, so vector
/// glyphs stay sharp on a scaled screen.
class GlyphButton : public QPushButton
{
    Q_OBJECT

public:
    explicit GlyphButton(QWidget *parent = nullptr);

    /// The glyph, size device-independent pixels large.
    void setGlyph(const QIcon &normal, QSize size, const QIcon &disabled = QIcon(),
                  const QIcon &pressed = QIcon());
    /// Distance of the glyph from the left edge (8 by default).
    void setMargin(int margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QIcon &currentGlyph() const;

    QIcon m_normal;
    QIcon m_disabled;
    QIcon m_pressed;
    QSize m_glyphSize;
    int m_margin = 8;
    static constexpr int spacing = 4;
};
