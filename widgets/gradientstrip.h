#pragma once

#include "fade/blend.h"
#include "fade/fadeoptions.h"
#include "fade/rgbcolor.h"

#include <QWidget>
#include <vector>

/// A strip that shows a fade from its start colour to its end colour, through colour stops drawn
/// as handles below it.
///
/// A click on the strip adds a stop in the colour under the pointer; a handle is dragged to move
/// its stop between its neighbours, or off the strip to remove it. A moved stop keeps half a
/// handle's width from its neighbours, and the selected handle lies on top of the others and is
/// the one a press takes, so no stop hides under another. From the keyboard Up and Down
/// select the previous and next stop, Left and Right move it (a hundredth, with Shift a tenth),
/// Insert adds one in the middle of the widest gap, Delete removes it. A double click on a
/// handle, or Enter or Space, asks for the stop's colour through stopActivated.
///
/// Evenly spaced, the strip shows the stops at even places, for a format that keeps no
/// positions: handles, colours and what a screen reader hears follow those places, the stops
/// cannot be moved, and their own positions wait unchanged until the strip is set back. A stop
/// added meanwhile goes between its shown neighbours, with a position between theirs.
class GradientStrip : public QWidget
{
    Q_OBJECT
    /// The stops as the settings keep them: "#RRGGBB@position" for each, separated by ";",
    /// positions as C-locale decimals from 0 to 1. Text that is not such a list in order sets no
    /// stops.
    Q_PROPERTY(QString stops READ stopsText WRITE setStopsText)

public:
    explicit GradientStrip(QWidget *parent = nullptr);

    RgbColor startColor() const { return m_start; }
    RgbColor endColor() const { return m_end; }
    /// Sets the colours at the two ends; repaints when they changed.
    void setEnds(RgbColor start, RgbColor end);
    Blend blend() const { return m_blend; }
    void setBlend(Blend blend, HueWay hue = HueWay::Shorter);
    bool isEvenlySpaced() const { return m_evenlySpaced; }
    /// Shows the stops evenly spaced, whatever their positions; repaints when it changed.
    void setEvenlySpaced(bool evenly);
    qsizetype characterCount() const { return m_characterCount; }
    /// Shows the fade as the code gets it for a text of count characters, each over its share of
    /// the bar; below 2, the fade over the bar's own width. Repaints when it changed.
    void setCharacterCount(qsizetype count);

    /// The stops in order, each with its position.
    const std::vector<ColorStop> &stops() const { return m_stops; }
    /// Takes stops as the core places them (evenly where they have no position); stops whose
    /// positions the core refuses are spaced evenly. Raises nothing; the selection is cleared.
    void setStops(const std::vector<ColorStop> &stops);
    QString stopsText() const;
    /// Sets the stops a stored text holds (see the stops property); raises nothing.
    void setStopsText(const QString &text);
    /// Recolours one stop; an index out of range changes nothing.
    void setStopColor(int index, RgbColor color);

    /// The selected stop, or -1.
    int selectedStop() const { return m_selected; }
    /// Where the selected stop is shown, in whole percent of the strip; 0 when none is.
    int selectedStopPercent() const;
    void setSelectedStop(int index);

    /// The fade's colour at position, 0 (the start) to 1 (the end), as the strip shows it.
    RgbColor colorAt(double position) const;
    /// Where a handle is drawn, and the handle under point (-1 for none).
    QRect handleRect(int index) const;
    int stopAt(QPoint point) const;
    /// The strip's coloured bar.
    QRect barRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user added, moved, removed or recoloured a stop.
    void stopsEdited();
    /// The user asked to pick a new colour for a stop.
    void stopActivated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    double positionAt(int x) const;
    int xAt(double position) const;
    double shownPosition(int index) const;
    ColorRamp shownRamp() const;
    // The fade's positions the bar shows, and the one under a column of it.
    qsizetype shownCount() const;
    qsizetype positionOfColumn(int column) const;
    int addStop(double position);
    void removeStop(int index);
    void moveStop(int index, double position);
    void describeSelection();

    RgbColor m_start = RgbColor(0xFF, 0x00, 0x00);
    RgbColor m_end = RgbColor(0x00, 0x00, 0x00);
    Blend m_blend = Blend::Steps;
    HueWay m_hue = HueWay::Shorter;
    bool m_evenlySpaced = false;
    qsizetype m_characterCount = 0;
    std::vector<ColorStop> m_stops;
    int m_selected = -1;
    int m_dragged = -1;
    bool m_draggedOff = false;
};
