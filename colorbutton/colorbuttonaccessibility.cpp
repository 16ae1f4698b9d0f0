/*
 * Registers, once per process, a factory that gives Qt's accessibility an AccessibleColorButton
 * for a ColorButton and an AccessiblePalette for a ColorPopup. For any other class it returns
 * nullptr, which leaves that object to the other factories and to Qt's own interfaces.
 */
#include "colorbutton/colorbuttonaccessibility.h"

#include "colorbutton/accessiblecolorbutton.h"
#include "colorbutton/accessiblepalette.h"
#include "colorbutton/colorbutton.h"
#include "colorbutton/colorpopup.h"

#include <QAccessible>

namespace {

// Qt asks with each class name of an object, the most derived first.
QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColorButton"))
        return new AccessibleColorButton(static_cast<ColorButton *>(object));
    if (className == QLatin1String("ColorPopup"))
        return new AccessiblePalette(static_cast<ColorPopup *>(object));
    return nullptr;
}

} // namespace

void ColorButtonAccessibility::install()
{
    // A function-local static is initialised once, even when the first calls come at the same
    // time, so the factory is never installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
