#include "widgets/gradientstrip.h"

#include "fade/fadewriter.h"
#include "fade/hexdigit.h"
#include "widgets/colorconvert.h"
#include "widgets/colordescription.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int barHeight = 14;
constexpr int handleWidth = 9;
constexpr int handleHeight = 9;
constexpr int margin = handleWidth / 2 + 1;
// A handle dragged this far above or below the strip is taken off it.
constexpr int dropDistance = 24;
// Neighbouring handles stay this far apart when one is moved, so each keeps a part of its own
// to grab.
constexpr int leastHandleGap = handleWidth / 2 + 1;
constexpr double smallStep = 0.01;
constexpr double largeStep = 0.1;

constexpr QChar stopSeparator = u';';
constexpr QChar positionMark = u'@';

// "#RRGGBB@0.25": a stop as the settings keep it, or none.
std::optional<ColorStop> storedStop(QStringView text)
{
    const qsizetype mark = text.indexOf(positionMark);
    if (mark != 7 || text[0] != u'#')
        return std::nullopt;
    const std::optional<RgbColor> color = rgbFromHex(text.sliced(1, 6));
    bool ok = false;
    const double position = text.sliced(mark + 1).trimmed().toDouble(&ok);
    if (!color || !ok || !std::isfinite(position) || position < 0 || position > 1)
        return std::nullopt;
    return ColorStop(*color, position);
}

} // namespace

GradientStrip::GradientStrip(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    describeSelection();
}

void GradientStrip::setEnds(RgbColor start, RgbColor end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    update();
}

void GradientStrip::setBlend(Blend blend, HueWay hue)
{
    if (blend == m_blend && hue == m_hue)
        return;
    m_blend = blend;
    m_hue = hue;
    update();
}

void GradientStrip::setEvenlySpaced(bool evenly)
{
    if (evenly == m_evenlySpaced)
        return;
    m_evenlySpaced = evenly;
    describeSelection();
    update();
}

void GradientStrip::setStops(const std::vector<ColorStop> &stops)
{
    std::vector<std::optional<double>> positions{std::nullopt};
    for (const ColorStop &stop : stops)
        positions.push_back(stop.position);
    positions.push_back(std::nullopt);
    std::optional<std::vector<double>> resolved = resolveStopPositions(positions);
    if (!resolved) {
        // Positions out of order or range: the colours stay, spaced evenly.
        positions.assign(positions.size(), std::nullopt);
        resolved = resolveStopPositions(positions);
    }
    m_stops.clear();
    for (size_t k = 0; k < stops.size(); ++k)
        m_stops.emplace_back(stops[k].color, (*resolved)[k + 1]);
    m_selected = -1;
    m_dragged = -1;
    describeSelection();
    update();
}

QString GradientStrip::stopsText() const
{
    QStringList texts;
    for (const ColorStop &stop : m_stops) {
        texts << QStringLiteral("#%1").arg(stop.color.rgb(), 6, 16, QLatin1Char('0')).toUpper() +
                     positionMark +
                     QString::number(stop.position.value_or(0), 'g',
                                     QLocale::FloatingPointShortest);
    }
    return texts.join(stopSeparator);
}

void GradientStrip::setStopsText(const QString &text)
{
    // A list that is broken anywhere is no list: stops half read would make another fade.
    std::vector<ColorStop> stops;
    double last = 0;
    for (QStringView entry : QStringView(text).split(stopSeparator, Qt::SkipEmptyParts)) {
        const std::optional<ColorStop> stop = storedStop(entry.trimmed());
        if (!stop || *stop->position < last) {
            stops.clear();
            break;
        }
        last = *stop->position;
        stops.push_back(*stop);
    }
    setStops(stops);
}

void GradientStrip::setStopColor(int index, RgbColor color)
{
    if (index < 0 || index >= int(m_stops.size()) || m_stops[size_t(index)].color == color)
        return;
    m_stops[size_t(index)].color = color;
    describeSelection();
    update();
}

void GradientStrip::setSelectedStop(int index)
{
    if (index < -1 || index >= int(m_stops.size()) || index == m_selected)
        return;
    m_selected = index;
    describeSelection();
    update();
}

void GradientStrip::setCharacterCount(qsizetype count)
{
    if (count == m_characterCount)
        return;
    m_characterCount = count;
    update();
}

RgbColor GradientStrip::colorAt(double position) const
{
    // Found as the strip paints it, a column at a time, so the colour under the pointer is the
    // colour drawn there.
    const int width = std::max(2, barRect().width());
    const auto column = int(std::lround(std::clamp(position, 0.0, 1.0) * double(width - 1)));
    return shownRamp().colorAt(shownCount(), positionOfColumn(column));
}

qsizetype GradientStrip::shownCount() const
{
    return m_characterCount >= 2 ? m_characterCount : std::max(2, barRect().width());
}

