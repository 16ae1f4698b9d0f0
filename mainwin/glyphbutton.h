#pragma once

#include <QPixmap>
#include <QPushButton>
#include <vector>

/// A push button with a glyph a fixed distance from its left edge and the caption after it.
/// The glyph strip holds one to three images side by side: normal, disabled, pressed.
class GlyphButton : public QPushButton
{
    Q_OBJECT

public:
    explicit GlyphButton(QWidget *parent = nullptr);

    /// Cuts strip into numGlyphs images of equal width.
    void setGlyph(const QPixmap &strip, int numGlyphs = 1);
    /// Distance of the glyph from the left edge (8 by default).
    void setMargin(int margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap *currentGlyph() const;

    std::vector<QPixmap> m_glyphs;
    int m_margin = 8;
    static constexpr int spacing = 4;
};
