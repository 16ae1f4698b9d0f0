#pragma once

#include "colorbutton/colorgrid.h"
#include "settings/storedcolor.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

class ColorPopup;

/// A push button that shows a colour (a swatch, a separator and a drop-down arrow) and lets
/// the user pick another from a palette window that opens below it, or above it when the
/// screen ends less than a palette's height below the button. Near the screen's right edge the
/// window moves left just enough to stay on the screen that holds the button.
///
/// It keeps the palette's 4 x 5 colours; the colour dialog's 16 custom colours are the list
/// every button and palette shares (CustomColors), which the window keeps between runs.
class ColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor otherColor READ otherColor WRITE setOtherColor)

public:
    explicit ColorButton(QWidget *parent = nullptr);
    /// Takes an open palette window with it, without any of the window's callbacks reaching
    /// this button.
    ~ColorButton() override;

    QColor color() const { return m_color; }
    /// Changes the colour without raising colorPicked; repaints and raises colorChanged when
    /// it changed.
    void setColor(const QColor &color);

    /// What a pick in the palette does: takes the colour and raises colorPicked, even when
    /// the colour is unchanged.
    void pickColor(const QColor &color);

    /// A colour outside the palette's grid: at first the desktop's button face.
    QColor otherColor() const;
    void setOtherColor(const QColor &color);

    /// The palette's 4 x 5 colours. Another shape is refused with ColorGridIndexError, as
    /// the palette window could not show it.
    const ColorGrid &paletteColors() const { return m_paletteColors; }
    void setPaletteColors(const ColorGrid &colors);
    /// The colour dialog's 8 x 2 custom colours, shared by every button; another shape is
    /// refused likewise.
    const ColorGrid &customColors() const;
    void setCustomColors(const ColorGrid &colors);

    /// The palette window now open, if any.
    ColorPopup *popup() const;
    /// True while the palette window is open: the button is drawn pressed.
    bool isPushed() const { return m_pushed; }

    QSize sizeHint() const override;
    /// Room for the bevel, a swatch and the drop-down arrow.
    QSize minimumSizeHint() const override;

signals:
    /// A colour was picked in the palette window (also when it equals the current one).
    void colorPicked();
    /// The colour changed, picked or set.
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void activate();
    void popupClosed();

private:
    void setDefaultColors();

    QColor m_color = Qt::black;
    StoredColor m_otherColor = clBtnFace;
    ColorGrid m_paletteColors;
    QPointer<ColorPopup> m_paletteWindow;
    bool m_pushed = false;
};
