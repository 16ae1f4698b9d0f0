#include "widgets/colordescription.h"

#include "fade/oklab.h"
#include "widgets/colorconvert.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <limits>
#include <vector>

namespace {

struct NamedColor
{
    QString name;
    std::array<double, 3> lab;
};

// Synonyms would make the name of one colour depend on the table's order.
bool isSynonym(const QString &name)
{
    return name == QLatin1String("aqua") || name == QLatin1String("fuchsia") ||
           name.contains(QLatin1String("grey"));
}

const std::vector<NamedColor> &namedColors()
{
    static const std::vector<NamedColor> table = [] {
        std::vector<NamedColor> colors;
        for (const QString &name : QColor::colorNames()) {
            const QColor color = QColor::fromString(name);
            // "transparent" names no colour anyone sees.
            if (!color.isValid() || color.alpha() != 255 || isSynonym(name))
                continue;
            colors.push_back({name, oklab::fromSrgb(toRgbColor(color))});
        }
        return colors;
    }();
    return table;
}

} // namespace

QString ColorDescription::nearestName(const QColor &color)
{
    const std::array<double, 3> lab = oklab::fromSrgb(toRgbColor(color));
    const NamedColor *nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const NamedColor &named : namedColors()) {
        const double distance = oklab::difference(lab, named.lab);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &named;
        }
    }
    return nearest ? nearest->name : QString();
}

QString ColorDescription::describe(const QColor &color)
{
    //: A colour told to a screen reader: its hex code, then the nearest colour name.
    return QCoreApplication::translate("ColorDescription", "%1, %2")
        .arg(color.toRgb().name(QColor::HexRgb).toUpper(), nearestName(color));
}
