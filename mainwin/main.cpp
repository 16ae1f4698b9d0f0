#include "application.h"
#include "handpointcursor.h"
#include "mainwindow.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    installHandPointCursor();
    MainWindow MainWindow;
    MainWindow.show();
    return app.exec();
}
