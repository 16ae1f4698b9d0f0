#include "mainwin/visibletextpainter.h"

#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

namespace {

// The room the edit leaves around its line (QLineEditPrivate's, which Qt does not export).
constexpr int verticalMargin = 1;
constexpr int horizontalMargin = 2;

// Reaches the frame option the edit gives its style.
struct StyledLineEdit : QLineEdit
{
    static void frameOption(const QLineEdit *edit, QStyleOptionFrame *option)
    {
        (edit->*&StyledLineEdit::initStyleOption)(option);
    }
};

// Text of one direction, whose characters that show lie side by side in the text too; no
// buttons or actions inside the edit, which would take room off its text.
bool isPlain(const QLineEdit *edit, const QWidgetLineControl *control)
{
    const QTextEngine *engine = control->textLayout()->engine();
    return engine->layoutData && !engine->layoutData->hasBidi && !control->text().isEmpty() &&
           !control->hasSelectedText() && control->inputMask().isEmpty() &&
           control->preeditAreaText().isEmpty() && control->echoMode() == QLineEdit::Normal &&
           edit->actions().isEmpty() && !edit->isClearButtonEnabled() &&
           !edit->style()->inherits("QStyleSheetStyle");
}

} // namespace

// Follows the line edit's own paint (frame, vertical place, horizontal scroll, caret) step by
// step, so that the edit scrolls as it would; only the text is drawn from the visible glyphs.
bool VisibleTextPainter::paint(QLineEdit *edit)
{
    QLineEditPrivate *d = QLineEditPrivate::get(edit);
    QWidgetLineControl *control = d->control;
    if (!isPlain(edit, control))
        return false;

    QPainter painter(edit);
    QStyleOptionFrame panel;
    StyledLineEdit::frameOption(edit, &panel);
    QStyle *style = edit->style();
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, edit);
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &panel, edit)
                               .marginsRemoved(edit->textMargins());
    painter.setClipRect(contents);

    // The font's height, as later Qt versions place the line: measuring the whole text's ink for
    // it was one more pass over every glyph.
    const QFontMetrics metrics = edit->fontMetrics();
    const Qt::Alignment alignment =
        QStyle::visualAlignment(control->layoutDirection(), QFlag(d->alignment));
    switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        d->vscroll = contents.bottom() + 1 - metrics.height() - verticalMargin;
        break;
    case Qt::AlignTop:
        d->vscroll = contents.y() + verticalMargin;
        break;
    default:
        d->vscroll = contents.y() + (contents.height() - metrics.height() + 1) / 2;
        break;
    }
    const QRect lineRect(contents.x() + horizontalMargin, d->vscroll,
                         contents.width() - 2 * horizontalMargin, metrics.height());

    const int caretX = qRound(control->cursorToX());
    const int widthUsed = qRound(control->naturalTextWidth()) + 1;
    if (widthUsed <= lineRect.width()) {
        switch (alignment & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            d->hscroll = widthUsed - lineRect.width() + 1;
            break;
        case Qt::AlignHCenter:
            d->hscroll = (widthUsed - lineRect.width()) / 2;
            break;
        default:
            d->hscroll = 0;
            break;
        }
    } else if (caretX - d->hscroll >= lineRect.width()) {
        d->hscroll = caretX - lineRect.width() + 1;
    } else if (caretX - d->hscroll < 0 && d->hscroll < widthUsed) {
        d->hscroll = caretX;
    } else if (widthUsed - d->hscroll < lineRect.width()) {
        d->hscroll = widthUsed - lineRect.width() + 1;
    } else {
        d->hscroll = qMax(0, d->hscroll);
    }
    const QPoint topLeft =
        lineRect.topLeft() - QPoint(d->hscroll, control->ascent() - metrics.ascent());

    // The characters under the line's rectangle, and one more each side for glyphs that reach
    // beyond their advance.
    painter.setPen(edit->palette().text().color());
    const QTextLine line = control->textLayout()->lineAt(0);
    const int length = control->textLayout()->text().size();
    const int from = qMax(0, line.xToCursor(contents.left() - topLeft.x()) - 1);
    const int to = qMin(length, line.xToCursor(contents.right() + 1 - topLeft.x()) + 1);
    for (const QGlyphRun &run : line.glyphRuns(from, to - from))
        painter.drawGlyphRun(topLeft, run);

    if (d->cursorVisible && !control->isReadOnly()) {
        control->setCursorWidth(style->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
        control->draw(&painter, topLeft, contents, QWidgetLineControl::DrawCursor);
    }
    return true;
}
