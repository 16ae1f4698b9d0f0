// Renders the main window after colorizing a sample text and saves it as a PNG.
// Usage: fadewright-screenshot <output.png>
#include "fmmain.h"
#include "fwrapplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    TFwrApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    TfmMain window;
    window.show();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    input->setText(QStringLiteral("Colour-faded text for your web pages"));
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
