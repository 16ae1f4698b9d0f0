#include "application.h"
#include "handpointcursor.h"
#include "mainwindow.h"
#include "programtranslations.h"

#include <QLocale>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    installTranslations(QLocale::system().uiLanguages(), programTranslationFolders());
    installHandPointCursor();
    MainWindow MainWindow;
    MainWindow.show();
    return app.exec();
}
