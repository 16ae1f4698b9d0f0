#include "colorbutton/colorpopup.h"

#include "colorbutton/accessiblepalette.h"
#include "colorbutton/canvaslines.h"
#include "colorbutton/colorbuttonaccessibility.h"
#include "colorbutton/customcolors.h"
#include "colorbutton/gridshapes.h"
#include "colorbutton/palettecolors.h"
#include "colorbutton/typedcolor.h"
#include "ui_colorpopup.h"
#include "widgets/colorconvert.h"
#include "widgets/colordescription.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cctype>

namespace {

constexpr QPoint noCell{-1, -1};
constexpr QPoint otherCell{0, 0};

// QColorDialog lays its custom colours out column by column in two rows, so the dialog's
// index of a letter is its cell counted column by column.
int dialogIndexOfLetter(int letter)
{
    const QPoint cell = GridShapes::customCellOfLetter(letter);
    return GridShapes::customRows * (cell.x() - 1) + cell.y() - 1;
}

bool runRealColorDialog(QWidget *parent, QColor &color, std::array<QColor, 16> &customColors)
{
    for (int letter = 0; letter < GridShapes::customCount; ++letter)
        QColorDialog::setCustomColor(dialogIndexOfLetter(letter), customColors[letter]);
    // On the heap: a parent freed while the dialog runs takes the dialog with it.
    const QPointer<QColorDialog> dialog = new QColorDialog(color, parent);
    dialog->setObjectName(QStringLiteral("dlgOther"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    const QColor chosen = dialog->selectedColor();
    delete dialog.data();
    if (!accepted)
        return false;
    color = chosen;
    for (int letter = 0; letter < GridShapes::customCount; ++letter)
        customColors[letter] = QColorDialog::customColor(dialogIndexOfLetter(letter));
    return true;
}

// The closed ring through the corners (l, t) and (r, b), both included.
void drawRing(QPainter &painter, const QColor &color, int l, int t, int r, int b)
{
    CanvasLines::drawPolyline(painter, color, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

} // namespace

Seam<bool(QWidget *parent, QColor &color, std::array<QColor, 16> &customColors)> &
ColorPopup::colorDialogRunner()
{
    static Seam<bool(QWidget *, QColor &, std::array<QColor, 16> &)> seam(runRealColorDialog);
    return seam;
}

QRect ColorPopup::geometryFor(const QWidget *owner, const QRect &area, QSize size)
{
    QPoint topLeft = owner->mapToGlobal(area.bottomLeft() + QPoint(0, 1));
    const QScreen *screen = QGuiApplication::screenAt(owner->mapToGlobal(area.center()));
    if (!screen)
        screen = owner->screen();
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : topLeft.y() + size.height();
    if (screenBottom < topLeft.y() + size.height())
        topLeft = owner->mapToGlobal(area.topLeft() - QPoint(0, size.height()));
    // Near the right edge the window moves left just enough to be reached whole.
    if (screen) {
        const int screenRight = screen->geometry().right() + 1;
        topLeft.setX(std::min(topLeft.x(), screenRight - size.width()));
    }
    return QRect(topLeft, size);
}

ColorPopup::Metrics ColorPopup::metrics() const
{
    Metrics m;
    m.swatch = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m.pitch = m.swatch + 2;
    // Below the grid, a band of two lines with room around them.
    m.extraTop = m.pitch - m.swatch + GridShapes::paletteRows * m.pitch + 5;
    m.fieldTop = m.extraTop + m.pitch + 3;
    m.fieldHeight = m.pitch + 1;
    m.clientHeight = m.fieldTop + m.fieldHeight + 1;
    m.gridWidth = GridShapes::paletteColumns * m.pitch;
    // A window wider than the grid, for the field, has the grid in the middle.
    m.gridLeft = std::max(0, (clientWidth() - m.gridWidth) / 2);
    return m;
}

// Wide enough for "#" and six of the widest hex digit beside the field's mark. The field's size
// hint is 17 "x" wide with its margins, the mark's room and its frame; the code takes the place
// of the "x", measured whole as the field lays it out, and one pixel more for the cursor.
int ColorPopup::typedFieldWidth() const
{
    const QFontMetricsF metrics(edTyped->font());
    QChar widest = u'0';
    for (const QChar c : QStringLiteral("0123456789ABCDEFabcdef")) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
            widest = c;
    }
    const qreal code = metrics.horizontalAdvance(u'#' + QString(6, widest));
    return edTyped->sizeHint().width() - 17 * edTyped->fontMetrics().horizontalAdvance(u'x') +
           qCeil(code) + 1;
}

QSize ColorPopup::sizeHint() const
{
    const Metrics m = metrics();
    // The field stands one pixel in from either side.
    const QSize client(std::max(m.gridWidth, typedFieldWidth() + 2), m.clientHeight);
    const int frame = frameWidth();
    return client + QSize(2 * frame, 2 * frame);
}

ColorPopup::ColorPopup(QWidget *owner)
    : QFrame(owner, Qt::Popup)
    , m_owner(owner)
{
    Ui::ColorPopup ui;
    ui.setupUi(this);
    btnOther = ui.btnOther;
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    ColorButtonAccessibility::install();
    connect(btnOther, &QPushButton::clicked, this, &ColorPopup::openColorDialog);
    edTyped = new QLineEdit(this);
    edTyped->setObjectName(QStringLiteral("edTyped"));
    edTyped->setPlaceholderText(tr("#RRGGBB"));
    edTyped->setAccessibleName(tr("Typed color"));
    edTyped->setToolTip(tr("Type a color as #RRGGBB, RRGGBB, #RGB or a name; Enter picks it."));
    m_typedMark = edTyped->addAction(QIcon(), QLineEdit::TrailingPosition);
    edTyped->installEventFilter(this);
    connect(edTyped, &QLineEdit::textChanged, this, &ColorPopup::showTypedColor);
    // Qt closes a popup for a click elsewhere; a window activated without a click, or another
    // application, closes it too, unless the colour dialog is up.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &ColorPopup::closeOnDeactivation);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ColorPopup::closeForOtherWindow);
    ColorGrid defaults(GridShapes::paletteColumns, GridShapes::paletteRows);
    fillPaletteColors(defaults);
    setPaletteColors(defaults);
}

ColorPopup::~ColorPopup() = default;

void ColorPopup::popUp(const QRect &area, const QColor &color)
{
    if (m_owner)
        setGeometry(geometryFor(m_owner, area, sizeHint()));
    selectColor(color);
    show();
    setFocus(Qt::PopupFocusReason);
}

bool ColorPopup::isOwnWindow(const QWindow *window) const
{
    return window &&
           (window == windowHandle() || (m_owner && window == m_owner->window()->windowHandle()));
}

void ColorPopup::handFocusBack()
{
    // Closed for another window, the palette leaves that window the keyboard.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (!m_owner || !m_owner->isVisible() || !isOwnWindow(focus))
        return;
    m_owner->activateWindow();
    m_owner->setFocus(Qt::PopupFocusReason);
}

void ColorPopup::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Qt tells screen readers of the palette itself after this; the framed swatch is told
    // later, so that it is what they say.
    QMetaObject::invokeMethod(
        this, [this] { AccessiblePalette::announceHotCell(this); }, Qt::QueuedConnection);
}

void ColorPopup::resizeEvent(QResizeEvent *event)
{
    const Metrics m = metrics();
    // Left of the extra swatch, as high as a cell.
    btnOther->setGeometry(
        QRect(clientOrigin() + QPoint(1, m.extraTop),
              QSize(cellRect(otherCell).left() - clientOrigin().x() - 4, m.pitch)));
    edTyped->setGeometry(
        QRect(clientOrigin() + QPoint(1, m.fieldTop), QSize(clientWidth() - 2, m.fieldHeight)));
    QFrame::resizeEvent(event);
}

QPoint ColorPopup::clientOrigin() const
{
    return contentsRect().topLeft();
}

int ColorPopup::clientWidth() const
{
    return contentsRect().width();
}

bool ColorPopup::isValidCell(QPoint cell)
{
    return cell == otherCell || (cell.x() >= 1 && cell.x() <= GridShapes::paletteColumns &&
                                 cell.y() >= 1 && cell.y() <= GridShapes::paletteRows);
}

QPoint ColorPopup::cellAtCursor(QPoint globalPos) const
{
    const QPoint p = mapFromGlobal(globalPos);
    const Metrics m = metrics();
    // The extra swatch's cell takes in its ring and the gap before it.
    const QRect extra = cellRect(otherCell);
    if (QRect(extra.topLeft() - QPoint(1, 1), QSize(m.pitch + 1, m.pitch)).contains(p))
        return otherCell;
    // Integer division truncates toward zero: up to a cell's width before the client area
    // still counts as the first column or row.
    const QPoint c = p - clientOrigin() - QPoint(m.gridLeft, 0);
    const QPoint cell(c.x() / m.pitch + 1, c.y() / m.pitch + 1);
    return isValidCell(cell) ? cell : noCell;
}

QPoint ColorPopup::cellAtCursor() const
{
    return cellAtCursor(QCursor::pos());
}

QColor ColorPopup::cellColor(QPoint cell) const
{
    if (cell == otherCell)
        return otherColor();
    return m_paletteColors.value(GridShapes::paletteColumns * (cell.y() - 1) + cell.x() - 1);
}

QColor ColorPopup::otherColor() const
{
    return m_otherColor.isValid() ? m_otherColor : palette().color(QPalette::Button);
}

void ColorPopup::selectColor(const QColor &color)
{
    m_selectedColor = color;
    for (int col = 1; col <= GridShapes::paletteColumns; ++col) {
        for (int row = 1; row <= GridShapes::paletteRows; ++row) {
            if (cellColor(QPoint(col, row)).rgb() == color.rgb()) {
                m_hotCell = QPoint(col, row);
                update();
                return;
            }
        }
    }
    // The extra swatch now shows the colour: framed, the arrows and Enter start from it.
    m_otherColor = color;
    m_hotCell = otherCell;
    update();
}

void ColorPopup::setPaletteColors(const ColorGrid &colors)
{
    GridShapes::requirePaletteShape(colors);
    m_paletteColors.clear();
    for (int row = 1; row <= GridShapes::paletteRows; ++row)
        for (int col = 1; col <= GridShapes::paletteColumns; ++col)
            m_paletteColors.append(toQColor(colors.cell(col, row), palette()));
    update();
}

void ColorPopup::setCustomColors(const ColorGrid &colors)
{
    CustomColors::shared().setGrid(colors);
}

const ColorGrid &ColorPopup::customColors() const
{
    return CustomColors::shared().grid();
}

QRect ColorPopup::cellRect(QPoint cell) const
{
    const Metrics m = metrics();
    const int gap = m.pitch - m.swatch;
    const bool other = cell == otherCell;
    const int l = m.gridLeft + (other ? (GridShapes::paletteColumns - 1) * m.pitch
                                      : gap + m.pitch * (cell.x() - 1));
    const int t = other ? m.extraTop : gap + m.pitch * (cell.y() - 1);
    return QRect(clientOrigin() + QPoint(l, t), QSize(m.swatch, m.swatch));
}

void ColorPopup::drawCell(QPainter &painter, QPoint cell, bool hot) const
{
    if (!isValidCell(cell))
        return;
    // The painter draws in client coordinates.
    const QRect swatch = cellRect(cell).translated(-clientOrigin());
    const int l = swatch.left();
    const int t = swatch.top();
    const int e = swatch.width() - 1; // the far edge
    // The edges come from the palette's 3D roles, so a dark scheme keeps the wells and the
    // frame of the hot swatch visible.
    const QPalette &pal = palette();
    const QColor ink = pal.color(QPalette::Active, QPalette::WindowText);
    const QColor light = pal.color(QPalette::Active, QPalette::Light);

    // The outer ring is painted in the face colour when not hot, which wipes an old frame.
    drawRing(painter, hot ? ink : pal.color(QPalette::Active, QPalette::Button), l - 1, t - 1,
             l + e + 1, t + e + 1);
    if (hot) {
        drawRing(painter, ink, l + 1, t + 1, l + e - 1, t + e - 1);
        drawRing(painter, light, l, t, l + e, t + e);
    } else {
        using CanvasLines::drawPolyline;
        drawPolyline(painter, pal.color(QPalette::Active, QPalette::Dark),
                     {{l, t + e}, {l, t}, {l + e, t}});
        drawPolyline(painter, light, {{l + e, t}, {l + e, t + e}, {l, t + e}});
        drawPolyline(painter, pal.color(QPalette::Active, QPalette::Shadow),
                     {{l + 1, t + e - 1}, {l + 1, t + 1}, {l + e - 1, t + 1}});
        drawPolyline(painter, pal.color(QPalette::Active, QPalette::Midlight),
                     {{l + e - 1, t + 1}, {l + e - 1, t + e - 1}, {l + 1, t + e - 1}});
    }
    painter.fillRect(swatch.adjusted(2, 2, -2, -2), cellColor(cell));
}

void ColorPopup::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The right-hand column's outer rings reach one pixel past the client area; the frame
    // around it must stay whole.
    painter.setClipRect(contentsRect());
    painter.translate(clientOrigin());
    const QPalette &pal = palette();
    painter.fillRect(QRect(QPoint(0, 0), contentsRect().size()),
                     pal.color(QPalette::Active, QPalette::Button));
    for (int col = 1; col <= GridShapes::paletteColumns; ++col)
        for (int row = 1; row <= GridShapes::paletteRows; ++row)
            drawCell(painter, QPoint(col, row), false);
    // The separator runs through the band between the grid and the extra swatch's row.
    const int separatorY = metrics().extraTop - 4;
    CanvasLines::drawLine(painter, pal.color(QPalette::Active, QPalette::Dark), {2, separatorY},
                          {clientWidth() - 2, separatorY});
    CanvasLines::drawLine(painter, pal.color(QPalette::Active, QPalette::Light),
                          {2, separatorY + 1}, {clientWidth() - 2, separatorY + 1});
    drawCell(painter, otherCell, false);
    // Painting draws the current state, so the hot frame survives any repaint.
    drawCell(painter, m_hotCell, true);
}

void ColorPopup::setHotCell(QPoint cell)
{
    if (cell == m_hotCell || !isValidCell(cell))
        return;
    m_hotCell = cell;
    update();
    AccessiblePalette::announceHotCell(this);
}

void ColorPopup::updateHotCell(QPoint globalPos)
{
    // Leaving the grid keeps the last frame.
    setHotCell(cellAtCursor(globalPos));
}

// The arrows move within the grid without wrapping; the extra swatch sits below its right-hand
// column. Without a hot cell, any arrow starts at the first swatch.
bool ColorPopup::moveHotCell(int key)
{
    constexpr QPoint first{1, 1};
    const QPoint last{GridShapes::paletteColumns, GridShapes::paletteRows};
    QPoint cell = m_hotCell;
    switch (key) {
    case Qt::Key_Home:
        cell = first;
        break;
    case Qt::Key_End:
        cell = otherCell;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!isValidCell(cell)) {
            cell = first;
        } else if (cell == otherCell) {
            if (key == Qt::Key_Up)
                cell = last;
        } else if (key == Qt::Key_Down && cell.y() == GridShapes::paletteRows) {
            cell = otherCell;
        } else {
            const QPoint step = key == Qt::Key_Left    ? QPoint(-1, 0)
                                : key == Qt::Key_Right ? QPoint(1, 0)
                                : key == Qt::Key_Up    ? QPoint(0, -1)
                                                       : QPoint(0, 1);
            if (isValidCell(cell + step) && cell + step != otherCell)
                cell += step;
        }
        break;
    default:
        return false;
    }
    setHotCell(cell);
    return true;
}

