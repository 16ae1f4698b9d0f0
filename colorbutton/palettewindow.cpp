#include "palettewindow.h"

#include "palettecolors.h"
#include "tcolorconvert.h"
#include "ui_palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

constexpr int cellPitch = 18;
constexpr int otherSwatchTop = 97;
constexpr int separatorY = 93;
constexpr QPoint noCell{-1, -1};
constexpr QPoint otherCell{0, 0};

// QColorDialog lays its custom colours out column by column in two rows, so letter A..P
// (row by row) sits at this index.
int dialogIndexOfLetter(int letter)
{
    return 2 * (letter % 8) + letter / 8;
}

bool runRealColorDialog(QWidget *parent, QColor &color, std::array<QColor, 16> &customColors)
{
    for (int letter = 0; letter < 16; ++letter)
        QColorDialog::setCustomColor(dialogIndexOfLetter(letter), customColors[letter]);
    QColorDialog dialog(color, parent);
    dialog.setObjectName(QStringLiteral("dlgOther"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = dialog.selectedColor();
    for (int letter = 0; letter < 16; ++letter)
        customColors[letter] = QColorDialog::customColor(dialogIndexOfLetter(letter));
    return true;
}

TVKTColorButtonPalette::ColorDialogRunner &colorDialogRunner()
{
    static TVKTColorButtonPalette::ColorDialogRunner runner;
    return runner;
}

// Lines as the classic canvas draws them: from one point up to, not including, the next.
// Only horizontal and vertical runs are needed here.
void drawPolyline(QPainter &painter, const QColor &color, const std::vector<QPoint> &points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint from = points[i - 1];
        const QPoint to = points[i];
        if (from.y() == to.y() && from.x() != to.x()) {
            const int step = to.x() > from.x() ? 1 : -1;
            const int last = to.x() - step;
            painter.fillRect(QRect(QPoint(std::min(from.x(), last), from.y()),
                                   QPoint(std::max(from.x(), last), from.y())),
                             color);
        } else if (from.x() == to.x() && from.y() != to.y()) {
            const int step = to.y() > from.y() ? 1 : -1;
            const int last = to.y() - step;
            painter.fillRect(QRect(QPoint(from.x(), std::min(from.y(), last)),
                                   QPoint(from.x(), std::max(from.y(), last))),
                             color);
        }
    }
}

// The closed ring through the corners (l, t) and (r, b), both included.
void drawRing(QPainter &painter, const QColor &color, int l, int t, int r, int b)
{
    drawPolyline(painter, color, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

} // namespace

TVKTColorButtonPalette::ColorDialogRunner
TVKTColorButtonPalette::setColorDialogRunner(ColorDialogRunner runner)
{
    return std::exchange(colorDialogRunner(), std::move(runner));
}

TVKTColorButtonPalette::TVKTColorButtonPalette(QWidget *owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    Ui::VKTColorButtonPalette ui;
    ui.setupUi(this);
    btnOther = ui.btnOther;
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    connect(btnOther, &QPushButton::clicked, this, &TVKTColorButtonPalette::btnOtherClick);
    // Switching to another application closes the window, unless the colour dialog is up.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TVKTColorButtonPalette::AppDeactivate);
    fillPaletteColors(m_paletteColors);
}

TVKTColorButtonPalette::~TVKTColorButtonPalette() = default;

QPoint TVKTColorButtonPalette::clientOrigin() const
{
    return contentsRect().topLeft();
}

int TVKTColorButtonPalette::clientWidth() const
{
    return contentsRect().width();
}

bool TVKTColorButtonPalette::ValidCell(QPoint cell)
{
    return cell == otherCell || (cell.x() >= 1 && cell.x() <= 4 && cell.y() >= 1 && cell.y() <= 5);
}

QPoint TVKTColorButtonPalette::CellAtCursor(QPoint globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos) - clientOrigin();
    const int w = clientWidth();
    if (p.x() >= w - 19 && p.x() <= w - 1 && p.y() >= 96 && p.y() <= 113)
        return otherCell;
    // Integer division truncates toward zero: up to 17 pixels before the client area still
    // count as the first column or row.
    const QPoint cell(p.x() / cellPitch + 1, p.y() / cellPitch + 1);
    return ValidCell(cell) ? cell : noCell;
}

QPoint TVKTColorButtonPalette::CellAtCursor() const
{
    return CellAtCursor(QCursor::pos());
}

TColor TVKTColorButtonPalette::colorOfCell(QPoint cell) const
{
    return cell == otherCell ? m_otherColor : m_paletteColors.Cells(cell.x(), cell.y());
}

void TVKTColorButtonPalette::SelectColor(TColor color)
{
    m_selectedColor = color;
    for (int col = 1; col <= 4; ++col) {
        for (int row = 1; row <= 5; ++row) {
            if (m_paletteColors.Cells(col, row) == color) {
                m_hotCell = QPoint(col, row);
                update();
                return;
            }
        }
    }
    m_otherColor = color;
    update();
}

void TVKTColorButtonPalette::SetPaletteColors(const TColorArrayClass &colors)
{
    // Painting and hit testing address every one of the 20 cells.
    if (colors.Columns() != 4 || colors.Rows() != 5)
        throw EColorArrayIndexError();
    m_paletteColors.Assign(&colors);
    update();
}

void TVKTColorButtonPalette::SetCustomColors(const TColorArrayClass &colors)
{
    if (colors.Columns() != 8 || colors.Rows() != 2)
        throw EColorArrayIndexError();
    m_customColors.Assign(&colors);
}

void TVKTColorButtonPalette::DrawCell(QPainter &painter, QPoint cell, bool hot) const
{
    if (!ValidCell(cell))
        return;
    const bool other = cell == otherCell;
    const int l = other ? clientWidth() - cellPitch : 2 + cellPitch * (cell.x() - 1);
    const int t = other ? otherSwatchTop : 2 + cellPitch * (cell.y() - 1);
    const QColor black(Qt::black);
    const QColor white(Qt::white);

    // The outer ring is painted in the face colour when not hot, which wipes an old frame.
    drawRing(painter, hot ? black : toQColor(clBtnFace, palette()), l - 1, t - 1, l + 16, t + 16);
    if (hot) {
        drawRing(painter, black, l + 1, t + 1, l + 14, t + 14);
        drawRing(painter, white, l, t, l + 15, t + 15);
    } else {
        drawPolyline(painter, toQColor(clGray, palette()), {{l, t + 15}, {l, t}, {l + 15, t}});
        drawPolyline(painter, white, {{l + 15, t}, {l + 15, t + 15}, {l, t + 15}});
        drawPolyline(painter, black, {{l + 1, t + 14}, {l + 1, t + 1}, {l + 14, t + 1}});
        drawPolyline(painter, QColor(223, 223, 223),
                     {{l + 14, t + 1}, {l + 14, t + 14}, {l + 1, t + 14}});
    }
    painter.fillRect(QRect(l + 2, t + 2, 12, 12), toQColor(colorOfCell(cell), palette()));
}

void TVKTColorButtonPalette::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The right-hand column's outer rings reach one pixel past the client area; the frame
    // around it must stay whole.
    painter.setClipRect(contentsRect());
    painter.translate(clientOrigin());
    painter.fillRect(QRect(QPoint(0, 0), contentsRect().size()), toQColor(clBtnFace, palette()));
    for (int col = 1; col <= 4; ++col)
        for (int row = 1; row <= 5; ++row)
            DrawCell(painter, QPoint(col, row), false);
    drawPolyline(painter, toQColor(clBtnShadow, palette()),
                 {{2, separatorY}, {clientWidth() - 2, separatorY}});
    drawPolyline(painter, toQColor(clBtnHighlight, palette()),
                 {{2, separatorY + 1}, {clientWidth() - 2, separatorY + 1}});
    DrawCell(painter, otherCell, false);
    // Painting draws the current state, so the hot frame survives any repaint.
    DrawCell(painter, m_hotCell, true);
}

