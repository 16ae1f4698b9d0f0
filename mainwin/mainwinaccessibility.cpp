#include "mainwin/mainwinaccessibility.h"

#include "mainwin/accessiblelist.h"
#include "widgets/accessiblegradientstrip.h"
#include "widgets/accessiblemarkupview.h"
#include "widgets/gradientstrip.h"
#include "widgets/markupview.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// Qt asks with each class name of an object, the most derived first.
QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ChoiceComboBox") || className == QLatin1String("FontComboBox"))
        return new AccessibleList(static_cast<QComboBox *>(object));
    if (className == QLatin1String("GradientStrip"))
        return new AccessibleGradientStrip(static_cast<GradientStrip *>(object));
    if (className == QLatin1String("MarkupView"))
        return new AccessibleMarkupView(static_cast<MarkupView *>(object));
    // A plain top-level widget would be a "filler" to a screen reader, not the program's window.
    if (className == QLatin1String("MainWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void MainWinAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
