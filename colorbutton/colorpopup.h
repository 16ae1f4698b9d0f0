#pragma once

#include "colorbutton/colorgrid.h"
#include "fade/seam.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <array>
#include <optional>

class QAction;
class QKeyEvent;
class QLineEdit;
class QPainter;
class QPushButton;
class QWindow;

/// The drop-down window of a colour button: a 4 x 5 grid of swatches, a separator, the
/// "&Other" button that opens the colour dialog, and an extra swatch for a colour outside the
/// grid. The hot swatch, under the mouse or moved to with the arrow keys, gets a
/// black-white-black frame; the window opens with the button's colour hot (the extra swatch for
/// one outside the grid), and a screen reader hears the hot swatch whenever the window gets the
/// keyboard. A click on a swatch, or Enter or Space on the hot one, reports its
/// colour through colorPicked and closes the window; Home and End make the first grid swatch
/// and the extra swatch hot. O, with or without Alt, clicks "&Other" (no accelerator of the main
/// window reaches past an open palette, a popup); Esc, a click elsewhere, or the activation of
/// any other window or application closes it without a colour. While the colour dialog is up
/// the palette is hidden, so the dialog gets the mouse and the keys; cancelled, the palette comes
/// back. It tells its button through closed and deletes itself after closing.
///
/// A field at the bottom takes a colour typed while the window is open (see TypedColor): '#', a
/// hex digit or a letter other than O starts it, Tab reaches it for any name, and it shows what
/// was typed and whether it is a colour; Enter picks a typed colour, Up and Down go back to the
/// grid.
///
/// Cell addresses are (column, row): (1..4, 1..5) for the grid, (0, 0) for the extra swatch,
/// (-1, -1) for none. "Client" coordinates are those inside the 3-pixel frame. A swatch is the
/// style's small icon size, 16 pixels at the default font, and a cell 2 pixels more: the grid is
/// 72 pixels wide. The field is wide enough for "#DDDDDD" in its font beside its mark; where that
/// is wider than the grid, the window is too and the grid stands in the middle.
class ColorPopup : public QFrame
{
    Q_OBJECT

public:
    /// Where a palette of size opens for area of owner (in owner's coordinates): under it, or
    /// above it where the screen ends below, and moved left just enough to be whole at the
    /// screen's right edge.
    static QRect geometryFor(const QWidget *owner, const QRect &area, QSize size);

    /// Runs the colour dialog: it sees the colour it starts with and the 16 custom colours in
    /// letter order A ... P (A ... H the top row, I ... P the bottom row). Returns true when
    /// the user confirmed, with color and customColors holding the answer. Tests replace it to
    /// answer in the user's place.
    static Seam<bool(QWidget *parent, QColor &color, std::array<QColor, 16> &customColors)> &
    colorDialogRunner();

    /// A palette popup for owner, the colour button or the strip that opens it (a separate
    /// top-level window that the owner's destruction takes with it).
    explicit ColorPopup(QWidget *owner);
    ~ColorPopup() override;

    /// Opens the window for area of its owner (in the owner's coordinates) on color: placed by
    /// geometryFor() at sizeHint(), told the colour, shown and with the keyboard. Closed by its own
    /// keys or clicks, or for the owner's window, it hands the keyboard back to the owner;
    /// closed for another window, it leaves that window the activation.
    void popUp(const QRect &area, const QColor &color);

    /// Tells the window the button's colour: the first grid cell of that colour, column by
    /// column, becomes the hot cell; without a match the extra swatch takes the colour and is
    /// the hot cell. Either way the arrows start from the button's colour.
    void selectColor(const QColor &color);
    /// Takes the colours of the button's 4 x 5 grid as they show now, and the dialog's 8 x 2
    /// custom colours into the list every palette shares (CustomColors). Another shape is
    /// refused with ColorGridIndexError.
    void setPaletteColors(const ColorGrid &colors);
    void setCustomColors(const ColorGrid &colors);

    /// The button or strip that opened it, or none once that is gone.
    QWidget *owner() const { return m_owner; }

    /// The grid's 20 colours, row by row.
    const QList<QColor> &paletteColors() const { return m_paletteColors; }
    /// The shared custom colours.
    const ColorGrid &customColors() const;
    QColor selectedColor() const { return m_selectedColor; }
    /// The extra swatch's colour: at first the palette's button face.
    QColor otherColor() const;
    QPoint hotCell() const { return m_hotCell; }
    bool isInOtherDialog() const { return m_inOtherDialog; }

    /// True for the 20 grid cells and the extra swatch (0, 0).
    static bool isValidCell(QPoint cell);
    /// The colour a valid cell shows.
    QColor cellColor(QPoint cell) const;
    /// The swatch of a valid cell with its sunken edge, in window coordinates.
    QRect cellRect(QPoint cell) const;
    /// Moves the frame to a valid cell, as the mouse or the arrow keys do; anything else
    /// changes nothing.
    void setHotCell(QPoint cell);
    /// What a click on cell does: reports a valid cell's colour, then closes the window.
    void pickCell(QPoint cell);
    /// The cell under the screen position globalPos (by default the mouse's): cells counted
    /// from the client origin with a division that truncates toward zero, the extra swatch's
    /// cell taking precedence.
    QPoint cellAtCursor(QPoint globalPos) const;
    QPoint cellAtCursor() const;

    /// The typed colour, or none while the field is empty or holds no colour.
    std::optional<QColor> typedColor() const;

    /// The frame around the grid, the band with the separator, the extra swatch's row and the
    /// field.
    QSize sizeHint() const override;

signals:
    /// A colour was picked.
    void colorPicked(const QColor &color);
    /// The window is closing; it deletes itself right after.
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void openColorDialog();
    void closeOnDeactivation(Qt::ApplicationState state);
    void closeForOtherWindow(QWindow *window);
    void showTypedColor();

private:
    // Sizes in the client area, from the style.
    struct Metrics
    {
        int swatch = 0; // a swatch's side with its sunken edge
        int pitch = 0;  // from one cell to the next
        int extraTop = 0;
        int fieldTop = 0;
        int fieldHeight = 0;
        int clientHeight = 0;
        int gridWidth = 0;
        int gridLeft = 0; // in the window's client area as it is now
    };
    Metrics metrics() const;
    int typedFieldWidth() const;
    bool isOwnWindow(const QWindow *window) const;

    void updateHotCell(QPoint globalPos);
    bool moveHotCell(int key);
    bool isOtherKey(const QKeyEvent *event) const;
    bool startsTyping(const QKeyEvent *event) const;
    static bool isHexKey(const QKeyEvent *event);
    void pickTypedColor();
    void drawCell(QPainter &painter, QPoint cell, bool hot) const;
    QPoint clientOrigin() const;
    int clientWidth() const;

    void handFocusBack();

    QPushButton *btnOther = nullptr;
    QLineEdit *edTyped = nullptr;
    QAction *m_typedMark = nullptr;
    QPointer<QWidget> m_owner;
    bool m_inOtherDialog = false;
    bool m_closing = false;
    bool m_pressedInside = false;
    QList<QColor> m_paletteColors;
    QColor m_selectedColor = Qt::black;
    QColor m_otherColor; // none: the button face, whatever the palette
    QPoint m_hotCell{-1, -1};
};
