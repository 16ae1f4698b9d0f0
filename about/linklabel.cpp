#include "about/linklabel.h"

#include "about/clipboardtext.h"
#include "about/handpointcursor.h"
#include "about/shellopen.h"
#include "widgets/messagebox.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace {

constexpr std::array<const char *, 7> fixedPrefixes = {"mailto:", "file://", "gopher://", "http://",
                                                       "news:",   "wais:",   "telnet:"};

// One custom prefix for the whole process: whatever any label wrote last applies to every
// label of kind ltCustom.
QString &customPrefixEntry()
{
    static QString prefix;
    return prefix;
}

LinkLabel::FormLoading *&currentLoading()
{
    static LinkLabel::FormLoading *scope = nullptr;
    return scope;
}

QFont underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

} // namespace

LinkLabel::FormLoading::FormLoading()
    : m_outer(currentLoading())
{
    currentLoading() = this;
}

LinkLabel::FormLoading::~FormLoading()
{
    currentLoading() = m_outer;
    for (const QPointer<LinkLabel> &label : m_labels) {
        if (label)
            label->finishLoading();
    }
}

LinkLabel::LinkLabel(QWidget *parent)
    : QWidget(parent)
{
    if (FormLoading *scope = currentLoading()) {
        m_loading = true;
        scope->m_labels.emplace_back(this);
    }
    setGeometry(20, 20, 100, 13);
    // The members already hold a new label's values; only the transparency needs its side
    // effect, and the size is left alone until the label is shown or its text changes.
    m_transparent = true;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    customPrefixEntry().clear();
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("pmHyperLink"));
    setCursor(handPointCursor());
}

QString LinkLabel::prefixOf(LinkType kind)
{
    if (kind == ltCustom)
        return customPrefixEntry();
    return QString::fromLatin1(fixedPrefixes.at(kind));
}

QString LinkLabel::target() const
{
    return prefixOf(m_linkType) + m_caption;
}

void LinkLabel::setAlias(const QString &alias)
{
    if (alias == m_alias)
        return;
    m_alias = alias;
    repaintLabel();
}

void LinkLabel::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    repaintLabel();
}

void LinkLabel::setLinkType(LinkType linkType)
{
    if (linkType == m_linkType)
        return;
    m_linkType = linkType;
    m_visited = false;
    repaintLabel();
}

void LinkLabel::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    // An opaque label paints every pixel itself, so its parent need not paint beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    repaintLabel();
}

QColor LinkLabel::linkColor() const
{
    return m_linkColor.value_or(palette().color(QPalette::Active, QPalette::Link));
}

QColor LinkLabel::visitedColor() const
{
    return m_visitedColor.value_or(palette().color(QPalette::Active, QPalette::LinkVisited));
}

void LinkLabel::setLinkColor(const QColor &color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    repaintLabel();
}

void LinkLabel::setVisitedColor(const QColor &color)
{
    if (color == m_visitedColor)
        return;
    m_visitedColor = color;
    repaintLabel();
}

void LinkLabel::setVisited(bool visited)
{
    if (visited == m_visited)
        return;
    m_visited = visited;
    repaintLabel();
}

QString LinkLabel::customPrefix()
{
    return customPrefixEntry();
}

void LinkLabel::setCustomPrefix(const QString &prefix)
{
    if (prefix == customPrefixEntry())
        return;
    QString cut = prefix.left(maxCustomPrefixLength);
    // Never keep half of a character that needs two UTF-16 units.
    if (cut.size() < prefix.size() && !cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    customPrefixEntry() = cut;
    if (m_linkType == ltCustom)
        repaintLabel();
}

void LinkLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    m_visited = false;
    repaintLabel();
}

void LinkLabel::setAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    repaintLabel();
}

void LinkLabel::setBeforeExecuteHandler(BeforeExecuteHandler handler)
{
    m_onBeforeExecuted = std::move(handler);
}

void LinkLabel::setExecuteHandler(ExecuteHandler handler)
{
    m_onExecute = std::move(handler);
}

void LinkLabel::setAfterExecuteHandler(AfterExecuteHandler handler)
{
    m_onAfterExecuted = std::move(handler);
}

