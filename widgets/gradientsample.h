#pragma once

#include <QIcon>
#include <QSize>

struct FadeOptions;

/// A sample of a fade for a list entry: its colours from start to end across size, through its
/// stops and in its blend, as the fade's own ramp gives them, in a thin frame.
QIcon gradientSample(const FadeOptions &fade, QSize size);
