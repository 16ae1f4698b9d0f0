#include "widgets/elidedstatusmessage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStatusBar>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <algorithm>

namespace {

// The bar's message keeps 6 pixels from its left edge, and 12 from its right edge or 2 from the
// first widget the bar shows beside it (a permanent one, the size grip).
constexpr int leftMargin = 6;
constexpr int rightMargin = 12;
constexpr int widgetMargin = 2;

const QString ellipsis = QStringLiteral("\u2026");

// The start of text, cut at the end of a character, of at most units UTF-16 units.
QString startOf(const QString &text, qsizetype units)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(units);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.first(std::max<qsizetype>(0, characters.position()));
}

} // namespace

ElidedStatusMessage::ElidedStatusMessage(QStatusBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    bar->installEventFilter(this);
}

void ElidedStatusMessage::show(const QString &wording, const QString &text)
{
    m_wording = wording;
    m_text = text;
    m_shown = elided(wording, text, m_bar->fontMetrics(), messageWidth());
    m_bar->showMessage(m_shown);
}

QString ElidedStatusMessage::elided(const QString &wording, const QString &text,
                                    const QFontMetrics &metrics, int width)
{
    const int room = width - metrics.horizontalAdvance(wording.arg(QString()));
    // The words stay whole, however narrow the bar; a text shows at least as "…".
    if (!text.isEmpty() && room < metrics.horizontalAdvance(ellipsis))
        return wording.arg(ellipsis);
    // No character is drawn narrower than a pixel, bar a rare joining mark: a longer start
    // would only be measured, at a cost that grows with the text, and cut away again.
    const qsizetype measured = qsizetype(room) + 1;
    const bool cut = text.size() > measured;
    const QString start = cut ? startOf(text, measured) : text;
    QString shown = metrics.elidedText(start, Qt::ElideRight, room);
    if (cut && !shown.endsWith(ellipsis))
        shown += ellipsis;
    return wording.arg(shown);
}

int ElidedStatusMessage::messageWidth() const
{
    const bool rightToLeft = m_bar->layoutDirection() == Qt::RightToLeft;
    int left = leftMargin;
    int right = m_bar->width() - rightMargin;
    const auto beside = m_bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *widget : beside) {
        if (!widget->isVisible())
            continue;
        if (rightToLeft)
            left = std::max(left, widget->geometry().right() + 1 + widgetMargin);
        else
            right = std::min(right, widget->x() - widgetMargin);
    }
    return right - left;
}

bool ElidedStatusMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_bar && !m_shown.isEmpty() &&
        m_bar->currentMessage() == m_shown)
        show(m_wording, m_text);
    return QObject::eventFilter(watched, event);
}
