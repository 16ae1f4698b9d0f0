#pragma once

#include "tcolor.h"

#include <QPushButton>

/// A push button that shows a colour and lets the user pick another.
/// (Placeholder until the palette drop-down exists: it only holds and shows its colour.)
class TMyVKTColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE setColor)

public:
    explicit TMyVKTColorButton(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    /// Changes the colour without raising OnColorChange.
    void setColor(TColor color);

    /// What a pick in the palette does: takes the colour and raises OnColorChange, even when
    /// the colour is unchanged.
    void ColorSelected(TColor color);

signals:
    void OnColorChange();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_color = clBlack;
};
