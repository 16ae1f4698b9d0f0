#include "mainwin/storedbinding.h"

#include "settings/storedformats.h"
#include "widgets/colorconvert.h"

#include <QPalette>
#include <QWidget>

namespace {

// System colours are the control's.
QPalette paletteOf(const QWidget *control)
{
    return control ? control->palette() : QPalette();
}

} // namespace

StoredBinding::StoredBinding(StoredValue value, StoredType type, QWidget *control, TextGetter text,
                             TextSetter apply)
    : m_value(value)
    , m_control(control)
    , m_text(std::move(text))
    , m_apply(std::move(apply))
{
    if (storedValueRow(value).type != type)
        qFatal("The stored value %s is bound as another type", storedValueRow(value).name.data());
}

StoredBinding StoredBinding::textOf(StoredValue value, QWidget *control,
                                    std::function<QString()> get,
                                    std::function<void(const QString &)> set)
{
    return StoredBinding(
        value, StoredType::Text, control, [get](StoredColor) { return get(); },
        [set](const QString &text, StoredColor &) { set(text); });
}

StoredBinding StoredBinding::integerOf(StoredValue value, QWidget *control,
                                       std::function<int()> get,
                                       std::function<void(const int &)> set)
{
    return StoredBinding(
        value, StoredType::Integer, control,
        [get](StoredColor) { return StoredFormats::integerText(get()); },
        [set](const QString &text, StoredColor &) { set(StoredFormats::readInteger(text)); });
}

StoredBinding StoredBinding::booleanOf(StoredValue value, QWidget *control,
                                       std::function<bool()> get,
                                       std::function<void(const bool &)> set)
{
    return StoredBinding(
        value, StoredType::Boolean, control,
        [get](StoredColor) { return StoredFormats::booleanText(get()); },
        [set](const QString &text, StoredColor &) {
            if (const std::optional<bool> checked = StoredFormats::readBoolean(text))
                set(*checked);
        });
}

StoredBinding StoredBinding::colorOf(StoredValue value, QWidget *control,
                                     std::function<QColor()> get,
                                     std::function<void(const QColor &)> set)
{
    return StoredBinding(
        value, StoredType::Color, control,
        [control, get](StoredColor kept) {
            return StoredFormats::colorText(toStoredColor(get(), paletteOf(control), kept));
        },
        [control, set](const QString &text, StoredColor &kept) {
            kept = StoredFormats::readColor(text);
            set(toQColor(kept, paletteOf(control)));
        });
}

StoredBinding StoredBinding::colorList(StoredValue value, QWidget *control,
                                       std::function<QList<StoredColor>()> get,
                                       std::function<void(const QList<StoredColor> &)> set)
{
    return StoredBinding(
        value, StoredType::ColorList, control,
        [get](StoredColor) { return StoredFormats::colorListText(get()); },
        [get, set](const QString &text, StoredColor &) {
            QList<StoredColor> colors = get();
            StoredFormats::readColorList(text, colors);
            set(colors);
        });
}
