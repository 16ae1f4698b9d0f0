#pragma once

#include "fade/savedgradient.h"

#include <QIcon>
#include <QString>
#include <optional>
#include <span>

class ChoiceComboBox;

/// The Gradient list's entries: "Custom", the named gradients, then the user's saved ones, each
/// gradient with a sample of its fade.
namespace GradientChoices {

/// The sample of the entry at row, shown in the open list; a null icon for "Custom".
QIcon sampleOf(const ChoiceComboBox *list, int row);

/// Fills list anew, keeping its choice where the entry is still there (else "Custom"); raises
/// no signal of the list.
void show(ChoiceComboBox *list, std::span<const SavedGradient> saved);

/// What choosing an entry sets: its colours and stops, and for a saved gradient its blend
/// (ownBlend); none for "Custom" or a name of neither.
struct Chosen
{
    SavedGradient gradient;
    bool ownBlend = false;
};
std::optional<Chosen> chosen(const QString &choice, std::span<const SavedGradient> saved);

} // namespace GradientChoices