void ColorPopup::mouseMoveEvent(QMouseEvent *event)
{
    updateHotCell(event->globalPosition().toPoint());
    QFrame::mouseMoveEvent(event);
}

void ColorPopup::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside =
        event->button() == Qt::LeftButton && contentsRect().contains(event->position().toPoint());
    QFrame::mousePressEvent(event);
}

void ColorPopup::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedInside && event->button() == Qt::LeftButton &&
                       contentsRect().contains(event->position().toPoint());
    m_pressedInside = false;
    if (click)
        pickCell(cellAtCursor(event->globalPosition().toPoint()));
    else
        QFrame::mouseReleaseEvent(event);
}

void ColorPopup::pickCell(QPoint cell)
{
    const QColor picked = isValidCell(cell) ? cellColor(cell) : QColor();
    // Closed before anyone hears of the pick: a pick may raise a message box, and its event loop
    // must find no open palette it could close, and free, under this call.
    const QPointer<ColorPopup> alive(this);
    close();
    if (alive && picked.isValid())
        emit colorPicked(picked);
}

bool ColorPopup::event(QEvent *event)
{
    // The button's mnemonic would click it only after its animation; the palette clicks it
    // at once in keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && isOtherKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

// The letter of "&Other" clicks it with Alt or alone: the palette has no text to type into.
bool ColorPopup::isOtherKey(const QKeyEvent *event) const
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(btnOther->text());
    if (mnemonic.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return event->key() == mnemonic[0].key() && (mods == Qt::NoModifier || mods == Qt::AltModifier);
}

void ColorPopup::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close();
        return;
    }
    // A hex digit is typed even where it is the letter of "Other" (A in German); Alt still
    // clicks it.
    if (startsTyping(event) && isHexKey(event)) {
        edTyped->setFocus(Qt::OtherFocusReason);
        edTyped->insert(event->text());
        return;
    }
    if (isOtherKey(event)) {
        btnOther->click();
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // Nothing framed, nothing to pick: the window stays for the arrows.
        if (isValidCell(m_hotCell))
            pickCell(m_hotCell);
        return;
    }
    if (plain && moveHotCell(key))
        return;
    if (startsTyping(event)) {
        edTyped->setFocus(Qt::OtherFocusReason);
        edTyped->insert(event->text());
        return;
    }
    QFrame::keyPressEvent(event);
}

