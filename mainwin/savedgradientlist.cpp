#include "mainwin/savedgradientlist.h"

#include "fade/presets.h"
#include "mainwin/windowmodel.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

SavedGradientList::SavedGradientList(QObject *parent)
    : QObject(parent)
{}

qsizetype SavedGradientList::indexOf(const QString &name) const
{
    for (qsizetype k = 0; k < qsizetype(m_gradients.size()); ++k) {
        if (m_gradients[size_t(k)].name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

const SavedGradient *SavedGradientList::byName(const QString &name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? nullptr : &m_gradients[size_t(index)];
}

QString SavedGradientList::text() const
{
    return SavedGradients::text(m_gradients);
}

void SavedGradientList::setText(const QString &text)
{
    std::vector<SavedGradient> kept;
    // The list finds entries without regard to case, as the stored choice is found.
    const SavedGradientList none;
    for (SavedGradient &gradient : SavedGradients::read(text)) {
        if (!none.nameProblem(gradient.name).isEmpty())
            continue;
        const bool taken = std::any_of(kept.cbegin(), kept.cend(), [&](const SavedGradient &k) {
            return k.name.compare(gradient.name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            kept.push_back(std::move(gradient));
    }
    if (SavedGradients::text(kept) == this->text())
        return;
    m_gradients = std::move(kept);
    emit changed();
}

QString SavedGradientList::nameProblem(const QString &name, const QString &except) const
{
    if (!SavedGradients::isValidName(name))
        return tr("A gradient's name must not be empty, start or end with a space, or hold "
                  "control characters.");
    const bool custom =
        name.compare(QLatin1StringView(WindowModel::customGradient), Qt::CaseInsensitive) == 0 ||
        name.compare(QCoreApplication::translate("MainWindow", "Custom"), Qt::CaseInsensitive) == 0;
    const bool preset = std::any_of(presets().begin(), presets().end(), [&](const Preset &p) {
        return name.compare(QLatin1StringView(p.name), Qt::CaseInsensitive) == 0;
    });
    if (custom || preset)
        return tr("\"%1\" is the name of a gradient of the list; choose another.").arg(name);
    if (!except.isEmpty() && except.compare(name, Qt::CaseInsensitive) == 0)
        return {};
    if (!except.isEmpty() && byName(name))
        return tr("A saved gradient is already called \"%1\".").arg(name);
    return {};
}

void SavedGradientList::save(const SavedGradient &gradient)
{
    if (const qsizetype index = indexOf(gradient.name); index >= 0)
        m_gradients[size_t(index)] = gradient;
    else
        m_gradients.push_back(gradient);
    emit changed();
}

bool SavedGradientList::rename(const QString &name, const QString &newName)
{
    const qsizetype index = indexOf(name);
    if (index < 0 || !nameProblem(newName, name).isEmpty())
        return false;
    if (m_gradients[size_t(index)].name == newName)
        return true;
    const QString oldName = std::exchange(m_gradients[size_t(index)].name, newName);
    emit renamed(oldName, newName);
    emit changed();
    return true;
}

void SavedGradientList::remove(const QString &name)
{
    const qsizetype index = indexOf(name);
    if (index < 0)
        return;
    m_gradients.erase(m_gradients.begin() + index);
    emit changed();
}
