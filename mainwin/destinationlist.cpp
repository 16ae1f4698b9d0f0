#include "mainwin/destinationlist.h"

#include <QCoreApplication>
#include <QLatin1StringView>

DestinationList::DestinationList(QWidget *parent)
    : ChoiceComboBox(parent)
{
    setObjectName(QStringLiteral("cbxFor"));
    addChoice(tr("Any place"), QString());
    for (const DestinationDescriptor &destination : destinationDescriptors()) {
        addChoice(QCoreApplication::translate("MainWindow", destination.displayName),
                  QString::fromLatin1(destination.name));
    }
    setStatusTip(tr("Where the code goes: sets the format, the colors the place shows and its "
                    "length limit, counted the place's way."));
    connect(this, &QComboBox::activated, this, [this] { emit destinationChosen(destination()); });
}

const DestinationDescriptor *DestinationList::destination() const
{
    return destinationByName(choice());
}

const DestinationDescriptor *DestinationList::destinationFor(const FadeOptions &options) const
{
    const DestinationDescriptor *place = destination();
    return place && place->format == options.format ? place : nullptr;
}

void DestinationList::applyTo(FadeOptions &options) const
{
    if (const DestinationDescriptor *place = destinationFor(options)) {
        options.linePrefix = QString::fromUtf8(place->linePrefix);
        options.lineSuffix = QString::fromUtf8(place->lineSuffix);
    }
}

LengthUnit DestinationList::unitFor(const FadeOptions &options) const
{
    const DestinationDescriptor *place = destinationFor(options);
    return place ? place->unit : LengthUnit::CodePoints;
}

qsizetype DestinationList::fittingLimitFor(const FadeOptions &options, qsizetype limit) const
{
    const DestinationDescriptor *place = destinationFor(options);
    return place ? fittingLimit(*place, limit) : limit;
}