void LinkLabel::finishLoading()
{
    m_loading = false;
    auto *copyItem = new QAction(tr("Copy Url to clipboard"), this);
    copyItem->setObjectName(QStringLiteral("miCopyUrl"));
    connect(copyItem, &QAction::triggered, this, &LinkLabel::copyTarget);
    m_popupMenu->addAction(copyItem);
    m_loaded = true;
    if (m_savedHint.isEmpty())
        m_savedHint = hint();
    repaintLabel();
}

void LinkLabel::activate()
{
    bool executeIt = true;
    int result = takenOverResult;
    if (m_loading)
        return;
    // Handlers are called through copies, so that one may replace itself while it runs.
    if (const BeforeExecuteHandler before = m_onBeforeExecuted)
        before(this, executeIt);
    if (!executeIt)
        return;
    if (const ExecuteHandler execute = m_onExecute)
        execute(this, executeIt);
    if (executeIt)
        result = shellOpen(target());
    if (result > 32) {
        setVisited(true);
        update();
    }
    if (const AfterExecuteHandler after = m_onAfterExecuted)
        after(this, result);
}

void LinkLabel::copyTarget()
{
    try {
        writeClipboardText(target());
    } catch (...) {
        MessageBox::show(tr("Could not write to clipboard"));
    }
}

void LinkLabel::repaintLabel()
{
    if (m_loading)
        return;
    applyAutoSize();
    update();
}

QSize LinkLabel::textExtent() const
{
    const QFontMetrics metrics(underlined(font()));
    const int height = metrics.height() + 4;
    if (!m_alias.isEmpty())
        return {metrics.horizontalAdvance(m_alias) + 8, height};
    return {metrics.horizontalAdvance(target()) + 10, height};
}

QSize LinkLabel::autoSizedTo(QSize extent) const
{
    QSize result = size();
    if (m_align == alNone || m_align == alLeft || m_align == alRight)
        result.setWidth(extent.width());
    if (m_align == alNone || m_align == alTop || m_align == alBottom)
        result.setHeight(extent.height());
    return result;
}

QSize LinkLabel::sizeHint() const
{
    return m_autoSize ? autoSizedTo(textExtent()) : QWidget::sizeHint();
}

void LinkLabel::applyAutoSize()
{
    if (m_loading || !m_autoSize)
        return;
    const QSize wanted = autoSizedTo(textExtent());
    if (wanted != size()) {
        resize(wanted);
        updateGeometry();
    }
}

void LinkLabel::paintEvent(QPaintEvent *)
{
    if (m_loading)
        return;
    const QSize extent = textExtent();
    // Another label may have changed the shared custom prefix; catch up after this paint.
    if (m_autoSize && autoSizedTo(extent) != size())
        QMetaObject::invokeMethod(
            this, [this] { applyAutoSize(); }, Qt::QueuedConnection);

    QPainter painter(this);
    const QFont font = underlined(this->font());
    const QFontMetrics metrics(font);
    painter.setFont(font);
    // Always the active colours: a disabled link looks exactly like an enabled one.
    painter.setPen(m_visited ? visitedColor() : linkColor());
    if (!m_transparent)
        painter.fillRect(rect(), palette().color(QPalette::Active, backgroundRole()));

    QRect area = rect();
    area.setLeft(area.left() + 4);
    if (!m_alias.isEmpty()) {
        painter.drawText(area, textFlags, m_alias);
    } else {
        const QString prefix = prefixOf(m_linkType);
        painter.drawText(area, textFlags, prefix);
        area.setLeft(area.left() + metrics.horizontalAdvance(prefix) + 2);
        if (area.width() > 0) {
            painter.drawText(
                area, textFlags,
                metrics.elidedText(m_caption, Qt::ElideRight, area.width(), Qt::TextSingleLine));
        }
    }

    // A label too narrow for its text, or one without a saved hint, shows its full target.
    const QString shownHint =
        extent.width() <= width() && !m_savedHint.isEmpty() ? m_savedHint : target();
    if (shownHint != hint())
        setHint(shownHint);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        event->accept();
    } else if (event->button() == Qt::RightButton && m_loaded) {
        m_popupMenu->popup(mapToGlobal(event->position().toPoint()));
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of a double click has run the link already; the second one must not.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool clicked = m_leftPressed && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    event->accept();
    if (clicked)
        activate();
}

void LinkLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyAutoSize();
}

void LinkLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyAutoSize();
}

bool LinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_showHint) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
