// Renders the main window after colorizing a sample text and saves it as a PNG.
// Usage: fadewright-screenshot <output.png>
#include "application.h"
#include "colorbutton.h"
#include "fontcombobox.h"
#include "mainwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    MainWindow window;
    window.show();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    // A face and an end colour that show the fade well, where the machine has them.
    auto *fonts = window.findChild<FontComboBox *>(QStringLiteral("fcbFonts"));
    const int face = fonts->findText(QStringLiteral("DejaVu Serif"));
    if (face >= 0)
        fonts->setCurrentIndex(face);
    window.findChild<ColorButton *>(QStringLiteral("btnEnd"))->setColor(clBlue);
    input->setText(QStringLiteral("Colour-faded text"));
    generate->click();
    int status = 0;
    QTimer::singleShot(300, &window, [&] {
        if (!window.grab().save(output)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            status = 1;
        }
        app.quit();
    });
    app.exec();
    return status;
}