bool ColorPopup::isHexKey(const QKeyEvent *event)
{
    const QChar c = event->text().front();
    return c == u'#' || (c.unicode() < 0x80 && std::isxdigit(c.unicode()));
}

// A character of a colour's code or name; O, which clicks "Other", only once the field holds it.
bool ColorPopup::startsTyping(const QKeyEvent *event) const
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier || event->text().size() != 1)
        return false;
    const QChar c = event->text().front();
    return c == u'#' || (c.isLetterOrNumber() && c.unicode() < 0x80);
}

std::optional<QColor> ColorPopup::typedColor() const
{
    return TypedColor::parse(edTyped->text());
}

// The field's mark: the typed colour as a swatch, or a warning where the text is no colour.
void ColorPopup::showTypedColor()
{
    const std::optional<QColor> color = typedColor();
    if (edTyped->text().trimmed().isEmpty()) {
        m_typedMark->setIcon(QIcon());
        edTyped->setAccessibleDescription(QString());
    } else if (color) {
        QPixmap swatch(12, 12);
        swatch.fill(*color);
        m_typedMark->setIcon(QIcon(swatch));
        edTyped->setAccessibleDescription(ColorDescription::describe(*color));
    } else {
        m_typedMark->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        edTyped->setAccessibleDescription(tr("Not a color"));
    }
    m_typedMark->setToolTip(edTyped->accessibleDescription());
}

