#pragma once

/// Hands Qt's accessibility the interfaces of the colour button and its palette window.
/// Internal to colorbutton/.
namespace ColorButtonAccessibility {

/// Installs the factory once; later calls do nothing.
void install();

} // namespace ColorButtonAccessibility
