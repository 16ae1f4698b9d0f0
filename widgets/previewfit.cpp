#include "widgets/previewfit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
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

bool PreviewFit::fitsAt(int pixelSize, qsizetype characters,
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
        probe.reset(m_preview->document()->clone());
    probe->setDefaultFont(font);
    probe->setTextWidth(view.width());
    return probe->size().height() <= view.height();
}

void PreviewFit::refit()
{
    if (m_fitting)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    QTextDocument *document = m_preview->document();
    const qsizetype characters = document->characterCount();
    std::unique_ptr<QTextDocument> probe;
    QFont font = m_preview->font();
    int high = QFontInfo(font).pixelSize();
    int low = std::min(smallestPixelSize, high);
    // The largest size that fits, halving the range each time.
    bool fits = fitsAt(high, characters, probe);
    if (!fits) {
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            fits = fitsAt(middle, characters, probe);
            if (fits)
                low = middle;
            else
                high = middle - 1;
        }
        fits = fits || fitsAt(high, characters, probe);
    }
    // A scroll bar left over from a longer text would narrow the lines of one that fits.
    m_preview->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    font.setPixelSize(high);
    if (document->defaultFont() != font)
        document->setDefaultFont(font);
    m_preview->verticalScrollBar()->setValue(0);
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
