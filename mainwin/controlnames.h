#pragma once

#include <QString>

class QWidget;

/// What screen readers and tool tips learn of a window's controls.
namespace ControlNames {

/// Gives every control that a label names (its buddy) the label's text as accessible name,
/// without the accelerator's ampersand or any markup, unless it already has a name. A list
/// is then announced by what it chooses rather than by its current entry.
void nameByLabels(QWidget *window);

/// Sets a control's hint: the status bar's text, its tool tip and its accessible description.
void setHint(QWidget *control, const QString &hint);

/// Gives every widget of window with a status tip that text as tool tip and accessible
/// description too (setHint()).
void showHintsAsTips(QWidget *window);

} // namespace ControlNames
