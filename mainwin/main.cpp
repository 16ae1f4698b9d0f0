#include "about/handpointcursor.h"
#include "mainwin/application.h"
#include "mainwin/mainwindow.h"
#include "mainwin/programtranslations.h"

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
