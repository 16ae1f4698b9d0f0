#include "mainwin/choicecombobox.h"

ChoiceComboBox::ChoiceComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void ChoiceComboBox::addChoice(const QString &caption, const QString &name)
{
    addItem(caption, name);
}

QString ChoiceComboBox::choice() const
{
    return currentData().toString();
}

void ChoiceComboBox::setChoice(const QString &name)
{
    const int index = findData(name, Qt::UserRole, Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
}
