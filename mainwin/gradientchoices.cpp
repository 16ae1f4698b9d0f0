#include "mainwin/gradientchoices.h"

#include "fade/presets.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/windowmodel.h"
#include "widgets/gradientsample.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Where an entry keeps its sample: shown in the open list only, so that the closed one, narrow
// beside its button, keeps its room for the name.
constexpr int sampleRole = Qt::UserRole + 1;

class SampleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant sample = index.data(sampleRole);
        if (!sample.isValid())
            return;
        option->icon = sample.value<QIcon>();
        option->decorationSize = option->icon.availableSizes().value(0);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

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

// The open list is as wide as its widest entry with its sample, not only as the closed one,
// whose names would be cut.
void showWholeEntries(ChoiceComboBox *list)
{
    QAbstractItemView *view = list->view();
    int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
    if (list->count() > list->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(width);
}

} // namespace

void GradientChoices::show(ChoiceComboBox *list, std::span<const SavedGradient> saved)
{
    const QSignalBlocker quiet(list);
    const QString choice = list->choice();
    // A sample as high as a capital letter and three times as wide.
    const int height = std::max(8, list->fontMetrics().capHeight() + 2);
    const QSize sample(3 * height, height);
    if (!dynamic_cast<SampleDelegate *>(list->view()->itemDelegate()))
        list->view()->setItemDelegate(new SampleDelegate(list));
    list->clear();
    list->addChoice(QCoreApplication::translate("MainWindow", "Custom"),
                    QString::fromLatin1(WindowModel::customGradient));
    for (const Preset &preset : presets()) {
        QString caption = QString::fromLatin1(preset.name);
        caption[0] = caption[0].toUpper();
        list->addChoice(caption, QString::fromLatin1(preset.name));
        list->setItemData(
            list->count() - 1,
            gradientSample(SavedGradients::fadeOptions(presetGradient(preset)), sample),
            sampleRole);
    }
    for (const SavedGradient &gradient : saved) {
        list->addChoice(gradient.name, gradient.name);
        list->setItemData(list->count() - 1,
                          gradientSample(SavedGradients::fadeOptions(gradient), sample),
                          sampleRole);
    }
    list->setChoice(choice);
    showWholeEntries(list);
}

QIcon GradientChoices::sampleOf(const ChoiceComboBox *list, int row)
{
    return list->itemData(row, sampleRole).value<QIcon>();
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