qsizetype GradientStrip::positionOfColumn(int column) const
{
    const qsizetype width = std::max(2, barRect().width());
    return std::min(shownCount() - 1, qsizetype(column) * shownCount() / width);
}

ColorRamp GradientStrip::shownRamp() const
{
    // The code's own ramp, through the stops where the strip shows them.
    FadeOptions options;
    options.startColor = m_start;
    options.endColor = m_end;
    for (int k = 0; k < int(m_stops.size()); ++k)
        options.via.emplace_back(m_stops[size_t(k)].color, shownPosition(k));
    options.blend = m_blend;
    options.hue = m_hue;
    return fadeRamp(options);
}

QRect GradientStrip::barRect() const
{
    return QRect(margin, 1, std::max(1, width() - 2 * margin), barHeight);
}

QRect GradientStrip::handleRect(int index) const
{
    if (index < 0 || index >= int(m_stops.size()))
        return {};
    const int x = xAt(shownPosition(index));
    return QRect(x - handleWidth / 2, barRect().bottom() + 1, handleWidth, handleHeight);
}

int GradientStrip::stopAt(QPoint point) const
{
    // The handle drawn on top wins: the selected one, then the last one.
    if (handleRect(m_selected).contains(point))
        return m_selected;
    for (int k = int(m_stops.size()) - 1; k >= 0; --k) {
        if (handleRect(k).contains(point))
            return k;
    }
    return -1;
}

double GradientStrip::positionAt(int x) const
{
    const QRect bar = barRect();
    if (bar.width() <= 1)
        return 0.0;
    return std::clamp(double(x - bar.left()) / double(bar.width() - 1), 0.0, 1.0);
}

int GradientStrip::xAt(double position) const
{
    const QRect bar = barRect();
    return bar.left() + int(std::lround(position * double(bar.width() - 1)));
}

double GradientStrip::shownPosition(int index) const
{
    if (m_evenlySpaced)
        return double(index + 1) / double(m_stops.size() + 1);
    return m_stops[size_t(index)].position.value_or(0.0);
}

QSize GradientStrip::sizeHint() const
{
    return QSize(120, barHeight + handleHeight + 3);
}

QSize GradientStrip::minimumSizeHint() const
{
    return QSize(4 * handleWidth, barHeight + handleHeight + 3);
}

void GradientStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect bar = barRect();
    // A ramp needs two positions at least: a narrower strip shows only its frame.
    if (bar.width() >= 2) {
        const ColorRamp ramp = shownRamp();
        const qsizetype count = shownCount();
        for (int x = 0; x < bar.width(); ++x) {
            painter.setPen(toQColor(ramp.colorAt(count, positionOfColumn(x))));
            painter.drawLine(bar.left() + x, bar.top(), bar.left() + x, bar.bottom());
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));

    // The selected handle is drawn last, on top of any neighbour it touches.
    std::vector<int> order;
    for (int k = 0; k < int(m_stops.size()); ++k) {
        if (k != m_selected)
            order.push_back(k);
    }
    if (m_selected >= 0)
        order.push_back(m_selected);
    for (const int k : order) {
        if (k == m_dragged && m_draggedOff)
            continue;
        const QRect handle = handleRect(k);
        const QPolygon arrow({QPoint(handle.center().x(), handle.top()),
                              QPoint(handle.right(), handle.top() + 3), handle.bottomRight(),
                              handle.bottomLeft(), QPoint(handle.left(), handle.top() + 3)});
        const bool selected = k == m_selected;
        painter.setPen(QPen(palette().color(selected ? QPalette::Highlight : QPalette::WindowText),
                            selected ? 2 : 1));
        painter.setBrush(toQColor(m_stops[size_t(k)].color));
        painter.drawPolygon(arrow);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

int GradientStrip::addStop(double position)
{
    const RgbColor color = colorAt(position);
    const int count = int(m_stops.size());
    int index = 0;
    while (index < count && shownPosition(index) <= position)
        ++index;
    // Shown evenly, the new stop still needs a place of its own that keeps the stops in order
    // for when the user's placement comes back.
    if (m_evenlySpaced) {
        const double low = index > 0 ? m_stops[size_t(index - 1)].position.value_or(0.0) : 0.0;
        const double high = index < count ? m_stops[size_t(index)].position.value_or(1.0) : 1.0;
        position = (low + high) / 2;
    }
    m_stops.insert(m_stops.begin() + index, ColorStop(color, position));
    m_selected = index;
    describeSelection();
    update();
    emit stopsEdited();
    return index;
}

void GradientStrip::removeStop(int index)
{
    m_stops.erase(m_stops.begin() + index);
    m_selected = m_stops.empty() ? -1 : std::min(index, int(m_stops.size()) - 1);
    describeSelection();
    update();
    emit stopsEdited();
}

void GradientStrip::moveStop(int index, double position)
{
    // Even places are not the user's to change; the stop keeps the one it had for later.
    if (m_evenlySpaced)
        return;
    // A stop stays between its neighbours, so the stops keep their order, and a handle's width
    // from them, so neither hides the other. Stops already closer move only away.
    const double current = m_stops[size_t(index)].position.value_or(0.0);
    const double gap = double(leastHandleGap) / double(std::max(1, barRect().width() - 1));
    const double low =
        index > 0 ? std::min(current, m_stops[size_t(index - 1)].position.value_or(0.0) + gap)
                  : 0.0;
    const double high =
        index + 1 < int(m_stops.size())
            ? std::max(current, m_stops[size_t(index + 1)].position.value_or(1.0) - gap)
            : 1.0;
    position = std::clamp(position, low, high);
    if (m_stops[size_t(index)].position == position)
        return;
    m_stops[size_t(index)].position = position;
    describeSelection();
    update();
    emit stopsEdited();
}

void GradientStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (const int hit = stopAt(point); hit >= 0) {
        setSelectedStop(hit);
        m_dragged = hit;
        m_draggedOff = false;
    } else if (barRect().contains(point)) {
        addStop(positionAt(point.x()));
    }
}

void GradientStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged < 0)
        return QWidget::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    const bool off = point.y() < -dropDistance || point.y() > height() + dropDistance;
    if (off != m_draggedOff) {
        m_draggedOff = off;
        update();
    }
    if (!off)
        moveStop(m_dragged, positionAt(point.x()));
}

void GradientStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int dragged = std::exchange(m_dragged, -1);
    if (std::exchange(m_draggedOff, false))
        removeStop(dragged);
}

void GradientStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int hit = stopAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || hit < 0)
        return QWidget::mouseDoubleClickEvent(event);
    setSelectedStop(hit);
    emit stopActivated(hit);
}

void GradientStrip::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_stops.size());
    const double step = event->modifiers() & Qt::ShiftModifier ? largeStep : smallStep;
    switch (event->key()) {
    case Qt::Key_Up:
        if (count > 0)
            setSelectedStop(m_selected <= 0 ? count - 1 : m_selected - 1);
        break;
    case Qt::Key_Down:
        if (count > 0)
            setSelectedStop(m_selected + 1 >= count ? 0 : m_selected + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (m_selected < 0)
            return QWidget::keyPressEvent(event);
        const double from = m_stops[size_t(m_selected)].position.value_or(0.0);
        const double to = from + (event->key() == Qt::Key_Left ? -step : step);
        // Whole hundredths, so the stored place reads as the user counted it.
        moveStop(m_selected, std::round(to * 100) / 100);
        break;
    }
    case Qt::Key_Insert: {
        // The middle of the widest gap between neighbouring colours.
        double from = 0.0;
        double widest = -1.0;
        double middle = 0.5;
        for (int k = 0; k <= count; ++k) {
            const double to = k < count ? shownPosition(k) : 1.0;
            if (to - from > widest) {
                widest = to - from;
                middle = (from + to) / 2;
            }
            from = to;
        }
        addStop(middle);
        break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (m_selected < 0)
            return QWidget::keyPressEvent(event);
        removeStop(m_selected);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_selected < 0)
            return QWidget::keyPressEvent(event);
        emit stopActivated(m_selected);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void GradientStrip::focusInEvent(QFocusEvent *event)
{
    // The keyboard starts on the first stop, so the arrows move something at once.
    if (m_selected < 0 && !m_stops.empty())
        setSelectedStop(0);
    update();
    QWidget::focusInEvent(event);
}

void GradientStrip::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

// A screen reader hears the selected stop: which one, its colour and where it stands.
int GradientStrip::selectedStopPercent() const
{
    return m_selected < 0 ? 0 : int(std::lround(shownPosition(m_selected) * 100));
}

void GradientStrip::describeSelection()
{
    if (m_selected < 0) {
        setAccessibleDescription(m_stops.empty() ? tr("No color stops; Insert adds one.")
                                                 : tr("Color stops: %1.").arg(m_stops.size()));
    } else {
        const ColorStop &stop = m_stops[size_t(m_selected)];
        setAccessibleDescription(tr("Stop %1 of %2: %3, at %4%")
                                     .arg(m_selected + 1)
                                     .arg(m_stops.size())
                                     .arg(ColorDescription::describe(toQColor(stop.color)))
                                     .arg(selectedStopPercent()));
    }
    // A screen reader reads the strip as a slider: a stop selected or moved is a new value.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent moved(this, selectedStopPercent());
        QAccessible::updateAccessibility(&moved);
    }
}
