#include "widgets/chatpreview.h"

#include "widgets/chatlook.h"
#include "widgets/colorconvert.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// What the drawing does for the client rather than the font.
constexpr Decorations drawnDecorations = Decoration::Bold | Decoration::Obfuscated;

// Room around the text inside the chat's background, in units.
constexpr int sideMargin = 2;
constexpr int topMargin = 1;

// The client's font is of whole pixels: no smoothing, hinted to the pixel grid.
QFont unitFont(Decorations decorations = 0)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPixelSize(ChatLook::unitFontSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
    font.setHintingPreference(QFont::PreferFullHinting);
    // The client's bold is its plain glyph drawn twice, a unit apart, a unit wider (see
    // drawGlyphsAndLines): at so few pixels a bold face looks no different.
    if (decorations & Decoration::Bold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    font.setItalic(decorations & Decoration::Italic);
    font.setUnderline(decorations & Decoration::Underline);
    font.setStrikeOut(decorations & Decoration::Strikethrough);
    return font;
}

int linePitch()
{
    return std::max(ChatLook::unitLineHeight, QFontMetrics(unitFont()).height());
}

// The client draws an obfuscated character as another of the same width, another at every
// frame: round picks them, the same for a character and its shadow.
QGlyphRun shuffled(QGlyphRun run, quint32 round, int firstCharacter)
{
    static const QString printable = [] {
        QString text;
        for (char16_t c = 0x21; c < 0x7F; ++c)
            text += QChar(c);
        return text;
    }();
    const QRawFont font = run.rawFont();
    const QList<quint32> pool = font.glyphIndexesForString(printable);
    const QList<QPointF> poolAdvances = font.advancesForGlyphIndexes(pool);
    // A space stays one, as in the client.
    const QList<quint32> space = font.glyphIndexesForString(QStringLiteral(" "));
    QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    for (qsizetype g = 0; g < glyphs.size() && g < advances.size(); ++g) {
        if (space.contains(glyphs[g]))
            continue;
        QList<quint32> sameWidth;
        for (qsizetype p = 0; p < pool.size() && p < poolAdvances.size(); ++p) {
            if (pool[p] != 0 && pool[p] != glyphs[g] &&
                std::abs(poolAdvances[p].x() - advances[g].x()) < 0.01)
                sameWidth.append(pool[p]);
        }
        if (!sameWidth.isEmpty())
            glyphs[g] = sameWidth[qsizetype(qHashMulti(0, round, firstCharacter + g) %
                                            size_t(sameWidth.size()))];
    }
    run.setGlyphIndexes(glyphs);
    return run;
}

// Qt draws a glyph run's underline and strikethrough from the point the run is drawn at, not
// under its glyphs: every run but a line's first had its lines out of place. So the run is
// drawn bare and its lines drawn here, whole units thick, across its glyphs' advances.
void drawGlyphsAndLines(QPainter &painter, QGlyphRun run, QPointF offset, Decorations drawn)
{
    const bool underline = run.underline();
    const bool strikeOut = run.strikeOut();
    run.setUnderline(false);
    run.setStrikeOut(false);
    painter.drawGlyphRun(offset, run);
    if (drawn & Decoration::Bold)
        painter.drawGlyphRun(offset + QPointF(1, 0), run);
    const QList<QPointF> positions = run.positions();
    if ((!underline && !strikeOut) || positions.isEmpty())
        return;
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    qreal left = positions.first().x();
    qreal right = left;
    for (qsizetype g = 0; g < positions.size() && g < advances.size(); ++g) {
        left = std::min(left, positions[g].x());
        right = std::max(right, positions[g].x() + advances[g].x());
    }
    if (drawn & Decoration::Bold)
        right += 1;
    const QFontMetricsF metrics(unitFont());
    const qreal thickness = std::max<qreal>(1, std::round(metrics.lineWidth()));
    const qreal baseline = positions.first().y();
    const auto drawLine = [&](qreal y) {
        painter.fillRect(
            QRectF(std::round(left), std::round(y), std::round(right) - std::round(left), thickness)
                .translated(offset),
            painter.pen().color());
    };
    if (underline)
        drawLine(baseline + metrics.underlinePos());
    if (strikeOut)
        drawLine(baseline - metrics.strikeOutPos());
}

} // namespace

