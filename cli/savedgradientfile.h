#pragma once

#include "fade/savedgradient.h"

#include <QString>
#include <vector>

/// The gradients the window saved in its settings file, for --preset and --list-presets. The
/// file is only read, never written; a missing, unreadable or damaged file, or one that is no
/// regular file or larger than any the window writes, holds none, and an entry that cannot be
/// read is skipped.
std::vector<SavedGradient> readSavedGradients(const QString &file);

/// The gradients saved in the window's own settings file (fade/userconfigfolder.h).
std::vector<SavedGradient> savedGradientsOfWindow();
