#include "widgets/previewfit.h"

#include "widgets/toldchange.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

PreviewFit::PreviewFit(QTextEdit *preview)
    : QObject(preview)
    , m_preview(preview)
{
    preview->setLineWrapMode(QTextEdit::WidgetWidth);
    preview->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview->installEventFilter(this);
    m_viewport = preview->viewport();
    m_viewport->installEventFilter(this);
    connect(preview->document(), &QTextDocument::contentsChanged, this, &PreviewFit::refit);
}

int PreviewFit::pixelSize() const
{
    return QFontInfo(m_preview->document()->defaultFont()).pixelSize();
}

bool PreviewFit::fitsAt(const QTextDocument *document, int pixelSize, qsizetype characters,
                        std::unique_ptr<QTextDocument> &probe) const
{
    QFont font = m_preview->font();
    font.setPixelSize(pixelSize);
    // Measured without the scroll bar, which only a text too long for the smallest size needs.
    const QSize view = m_preview->maximumViewportSize();
    // A long text is told from its length alone: even at a quarter of the font's mean width
    // its lines would not fit. Laying it out at every size tried would cost far more.
    const QFontMetricsF metrics(font);
    const double leastLines =
        std::floor(double(characters) * metrics.averageCharWidth() / 4 / std::max(1, view.width()));
    if (leastLines * metrics.lineSpacing() > view.height())
        return false;
    // Tried on a copy, so that the preview itself lays its text out only once, at the size found.
    if (!probe)
        probe.reset(document->clone());
    probe->setDefaultFont(font);
    probe->setTextWidth(view.width());
    return probe->size().height() <= view.height();
}

void PreviewFit::refit()
{
    fit(m_preview->document());
}

void PreviewFit::fit(QTextDocument *document)
{
    if (m_fitting)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    const qsizetype characters = document->characterCount();
    std::unique_ptr<QTextDocument> probe;
    QFont font = m_preview->font();
    int high = QFontInfo(font).pixelSize();
    int low = std::min(smallestPixelSize, high);
    // The largest size that fits, halving the range each time.
    bool fits = fitsAt(document, high, characters, probe);
    if (!fits) {
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            fits = fitsAt(document, middle, characters, probe);
            if (fits)
                low = middle;
            else
                high = middle - 1;
        }
        fits = fits || fitsAt(document, high, characters, probe);
    }
    // A scroll bar left over from a longer text would narrow the lines of one that fits. One
    // that does not fit gets its bar before it is laid out, not once more after.
    m_preview->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    font.setPixelSize(high);
    if (document->defaultFont() != font)
        document->setDefaultFont(font);
    m_preview->verticalScrollBar()->setValue(0);
}

std::unique_ptr<QTextDocument> PreviewFit::blankDocument() const
{
    const QTextDocument *shown = m_preview->document();
    auto blank = std::make_unique<QTextDocument>();
    blank->setUndoRedoEnabled(false);
    blank->setDefaultFont(shown->defaultFont());
    blank->setDefaultTextOption(shown->defaultTextOption());
    blank->setDocumentMargin(shown->documentMargin());
    return blank;
}

// The preview edited in place would lay a long text out at the old size, again at the new one
// and again for the scroll bar, and send a screen reader all of the old and the new text.
void PreviewFit::show(std::unique_ptr<QTextDocument> text)
{
    QTextDocument *previous = m_preview->document();
    const QString previousText = QAccessible::isActive() ? previous->toPlainText() : QString();
    // The preview's first text is its own and goes with the change; the later ones are ours.
    const bool ours = previous->parent() == m_preview;
    disconnect(previous, nullptr, this, nullptr);
    QTextDocument *next = text.release();
    next->setParent(m_preview);
    fit(next);
    // Not laid out, as it would be at no width, until the preview gives it its own width.
    next->setPageSize(QSizeF(0, 0));
    m_preview->setDocument(next);
    connect(next, &QTextDocument::contentsChanged, this, &PreviewFit::refit);
    if (ours)
        delete previous;
    m_preview->verticalScrollBar()->setValue(0);
    if (QAccessible::isActive())
        tellReader(previousText);
}

void PreviewFit::tellReader(const QString &previous)
{
    const QString current = m_preview->toPlainText();
    const bool told = ToldChange::tell(m_preview, previous, current);
    // The description ends with the length, as the code box's does.
    const QString hint = m_preview->toolTip();
    const QString length = tr("%1 characters").arg(QLocale().toString(current.size()));
    const QString description = hint.isEmpty() ? length : hint + QLatin1Char(' ') + length;
    if (description != m_preview->accessibleDescription())
        m_preview->setAccessibleDescription(description);
    else if (!told) {
        QAccessibleEvent changed(m_preview, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool PreviewFit::eventFilter(QObject *watched, QEvent *event)
{
    // Told by type first: the preview's destructor sends events once it is only a QWidget.
    if (event->type() == QEvent::Resize && watched == m_viewport) {
        refit();
    } else if (watched == m_preview && event->type() == QEvent::FontChange) {
        // The preview hands its new font to the text only after this.
        QMetaObject::invokeMethod(this, &PreviewFit::refit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
