#pragma once

/// Hands Qt's accessibility the main window's own interfaces: the window as a window, and its
/// drop-down lists named by what they choose (AccessibleList).
namespace MainWinAccessibility {

/// Installs the factory once; later calls do nothing.
void install();

} // namespace MainWinAccessibility
