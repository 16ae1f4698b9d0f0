#pragma once

#include "colorarray.h"
#include "tcolor.h"

#include <QPointer>
#include <QPushButton>

class TVKTColorButtonPalette;

/// A push button that shows a colour (a swatch, a separator and a drop-down arrow) and lets
/// the user pick another from a palette window that opens below it, or above it when the
/// screen ends less than a palette's height below the button. Near the screen's right edge the
/// window moves left just enough to stay on the screen that holds the button.
///
/// It keeps the palette's 4 x 5 colours and the colour dialog's 16 custom colours. The custom
/// colours can be kept per user in the settings under CustomColorsKey; an empty key (the
/// default) keeps them for the run only.
class TMyVKTColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(uint OtherColor READ OtherColor WRITE setOtherColor)
    Q_PROPERTY(QString CustomColorsKey READ CustomColorsKey WRITE setCustomColorsKey)

public:
    explicit TMyVKTColorButton(QWidget *parent = nullptr);
    /// Saves the custom colours and takes an open palette window with it, without any of the
    /// window's callbacks reaching this button.
    ~TMyVKTColorButton() override;

    TColor Color() const { return m_color; }
    /// Changes the colour without raising OnColorChange; repaints when it changed.
    void setColor(TColor color);

    /// What a pick in the palette does: takes the colour and raises OnColorChange, even when
    /// the colour is unchanged.
    void ColorSelected(TColor color);

    TColor OtherColor() const { return m_otherColor; }
    void setOtherColor(TColor color) { m_otherColor = color; }

    /// The palette's 4 x 5 colours. Another shape is refused with EColorArrayIndexError, as
    /// the palette window could not show it.
    const TColorArrayClass &PaletteColors() const { return m_paletteColors; }
    void SetPaletteColors(const TColorArrayClass &colors);
    /// The colour dialog's 8 x 2 custom colours; another shape is refused likewise.
    const TColorArrayClass &CustomColors() const { return m_customColors; }
    void SetCustomColors(const TColorArrayClass &colors);

    QString CustomColorsKey() const { return m_customColorsKey; }
    void setCustomColorsKey(const QString &key) { m_customColorsKey = key; }

    /// The palette window now open, if any.
    TVKTColorButtonPalette *PaletteWindow() const;
    /// True while the palette window is open: the button is drawn pressed.
    bool Pushed() const { return m_pushed; }

    /// The settings value name of the custom colours: the button's name, after its parent's
    /// name and a point when it has a parent ("pnlFade.btnStart").
    QString GetValueName() const;
    /// Reads the custom colours from the settings (once; later calls do nothing). Throws
    /// std::runtime_error when the stored value is not a single string.
    void LoadCustomColors();
    /// Writes the custom colours to the settings when a key is set and they were loaded.
    /// Throws std::runtime_error when the settings cannot be written.
    void SaveCustomColors();

    /// The custom colours as stored: 16 entries "$" + 8 upper-case hex digits, column by
    /// column, separated by commas (159 characters).
    static QString customColorsText(const TColorArrayClass &colors);
    /// Reads text written by customColorsText() into colors (8 x 2). Every entry is taken as
    /// long as the first one; an entry that is not a number gives white, and cells past the
    /// end of the text become white. Text without a comma changes nothing.
    static void readCustomColorsText(const QString &text, TColorArrayClass &colors);

    QSize sizeHint() const override;

signals:
    /// A colour was picked in the palette window (also when it equals the current one).
    void OnColorChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void Click();
    void PaletteClosed();

private:
    void SetDefaultColors();

    TColor m_color = clBlack;
    TColor m_otherColor = clBtnFace;
    TColorArrayClass m_paletteColors{4, 5};
    TColorArrayClass m_customColors{8, 2};
    QString m_customColorsKey;
    QPointer<TVKTColorButtonPalette> m_paletteWindow;
    QString m_valueName;
    bool m_colorsLoaded = false;
    bool m_pushed = false;
};
