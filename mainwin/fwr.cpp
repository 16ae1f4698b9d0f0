#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fadewright"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fadewright"));
    window.resize(610, 424);
    window.show();
    return app.exec();
}
