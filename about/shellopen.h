#pragma once

#include <QString>
#include <functional>

/// Codes shellOpen returns. As with the Windows shell, anything above 32 means the desktop
/// accepted the target; 32 or below is an error code.
inline constexpr int shellOpenAccepted = 42;
inline constexpr int shellErrorFileNotFound = 2;   ///< the target is not a usable address
inline constexpr int shellErrorNoAssociation = 31; ///< no program took the target

/// Hands target to the desktop's "open" action (browser, mail program, file manager) and
/// returns shellOpenAccepted or an error code.
int shellOpen(const QString &target);

/// Replaces what shellOpen does, for tests: the opener gets the target and returns the code.
/// Returns the previous opener; an empty one restores the desktop.
using ShellOpener = std::function<int(const QString &target)>;
ShellOpener setShellOpener(ShellOpener opener);
