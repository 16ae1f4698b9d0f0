#include "fade/savedgradient.h"

#include "fade/hexdigit.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr QChar entrySeparator = u';';
constexpr QChar partSeparator = u':';
constexpr QChar escapeMark = u'\\';
constexpr QChar positionMark = u'@';

QString escapedName(const QString &name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        if (c == escapeMark || c == partSeparator || c == entrySeparator)
            escaped += escapeMark;
        escaped += c;
    }
    return escaped;
}

QString hexText(RgbColor color)
{
    return QStringLiteral("#%1").arg(color.rgb(), 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<RgbColor> colorOf(QStringView text)
{
    if (text.size() != 7 || text.front() != u'#')
        return std::nullopt;
    return rgbFromHex(text.sliced(1));
}

std::optional<ColorStop> stopOf(QStringView text)
{
    const qsizetype mark = text.indexOf(positionMark);
    const std::optional<RgbColor> color = colorOf(mark < 0 ? text : text.first(mark));
    if (!color)
        return std::nullopt;
    if (mark < 0)
        return ColorStop(*color);
    bool ok = false;
    const double position = text.sliced(mark + 1).toDouble(&ok);
    if (!ok || !std::isfinite(position) || position < 0 || position > 1)
        return std::nullopt;
    return ColorStop(*color, position);
}

// The entries of text, split at separators that no escape mark stands before; each entry's
// name already unescaped, its other parts as written.
struct RawEntry
{
    QString name;
    QString rest;
    bool named = false; // a part separator ended the name
};

std::vector<RawEntry> rawEntries(QStringView text)
{
    std::vector<RawEntry> entries(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        RawEntry &entry = entries.back();
        if (c == entrySeparator) {
            entries.emplace_back();
        } else if (entry.named) {
            entry.rest += c;
        } else if (c == escapeMark && i + 1 < text.size()) {
            entry.name += text[++i];
        } else if (c == partSeparator) {
            entry.named = true;
        } else {
            entry.name += c;
        }
    }
    return entries;
}

std::optional<SavedGradient> gradientOf(const RawEntry &entry)
{
    const QString name = entry.name.trimmed();
    if (!entry.named || !SavedGradients::isValidName(name))
        return std::nullopt;
    const QStringList parts = entry.rest.split(partSeparator);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<Blend> blend = blendFromName(parts[1].trimmed());
    const QStringList colors = parts[0].split(u' ', Qt::SkipEmptyParts);
    if (!blend || colors.size() < 2)
        return std::nullopt;
    SavedGradient gradient;
    gradient.name = name;
    gradient.blend = *blend;
    const std::optional<RgbColor> start = colorOf(colors.front());
    const std::optional<RgbColor> end = colorOf(colors.back());
    if (!start || !end)
        return std::nullopt;
    gradient.startColor = *start;
    gradient.endColor = *end;
    std::vector<std::optional<double>> positions{std::nullopt};
    for (qsizetype k = 1; k + 1 < colors.size(); ++k) {
        const std::optional<ColorStop> stop = stopOf(colors[k]);
        if (!stop)
            return std::nullopt;
        gradient.stops.push_back(*stop);
        positions.push_back(stop->position);
    }
    positions.push_back(std::nullopt);
    // Stops out of order would make another fade than the one saved.
    if (!resolveStopPositions(positions))
        return std::nullopt;
    return gradient;
}

} // namespace

QString SavedGradients::text(std::span<const SavedGradient> gradients)
{
    QStringList entries;
    for (const SavedGradient &gradient : gradients) {
        QStringList colors{hexText(gradient.startColor)};
        for (const ColorStop &stop : gradient.stops) {
            QString color = hexText(stop.color);
            if (stop.position)
                color += positionMark +
                         QString::number(*stop.position, 'g', QLocale::FloatingPointShortest);
            colors << color;
        }
        colors << hexText(gradient.endColor);
        entries << escapedName(gradient.name) + partSeparator + colors.join(u' ') + partSeparator +
                       QLatin1StringView(blendName(gradient.blend));
    }
    return entries.join(entrySeparator);
}

std::vector<SavedGradient> SavedGradients::read(QStringView text)
{
    std::vector<SavedGradient> gradients;
    for (const RawEntry &entry : rawEntries(text)) {
        std::optional<SavedGradient> gradient = gradientOf(entry);
        if (gradient && !byName(gradients, gradient->name))
            gradients.push_back(std::move(*gradient));
    }
    return gradients;
}

const SavedGradient *SavedGradients::byName(std::span<const SavedGradient> gradients,
                                            QStringView name)
{
    for (const SavedGradient &gradient : gradients) {
        if (gradient.name.compare(name, Qt::CaseInsensitive) == 0)
            return &gradient;
    }
    return nullptr;
}

FadeOptions SavedGradients::fadeOptions(const SavedGradient &gradient)
{
    FadeOptions fade;
    fade.startColor = gradient.startColor;
    fade.endColor = gradient.endColor;
    fade.via = gradient.stops;
    fade.blend = gradient.blend;
    return fade;
}

bool SavedGradients::isValidName(QStringView name)
{
    if (name.isEmpty() || name.trimmed().size() != name.size())
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}
