#pragma once

#include <QComboBox>

/// A drop-down list of fixed choices, each shown by a caption and known by a name that never
/// changes (the command line's "span", "oklab"): the name is what the settings keep, so a new
/// caption never loses a stored choice. The user picks an entry and cannot type one.
class ChoiceComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString choice READ choice WRITE setChoice)

public:
    explicit ChoiceComboBox(QWidget *parent = nullptr);

    /// Appends an entry showing caption, known as name.
    void addChoice(const QString &caption, const QString &name);

    /// The name of the selected entry, or empty when none is selected.
    QString choice() const;
    /// Selects the entry known as name (compared without regard to case); a name no entry has
    /// leaves the selection as it is, so a stored value from elsewhere falls back to the current
    /// choice.
    void setChoice(const QString &name);
};
