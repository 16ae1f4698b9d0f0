// Renders the main window after colorizing a sample text and saves it as a PNG.
// Usage: fadewright-screenshot <output.png>. To look at the layout and the look elsewhere:
// FADEWRIGHT_SCREENSHOT_SIZE=WxH (or "minimum") renders the window at another client size,
// FADEWRIGHT_SCREENSHOT_DARK=1 on a dark palette; the window speaks the user's language, as the
// program does (LANGUAGE=de).
#include "mainwin/application.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/fontcombobox.h"
#include "mainwin/mainwindow.h"
#include "mainwin/programtranslations.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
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
    installTranslations(QLocale::system().uiLanguages(), programTranslationFolders());
    if (qEnvironmentVariableIntValue("FADEWRIGHT_SCREENSHOT_DARK") == 1)
        QApplication::setPalette(QPalette(QColor(0x30, 0x30, 0x30)));
    MainWindow window;
    window.show();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    // A face that shows the fade well, where the machine has it, and a named gradient, whose
    // stops show on the strip.
    auto *fonts = window.findChild<FontComboBox *>(QStringLiteral("fcbFonts"));
    const int face = fonts->findText(QStringLiteral("DejaVu Serif"));
    if (face >= 0)
        fonts->setCurrentIndex(face);
    window.findChild<ChoiceComboBox *>(QStringLiteral("cbxGradient"))
        ->setChoice(QStringLiteral("bi"));
    // CSS spans and the blend that looks even to the eye: the window's newer choices.
    window.findChild<ChoiceComboBox *>(QStringLiteral("cbxFormat"))
        ->setChoice(QStringLiteral("span"));
    window.findChild<ChoiceComboBox *>(QStringLiteral("cbxBlend"))
        ->setChoice(QStringLiteral("oklab"));
    if (const QByteArray size = qgetenv("FADEWRIGHT_SCREENSHOT_SIZE"); size == "minimum")
        window.resize(window.minimumSize());
    else if (!size.isEmpty())
        window.resize(QString::fromLatin1(size).section(u'x', 0, 0).toInt(),
                      QString::fromLatin1(size).section(u'x', 1, 1).toInt());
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
