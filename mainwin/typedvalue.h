#pragma once

class QSpinBox;

/// The value box shows, also while it is still being typed: a box without keyboard tracking
/// takes a typed value only once the typing ends (Enter, or the focus leaves), and a window
/// that ends before that would lose it. Text the box would not take gives its value as it is.
int typedValue(const QSpinBox *box);
