#pragma once

#include "fade/seam.h"

#include <QString>

/// Codes shellOpen returns. As with the Windows shell, anything above 32 means the desktop
/// accepted the target; 32 or below is an error code.
inline constexpr int shellOpenAccepted = 42;
inline constexpr int shellErrorFileNotFound = 2;   ///< the target is not a usable address
inline constexpr int shellErrorNoAssociation = 31; ///< no program took the target

/// Hands target to the desktop's "open" action (browser, mail program, file manager) and
/// returns shellOpenAccepted or an error code.
int shellOpen(const QString &target);

/// What shellOpen does; tests replace it, so that no browser or mail program ever opens.
Seam<int(const QString &target)> &shellOpener();
