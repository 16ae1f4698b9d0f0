#include "cli/savedgradientfile.h"

#include "fade/userconfigfolder.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// The window never writes a larger settings file; a larger one is no settings file of its.
constexpr qint64 largestFile = 8 * 1024 * 1024;

} // namespace

std::vector<SavedGradient> readSavedGradients(const QString &file)
{
    // Opening a FIFO in the file's place would wait for a writer that never comes.
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable() || info.size() > largestFile)
        return {};
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant value = settings.value(QLatin1StringView(SavedGradients::storedName));
    // A hand-edited value without quotation marks comes back split at its commas.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    return SavedGradients::read(text);
}

std::vector<SavedGradient> savedGradientsOfWindow()
{
    return readSavedGradients(windowSettingsFile(userConfigFolder()));
}
