#pragma once

#include "settings/storedcolor.h"
#include "settings/storedvalues.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

/// One row of the stored values (StoredValue) tied to the control that shows it, through a
/// getter and a setter of the row's type. The store reads and writes controls only through
/// these; a factory given a row of another type stops the program, as that is a fault of the
/// window's table.
class StoredBinding
{
public:
    /// A getter and a setter on control: members (&QLineEdit::text) or anything callable with
    /// the control.
    template<typename Control, typename Get, typename Set>
    static StoredBinding text(StoredValue value, Control *control, Get get, Set set)
    {
        return textOf(value, control, getter<QString>(control, get), setter<QString>(control, set));
    }
    template<typename Control, typename Get, typename Set>
    static StoredBinding integer(StoredValue value, Control *control, Get get, Set set)
    {
        return integerOf(value, control, getter<int>(control, get), setter<int>(control, set));
    }
    template<typename Control, typename Get, typename Set>
    static StoredBinding boolean(StoredValue value, Control *control, Get get, Set set)
    {
        return booleanOf(value, control, getter<bool>(control, get), setter<bool>(control, set));
    }
    template<typename Control, typename Get, typename Set>
    static StoredBinding color(StoredValue value, Control *control, Get get, Set set)
    {
        return colorOf(value, control, getter<QColor>(control, get), setter<QColor>(control, set));
    }
    /// A list of stored colours, kept as they are (a system colour stays one); control is the
    /// widget that shows them, or nullptr where none does.
    static StoredBinding colorList(StoredValue value, QWidget *control,
                                   std::function<QList<StoredColor>()> get,
                                   std::function<void(const QList<StoredColor> &)> set);

    StoredValue value() const { return m_value; }
    const StoredValueRow &row() const { return storedValueRow(m_value); }
    /// The control that shows the value.
    QWidget *control() const { return m_control; }

    /// The control's value as stored text; a colour that still shows as kept goes as kept.
    QString text(StoredColor kept = StoredColor()) const { return m_text(kept); }
    /// Gives the control the value of text (trimmed); a colour read is kept in kept.
    void apply(const QString &text, StoredColor &kept) const { m_apply(text, kept); }

private:
    using TextGetter = std::function<QString(StoredColor kept)>;
    using TextSetter = std::function<void(const QString &text, StoredColor &kept)>;

    StoredBinding(StoredValue value, StoredType type, QWidget *control, TextGetter text,
                  TextSetter apply);

    template<typename T, typename Control, typename Get>
    static std::function<T()> getter(Control *control, Get get)
    {
        return [control, get] { return T(std::invoke(get, control)); };
    }
    template<typename T, typename Control, typename Set>
    static std::function<void(const T &)> setter(Control *control, Set set)
    {
        return [control, set](const T &value) { std::invoke(set, control, value); };
    }

    static StoredBinding textOf(StoredValue value, QWidget *control, std::function<QString()> get,
                                std::function<void(const QString &)> set);
    static StoredBinding integerOf(StoredValue value, QWidget *control, std::function<int()> get,
                                   std::function<void(const int &)> set);
    static StoredBinding booleanOf(StoredValue value, QWidget *control, std::function<bool()> get,
                                   std::function<void(const bool &)> set);
    static StoredBinding colorOf(StoredValue value, QWidget *control, std::function<QColor()> get,
                                 std::function<void(const QColor &)> set);

    StoredValue m_value;
    QWidget *m_control;
    TextGetter m_text;
    TextSetter m_apply;
};
