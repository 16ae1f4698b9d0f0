#include "about/linklabel.h"

#include "about/clipboardtext.h"
#include "about/handpointcursor.h"
#include "about/shellopen.h"
#include "widgets/messagebox.h"

#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <array>
#include <utility>

namespace {

constexpr std::array<const char *, 7> prefixes = {"mailto:", "file://", "gopher://", "http://",
                                                  "news:",   "wais:",   "telnet:"};

QFont underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    // The shown text is drawn as it is, so it is never read as markup either.
    setTextFormat(Qt::PlainText);
    setCursor(handPointCursor());
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("pmHyperLink"));
    auto *copyItem = new QAction(tr("Copy Url to clipboard"), this);
    copyItem->setObjectName(QStringLiteral("miCopyUrl"));
    connect(copyItem, &QAction::triggered, this, &LinkLabel::copyTarget);
    m_popupMenu->addAction(copyItem);
}

QString LinkLabel::prefixOf(LinkType type)
{
    return QString::fromLatin1(prefixes.at(static_cast<std::size_t>(type)));
}

QString LinkLabel::target() const
{
    return prefixOf(m_linkType) + m_caption;
}

void LinkLabel::setLinkType(LinkType linkType)
{
    if (linkType == m_linkType)
        return;
    m_linkType = linkType;
    m_visited = false;
    changed();
}

void LinkLabel::setCaption(const QString &caption)
{
    if (caption == m_caption && !m_visited)
        return;
    m_caption = caption;
    m_visited = false;
    changed();
}

void LinkLabel::setVisited(bool visited)
{
    if (visited == m_visited)
        return;
    m_visited = visited;
    update();
}

void LinkLabel::changed()
{
    updateGeometry();
    update();
}

bool LinkLabel::open()
{
    const bool opened = shellOpen(target());
    if (opened)
        setVisited(true);
    emit openFinished(opened);
    return opened;
}

void LinkLabel::copyTarget()
{
    try {
        writeClipboardText(target());
    } catch (...) {
        MessageBox::show(tr("Could not write to clipboard"));
    }
}

QSize LinkLabel::sizeHint() const
{
    const QFontMetrics metrics(underlined(font()));
    const int height = metrics.height() + 4;
    if (!text().isEmpty())
        return {metrics.horizontalAdvance(text()) + 8, height};
    return {metrics.horizontalAdvance(target()) + 10, height};
}

QSize LinkLabel::minimumSizeHint() const
{
    return {};
}

QString LinkLabel::shownHint() const
{
    return sizeHint().width() <= width() && !toolTip().isEmpty() ? toolTip() : target();
}

void LinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = underlined(this->font());
    const QFontMetrics metrics(font);
    painter.setFont(font);
    // Always the active colours: a disabled link looks exactly like an enabled one.
    painter.setPen(
        palette().color(QPalette::Active, m_visited ? QPalette::LinkVisited : QPalette::Link));

    QRect area = rect();
    area.setLeft(area.left() + 4);
    if (!text().isEmpty()) {
        painter.drawText(area, textFlags, text());
        return;
    }
    const QString prefix = prefixOf(m_linkType);
    painter.drawText(area, textFlags, prefix);
    area.setLeft(area.left() + metrics.horizontalAdvance(prefix) + 2);
    if (area.width() > 0) {
        painter.drawText(
            area, textFlags,
            metrics.elidedText(m_caption, Qt::ElideRight, area.width(), Qt::TextSingleLine));
    }
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        // On the press, on every platform, as the link always did; a context menu event comes
        // on the release on some.
        m_popupMenu->popup(event->globalPosition().toPoint());
        event->accept();
    } else {
        QLabel::mousePressEvent(event);
    }
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of a double click has opened the link already; the second one must not.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const bool clicked =
        std::exchange(m_leftPressed, false) && rect().contains(event->position().toPoint());
    event->accept();
    if (!clicked)
        return;
    // A slot may close the window that holds the label.
    const QPointer<LinkLabel> alive(this);
    emit leftClickedUrl(target());
    if (alive)
        open();
}

bool LinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), shownHint(), this, {}, toolTipDuration());
        return true;
    }
    return QLabel::event(event);
}
