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
/// every button and palette shares (CustomColors). A button can also keep that list in the
/// settings: customColorsKey names a settings key such as "Software\Brisklane\Fadewright",
/// and the colours go to its subkey "Colors", as a value named after the button. An empty key
/// (the default) keeps them for the run only.
class ColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor otherColor READ otherColor WRITE setOtherColor)
    Q_PROPERTY(QString customColorsKey READ customColorsKey WRITE setCustomColorsKey)

public:
    explicit ColorButton(QWidget *parent = nullptr);
    /// Saves the custom colours and takes an open palette window with it, without any of the
    /// window's callbacks reaching this button.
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

    QString customColorsKey() const { return m_customColorsKey; }
    void setCustomColorsKey(const QString &key) { m_customColorsKey = key; }

    /// The palette window now open, if any.
    ColorPopup *popup() const;
    /// True while the palette window is open: the button is drawn pressed.
    bool isPushed() const { return m_pushed; }

    /// The settings value name of the custom colours: the button's name, after its parent's
    /// name and a point when it has a parent ("pnlFade.btnStart").
    QString valueName() const;
    /// Reads the custom colours from the settings (once; later calls do nothing). A missing or
    /// unreadable value changes nothing. Throws SettingsError when the stored value is not
    /// text.
    void loadCustomColors();
    /// Writes the custom colours to the settings when a key is set and they were loaded.
    /// Throws SettingsError when the settings cannot be written.
    void saveCustomColors();

    /// The custom colours as stored: 16 entries "$" + 8 upper-case hex digits, column by
    /// column, separated by commas (159 characters).
    static QString customColorsText(const ColorGrid &colors);
    /// Reads text written by customColorsText() into colors (8 x 2). Every entry is taken as
    /// long as the first one and read as a stored integer (parseStoredInteger(): decimal, or
    /// "$" and hex digits); an entry that is not a number gives white, and cells past the end
    /// of the text become white. Text without a comma changes nothing.
    static void readCustomColorsText(const QString &text, ColorGrid &colors);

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
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void activate();
    void popupClosed();

private:
    void setDefaultColors();

    QColor m_color = Qt::black;
    StoredColor m_otherColor = clBtnFace;
    ColorGrid m_paletteColors;
    QString m_customColorsKey;
    QPointer<ColorPopup> m_paletteWindow;
    QString m_valueName;
    bool m_colorsLoaded = false;
    bool m_pushed = false;
};