ChatPreview::ChatPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Game chat preview"));
    m_shuffle.setInterval(shuffleInterval);
    connect(&m_shuffle, &QTimer::timeout, this, [this] {
        ++m_shuffleRound;
        viewport()->update();
    });
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    layOut();
}

bool ChatPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QAbstractScrollArea::eventFilter(watched, event);
}

ChatPreview::~ChatPreview() = default;

void ChatPreview::showCode(const QString &code, MarkupFormat format)
{
    QString text;
    std::vector<int> starts;
    std::vector<RgbColor> colors;
    std::vector<Decorations> drawn;
    QList<QTextLayout::FormatRange> decorations;
    Decorations rangeInFont = 0;
    if (ChatLook::appliesTo(format)) {
        const MarkupReading reading = ChatLook::read(code, format);
        starts.reserve(reading.ends.size() + 1);
        colors.reserve(reading.ends.size());
        for (qsizetype k = 0; k < reading.characterCount(); ++k) {
            starts.push_back(int(text.size()));
            const std::string_view character = reading.character(k);
            text += QString::fromUtf8(character.data(), qsizetype(character.size()));
            colors.push_back(ChatLook::shownColor(reading.colors[size_t(k)]));
            drawn.push_back(reading.decorations[size_t(k)] & drawnDecorations);
            // A font for each run of characters the font lays out alike: making one for every
            // character took longer than the rest of an animation's frame.
            const Decorations inFont = reading.decorations[size_t(k)] & ~Decoration::Obfuscated;
            if (decorations.isEmpty() || inFont != rangeInFont) {
                QTextLayout::FormatRange range;
                range.start = starts.back();
                range.format.setFont(unitFont(inFont));
                decorations.append(range);
                rangeInFont = inFont;
            }
            decorations.last().length = int(text.size()) - decorations.last().start;
        }
        starts.push_back(int(text.size()));
        // A line break of the code breaks the line in the chat too.
        text.replace(u'\n', QChar::LineSeparator);
    }
    m_colors = std::move(colors);
    m_drawn = std::move(drawn);
    const bool obfuscated = std::any_of(m_drawn.begin(), m_drawn.end(),
                                        [](Decorations d) { return d & Decoration::Obfuscated; });
    if (obfuscated && !m_shuffle.isActive())
        m_shuffle.start();
    else if (!obfuscated)
        m_shuffle.stop();
    // The same text in other colours, as each frame of an animation is, keeps its lines and
    // where it is scrolled to.
    if (text != m_text || decorations != m_decorations) {
        m_text = std::move(text);
        m_starts = std::move(starts);
        m_decorations = std::move(decorations);
        setAccessibleDescription(m_text);
        layOut();
        verticalScrollBar()->setValue(0);
    }
    viewport()->update();
}

void ChatPreview::setBackdrop(const QColor &color)
{
    if (color == m_backdrop)
        return;
    m_backdrop = color;
    viewport()->update();
}

int ChatPreview::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 0;
}

void ChatPreview::layOut()
{
    // The client's scale where the whole text fits, else a unit a pixel and scrolled.
    if (!layOutAt(ChatLook::pixelsPerUnit))
        layOutAt(1);
}

bool ChatPreview::layOutAt(int scale)
{
    m_scale = scale;
    m_layout.reset();
    const int viewHeight = viewport()->height() / scale;
    if (m_text.isEmpty()) {
        verticalScrollBar()->setRange(0, 0);
        return true;
    }
    m_layout = std::make_unique<QTextLayout>(m_text, unitFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setFormats(m_decorations);
    const int width = std::max(1, viewport()->width() / scale - 2 * sideMargin);
    const int pitch = linePitch();
    m_layout->beginLayout();
    for (int y = topMargin;; y += pitch) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(sideMargin, y));
    }
    m_layout->endLayout();
    const int contentHeight = 2 * topMargin + m_layout->lineCount() * pitch;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewHeight));
    verticalScrollBar()->setPageStep(viewHeight);
    verticalScrollBar()->setSingleStep(pitch);
    return contentHeight <= viewHeight;
}

