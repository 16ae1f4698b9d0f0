#include "mainwin/typedvalue.h"

#include <QSpinBox>

int typedValue(const QSpinBox *box)
{
    QString text = box->text();
    int position = int(text.size());
    // Asked through the base class, where the check is public; it leaves the box as it is.
    const auto *asTyped = static_cast<const QAbstractSpinBox *>(box);
    if (asTyped->validate(text, position) != QValidator::Acceptable)
        return box->value();
    bool ok = false;
    const int value = box->locale().toInt(box->cleanText(), &ok);
    return ok ? value : box->value();
}
