#include "mainwin/programtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

bool install(const QLocale &language, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(language, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    translator.release();
    return true;
}

} // namespace

QString installTranslations(const QStringList &languages, const QStringList &folders)
{
    // The English plural forms ("1 color", "2 colors") under any language: the sources can write
    // one form only, and a language installed after them comes first.
    for (const QString &folder : folders) {
        if (install(QLocale(QLocale::English), QStringLiteral("fadewright"), folder))
            break;
    }
    for (const QString &name : languages) {
        const QLocale language(name);
        if (language.language() == QLocale::English)
            return {};
        for (const QString &folder : folders) {
            if (install(language, QStringLiteral("fadewright"), folder)) {
                // Qt's own texts (the buttons of a message box, a text box's menu) in the same
                // language; without them they stay English.
                install(language, QStringLiteral("qtbase"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
                return name;
            }
        }
    }
    return {};
}

QStringList programTranslationFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program + QStringLiteral("/translations"),
            QDir::cleanPath(program + QStringLiteral("/../share/fadewright/translations"))};
}