int ChatPreview::characterAt(int position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max(0, int(after - m_starts.begin()) - 1);
}

QRect ChatPreview::characterRect(int index) const
{
    if (!m_layout || index < 0 || index + 1 >= int(m_starts.size()))
        return {};
    const int start = m_starts[size_t(index)];
    const QTextLine line = m_layout->lineForTextPosition(start);
    if (!line.isValid())
        return {};
    const int end = std::min(m_starts[size_t(index) + 1], line.textStart() + line.textLength());
    const qreal left = line.cursorToX(start);
    const qreal right = line.cursorToX(end);
    const QRectF units(left, line.y(), std::max<qreal>(right - left, 0), linePitch());
    const QRect pixels(int(units.left()) * m_scale,
                       (int(units.top()) - verticalScrollBar()->value()) * m_scale,
                       int(std::ceil(units.width())) * m_scale, int(units.height()) * m_scale);
    return pixels;
}

// Lines first to last in units, each run of one colour, weight and obfuscation through the
// glyphs of its characters.
void ChatPreview::drawUnits(QPainter &painter, int firstLine, int lastLine, bool shadow) const
{
    const QPointF offset = shadow ? QPointF(1, 1) : QPointF(0, 0);
    for (int l = firstLine; l <= lastLine; ++l) {
        const QTextLine line = m_layout->lineAt(l);
        const int from = line.textStart();
        const int to = from + line.textLength();
        for (int k = characterAt(from); k + 1 < int(m_starts.size()) && m_starts[size_t(k)] < to;) {
            const RgbColor color = m_colors[size_t(k)];
            const Decorations drawn = m_drawn[size_t(k)];
            int next = k + 1;
            while (next + 1 < int(m_starts.size()) && m_starts[size_t(next)] < to &&
                   m_colors[size_t(next)] == color && m_drawn[size_t(next)] == drawn)
                ++next;
            const int runFrom = std::max(from, m_starts[size_t(k)]);
            const int runTo = std::min(to, m_starts[size_t(next)]);
            painter.setPen(toQColor(shadow ? ChatLook::shadowOf(color) : color));
            for (const QGlyphRun &run : line.glyphRuns(runFrom, runTo - runFrom)) {
                drawGlyphsAndLines(
                    painter,
                    drawn & Decoration::Obfuscated ? shuffled(run, m_shuffleRound, runFrom) : run,
                    offset, drawn);
            }
            k = next;
        }
    }
}

void ChatPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_backdrop);
    if (!m_layout || m_layout->lineCount() == 0)
        return;
    const int scroll = verticalScrollBar()->value();
    const int pitch = linePitch();
    const int contentHeight = 2 * topMargin + m_layout->lineCount() * pitch;
    painter.fillRect(QRect(0, -scroll * m_scale, viewport()->width(), contentHeight * m_scale),
                     ChatLook::background());

    // Drawn a unit a pixel, then each unit made a square of whole pixels.
    const QSize units(viewport()->width() / m_scale + 2, viewport()->height() / m_scale + 2);
    QImage image(units, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter unitPainter(&image);
        unitPainter.setRenderHint(QPainter::TextAntialiasing, false);
        unitPainter.translate(0, -scroll);
        const int first = std::clamp((scroll - topMargin) / pitch - 1, 0, lineCount() - 1);
        const int last = std::clamp((scroll + units.height()) / pitch + 1, 0, lineCount() - 1);
        // Every shadow first: a shadow never lies over a character.
        drawUnits(unitPainter, first, last, true);
        drawUnits(unitPainter, first, last, false);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), units * m_scale), image);
}

void ChatPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void ChatPreview::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(tr("Game chat preview"));
}
