#include "application.h"
#include "handpointcursor.h"
#include "mainwindow.h"
#include "programtranslations.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    installTranslations(QLocale::system(), programTranslationFolders());
    installHandPointCursor();
    MainWindow MainWindow;
    MainWindow.show();
    return app.exec();
}
