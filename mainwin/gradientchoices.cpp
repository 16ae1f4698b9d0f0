#include "mainwin/gradientchoices.h"

#include "fade/presets.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/windowmodel.h"
#include "widgets/gradientsample.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <algorithm>

namespace {

SavedGradient presetGradient(const Preset &preset)
{
    SavedGradient gradient;
    gradient.name = QString::fromLatin1(preset.name);
    gradient.startColor = preset.colors.front();
    gradient.endColor = preset.colors.back();
    for (size_t k = 1; k + 1 < preset.colors.size(); ++k)
        gradient.stops.emplace_back(preset.colors[k]);
    // As the window first shows it: its stops turn the default Steps linear.
    gradient.blend = gradient.stops.empty() ? Blend::Steps : Blend::Linear;
    return gradient;
}

} // namespace

void GradientChoices::show(ChoiceComboBox *list, std::span<const SavedGradient> saved)
{
    const QSignalBlocker quiet(list);
    const QString choice = list->choice();
    // A sample as high as a capital letter and three times as wide.
    const int height = std::max(8, list->fontMetrics().capHeight() + 2);
    const QSize sample(3 * height, height);
    list->setIconSize(sample);
    list->clear();
    list->addChoice(QCoreApplication::translate("MainWindow", "Custom"),
                    QString::fromLatin1(WindowModel::customGradient));
    for (const Preset &preset : presets()) {
        QString caption = QString::fromLatin1(preset.name);
        caption[0] = caption[0].toUpper();
        list->addChoice(caption, QString::fromLatin1(preset.name));
        list->setItemIcon(
            list->count() - 1,
            gradientSample(SavedGradients::fadeOptions(presetGradient(preset)), sample));
    }
    for (const SavedGradient &gradient : saved) {
        list->addChoice(gradient.name, gradient.name);
        list->setItemIcon(list->count() - 1,
                          gradientSample(SavedGradients::fadeOptions(gradient), sample));
    }
    list->setChoice(choice);
}

std::optional<GradientChoices::Chosen> GradientChoices::chosen(const QString &choice,
                                                               std::span<const SavedGradient> saved)
{
    if (const Preset *preset = WindowModel::presetToApply(choice))
        return Chosen{presetGradient(*preset), false};
    for (const SavedGradient &gradient : saved) {
        if (gradient.name.compare(choice, Qt::CaseInsensitive) == 0)
            return Chosen{gradient, true};
    }
    return std::nullopt;
}
