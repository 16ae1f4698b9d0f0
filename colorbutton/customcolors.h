#pragma once

#include "colorbutton/colorgrid.h"

#include <QColor>
#include <QList>
#include <QObject>

/// The "Other" dialog's 16 custom colours, one list for every colour button and the strip's
/// palette, so a colour made in one dialog waits in the next. The main window can load them at
/// start and save them at close through customColors() and setCustomColors().
class CustomColors : public QObject
{
    Q_OBJECT

public:
    /// The program's one list; every cell white at first.
    static CustomColors &shared();

    /// The colours in letter order A ... P (A ... H the dialog's top row).
    QList<QColor> customColors() const;
    /// Takes the colours in letter order: past the 16th nothing is read; a missing or invalid
    /// colour becomes white. Raises customColorsChanged when a colour changed.
    void setCustomColors(const QList<QColor> &colors);

    /// The same colours as an 8 x 2 grid, where the buttons keep them; a stored system colour
    /// stays as it was read.
    const ColorGrid &grid() const { return m_grid; }
    /// Copies an 8 x 2 grid; another shape is refused with ColorGridIndexError. Raises
    /// customColorsChanged when a cell changed.
    void setGrid(const ColorGrid &colors);

signals:
    void customColorsChanged(const QList<QColor> &colors);

private:
    CustomColors();

    ColorGrid m_grid;
};
