#pragma once

#include "fade/savedgradient.h"

#include <QObject>
#include <QString>
#include <vector>

/// The gradients the user saved, in the order saved, kept between runs as one stored value
/// (SavedGradients::text). Names are unique without regard to case, and never a named
/// gradient's or the list's "Custom".
class SavedGradientList : public QObject
{
    Q_OBJECT

public:
    explicit SavedGradientList(QObject *parent = nullptr);

    const std::vector<SavedGradient> &gradients() const { return m_gradients; }
    /// The gradient of that name (without regard to case), or none.
    const SavedGradient *byName(const QString &name) const;

    /// The stored value, and setting it: entries that cannot be read, or whose names are taken,
    /// are left out. Raises changed() when the list changed.
    QString text() const;
    void setText(const QString &text);

    /// Why name cannot name a saved gradient, for the user; empty when it can. A name the
    /// gradient called except has (a rename to another spelling) counts as free.
    QString nameProblem(const QString &name, const QString &except = QString()) const;

    /// Saves gradient: in place of one of the same name, else at the end. Its name must have
    /// no nameProblem() but that it is taken.
    void save(const SavedGradient &gradient);
    /// Renames; false (and nothing changes) when newName has a nameProblem().
    bool rename(const QString &name, const QString &newName);
    void remove(const QString &name);

signals:
    /// A gradient was renamed; changed() follows.
    void renamed(const QString &name, const QString &newName);
    void changed();

private:
    qsizetype indexOf(const QString &name) const;
    std::vector<SavedGradient> m_gradients;
};
