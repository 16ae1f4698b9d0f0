#include "mainwin/titlerowlayout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

int widthOf(const QLayoutItem *item)
{
    return item->sizeHint().width();
}

int heightOf(const QLayoutItem *item)
{
    return std::min(item->sizeHint().expandedTo(item->minimumSize()).height(),
                    item->maximumSize().height());
}

} // namespace

TitleRowLayout::TitleRowLayout(QWidget *parent)
    : QLayout(parent)
{}

TitleRowLayout::~TitleRowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TitleRowLayout::setLineSpacing(int spacing)
{
    if (spacing == m_lineSpacing)
        return;
    m_lineSpacing = spacing;
    invalidate();
}

void TitleRowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *TitleRowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *TitleRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int TitleRowLayout::count() const
{
    return int(m_items.size());
}

int TitleRowLayout::gap() const
{
    return std::max(0, spacing());
}

int TitleRowLayout::oneLineHeight() const
{
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            height = std::max(height, heightOf(item));
    }
    return height + contentsMargins().top() + contentsMargins().bottom();
}

QSize TitleRowLayout::sizeHint() const
{
    // Everything on one line, as tall as the lines are at the width last given.
    int width = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            width += (width > 0 ? gap() : 0) + widthOf(item);
    }
    width += contentsMargins().left() + contentsMargins().right();
    return QSize(width, m_wrappedHeight > 0 ? m_wrappedHeight : oneLineHeight());
}

QSize TitleRowLayout::minimumSize() const
{
    // Every item may stand on a line of its own.
    int width = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            width = std::max(width, widthOf(item));
    }
    width += contentsMargins().left() + contentsMargins().right();
    return QSize(width, sizeHint().height());
}

Qt::Orientations TitleRowLayout::expandingDirections() const
{
    return {};
}

void TitleRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const int asked = sizeHint().height();
    m_wrappedHeight = arrange(rect, true);
    // Another number of lines: the layouts around ask again for this row's height.
    if (m_wrappedHeight != asked)
        invalidate();
}

int TitleRowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    std::vector<std::vector<QLayoutItem *>> lines;
    int used = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = widthOf(item);
        if (lines.empty() || used + gap() + width > area.width()) {
            lines.push_back({item});
            used = width;
        } else {
            lines.back().push_back(item);
            used += gap() + width;
        }
    }

    const QLayoutItem *title = lines.empty() ? nullptr : lines.front().front();
    int top = area.top();
    for (const std::vector<QLayoutItem *> &line : lines) {
        int lineHeight = 0;
        for (const QLayoutItem *item : line)
            lineHeight = std::max(lineHeight, heightOf(item));
        if (apply) {
            // From the right end leftwards; the title keeps to the left end.
            int right = area.right() + 1;
            for (auto it = line.rbegin(); it != line.rend(); ++it) {
                QLayoutItem *item = *it;
                const int height = heightOf(item);
                // A title that grows takes what the items after it leave of its line.
                const bool grows = item == title && (item->expandingDirections() & Qt::Horizontal);
                const int width =
                    grows ? std::max(widthOf(item),
                                     std::min(right - area.left(), item->maximumSize().width()))
                          : widthOf(item);
                const int left = item == title ? area.left() : right - width;
                const Qt::Alignment vertical = item->alignment() & Qt::AlignVertical_Mask;
                int y = top + (lineHeight - height) / 2;
                if (vertical & Qt::AlignTop)
                    y = top;
                else if (vertical & Qt::AlignBottom)
                    y = top + lineHeight - height;
                item->setGeometry(QRect(left, y, width, height));
                right = left - gap();
            }
        }
        top += lineHeight + m_lineSpacing;
    }
    if (!lines.empty())
        top -= m_lineSpacing;
    return top - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
