#pragma once

#include "fade/destinations.h"
#include "fade/fadeoptions.h"
#include "fade/lengthunit.h"
#include "mainwin/choicecombobox.h"

/// The "For" list: the places the code can be written for (see destinations), after "Any
/// place". Choosing one sets the format and the length limit; what goes around each line and
/// how Fit to counts follow the place while the format is still its own.
class DestinationList : public ChoiceComboBox
{
    Q_OBJECT

public:
    explicit DestinationList(QWidget *parent = nullptr);

    /// The chosen place, or none.
    const DestinationDescriptor *destination() const;
    /// The chosen place if options still have its format, or none.
    const DestinationDescriptor *destinationFor(const FadeOptions &options) const;
    /// Puts what goes around each line of the chosen place into options.
    void applyTo(FadeOptions &options) const;
    /// How Fit to counts for options.
    LengthUnit unitFor(const FadeOptions &options) const;
    /// The limit that Fit to's value stands for, for options: the place's own way of counting
    /// leaves out what goes around the line.
    qsizetype fittingLimitFor(const FadeOptions &options, qsizetype limit) const;

signals:
    /// The user chose a place (none for "Any place").
    void destinationChosen(const DestinationDescriptor *destination);
};
