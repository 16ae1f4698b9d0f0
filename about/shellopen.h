#pragma once

#include "fade/seam.h"

#include <QString>

/// Hands target to the desktop's "open" action (browser, mail program, file manager); false
/// when the target is no usable address or no program took it.
bool shellOpen(const QString &target);

/// What shellOpen does; tests replace it, so that no browser or mail program ever opens.
Seam<bool(const QString &target)> &shellOpener();
