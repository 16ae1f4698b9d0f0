#pragma once

#include <QComboBox>
#include <QStringList>

/// A drop-down list of the installed font families, sorted without regard to case; the font
/// system's generic names ("Sans Serif" and the like) are left out. The user picks an entry
/// and cannot type a name.
class FontComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)

public:
    explicit FontComboBox(QWidget *parent = nullptr);

    /// The selected family, or empty when no entry is selected.
    QString fontName() const;
    /// Selects the first entry equal to name ignoring case, or none when there is none. Raises
    /// fontChanged when name differs from the previous FontName (compared with case).
    void setFontName(const QString &name);

    /// Fills the list from families (foundry suffixes such as " [UKWN]" removed, duplicates
    /// dropped, sorted without regard to case), keeping the selection by name (ignoring case).
    /// Raises fontChanged when the selected name is no longer the same.
    void setFamilies(const QStringList &families);

    /// A family name without its foundry suffix: "Helvetica [Adobe]" becomes "Helvetica".
    static QString withoutFoundry(const QString &family);

signals:
    /// The user selected an entry, or the selected name changed by assignment or by a change of
    /// the installed fonts. Selecting by index raises nothing.
    void fontChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    int indexOfName(const QString &name) const;
    void reloadInstalledFonts();
};