void TVKTColorButtonPalette::UpdateHotCell(QPoint globalPos)
{
    const QPoint cell = CellAtCursor(globalPos);
    // Leaving the grid keeps the last frame.
    if (cell == m_hotCell || !ValidCell(cell))
        return;
    m_hotCell = cell;
    update();
}

void TVKTColorButtonPalette::mouseMoveEvent(QMouseEvent *event)
{
    UpdateHotCell(event->globalPosition().toPoint());
    QFrame::mouseMoveEvent(event);
}

void TVKTColorButtonPalette::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside =
        event->button() == Qt::LeftButton && contentsRect().contains(event->position().toPoint());
    QFrame::mousePressEvent(event);
}

void TVKTColorButtonPalette::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedInside && event->button() == Qt::LeftButton &&
                       contentsRect().contains(event->position().toPoint());
    m_pressedInside = false;
    if (click)
        FormClick(event->globalPosition().toPoint());
    else
        QFrame::mouseReleaseEvent(event);
}

void TVKTColorButtonPalette::FormClick(QPoint globalPos)
{
    const QPoint cell = CellAtCursor(globalPos);
    if (ValidCell(cell))
        emit OnColorSelect(colorOfCell(cell));
    close();
}

bool TVKTColorButtonPalette::event(QEvent *event)
{
    // Qt lets the accelerators of a tool window's owner fire while the tool window is active.
    // Taking every key here first keeps the main window's accelerators out while the palette
    // is open; keyPressEvent serves the palette's own.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void TVKTColorButtonPalette::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (QKeySequence(event->keyCombination()) == QKeySequence::mnemonic(btnOther->text())) {
        btnOther->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TVKTColorButtonPalette::btnOtherClick()
{
    std::array<QColor, 16> customColors;
    for (int letter = 0; letter < 16; ++letter)
        customColors[letter] =
            toQColor(m_customColors.Cells(letter % 8 + 1, letter / 8 + 1), palette());
    QColor color = toQColor(m_otherColor, palette());

    m_inOtherDialog = true;
    bool confirmed = false;
    {
        // The flag must drop whatever the dialog does.
        struct Reset
        {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_inOtherDialog};
        const ColorDialogRunner &runner = colorDialogRunner();
        confirmed = runner ? runner(this, color, customColors)
                           : runRealColorDialog(this, color, customColors);
    }

    if (!confirmed) {
        // The dialog took the activation; take it back so a later click elsewhere closes us.
        activateWindow();
        return;
    }
    m_otherColor = fromQColor(color);
    for (int letter = 0; letter < 16; ++letter)
        m_customColors.setCells(letter % 8 + 1, letter / 8 + 1, fromQColor(customColors[letter]));
    emit OnColorSelect(m_otherColor);
    close();
}

void TVKTColorButtonPalette::changeEvent(QEvent *event)
{
    // Another window of the program became active.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !m_inOtherDialog)
        close();
    QFrame::changeEvent(event);
}

void TVKTColorButtonPalette::AppDeactivate(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive && !m_inOtherDialog)
        close();
}

void TVKTColorButtonPalette::closeEvent(QCloseEvent *event)
{
    // Nothing may close the window while the colour dialog is up.
    if (m_inOtherDialog) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_closing)
        return;
    m_closing = true;
    emit OnPaletteClose();
}