void ColorPopup::pickTypedColor()
{
    const std::optional<QColor> color = typedColor();
    if (!color) {
        QApplication::beep();
        return;
    }
    // As for a swatch: closed first, then the pick is told.
    const QPointer<ColorPopup> alive(this);
    close();
    if (alive)
        emit colorPicked(*color);
}

bool ColorPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edTyped && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickTypedColor();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            setFocus(Qt::OtherFocusReason);
            moveHotCell(key);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ColorPopup::openColorDialog()
{
    std::array<QColor, GridShapes::customCount> customColors;
    for (int letter = 0; letter < GridShapes::customCount; ++letter) {
        const QPoint cell = GridShapes::customCellOfLetter(letter);
        customColors[letter] = toQColor(this->customColors().cell(cell.x(), cell.y()), palette());
    }
    // The dialog starts from the colour the palette was opened for, in the grid or not.
    QColor color = m_selectedColor;

    m_inOtherDialog = true;
    // An open popup takes every click and key: hidden, it leaves them to the dialog, and comes
    // back if the dialog is cancelled.
    hide();
    // The dialog's event loop may take the palette with its owner (the window closing).
    const QPointer<ColorPopup> alive(this);
    bool confirmed = false;
    try {
        confirmed = colorDialogRunner()(this, color, customColors);
    } catch (...) {
        if (alive)
            m_inOtherDialog = false;
        throw;
    }
    if (!alive)
        return;
    m_inOtherDialog = false;

    if (!confirmed) {
        show();
        setFocus(Qt::PopupFocusReason);
        return;
    }
    m_otherColor = color;
    ColorGrid kept(GridShapes::customColumns, GridShapes::customRows);
    kept.assign(&this->customColors());
    for (int letter = 0; letter < GridShapes::customCount; ++letter) {
        const QPoint cell = GridShapes::customCellOfLetter(letter);
        kept.setCell(cell.x(), cell.y(),
                     toStoredColor(customColors[letter], palette(), kept.cell(cell.x(), cell.y())));
    }
    CustomColors::shared().setGrid(kept);
    // As for a swatch: closed first, then the pick is told.
    close();
    if (alive)
        emit colorPicked(color);
}

void ColorPopup::closeForOtherWindow(QWindow *window)
{
    // The colour dialog is the palette's own window while it is up.
    if (window && !isOwnWindow(window) && !m_inOtherDialog)
        close();
}

void ColorPopup::closeOnDeactivation(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive && !m_inOtherDialog)
        close();
}

void ColorPopup::closeEvent(QCloseEvent *event)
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
    handFocusBack();
    emit closed();
}
