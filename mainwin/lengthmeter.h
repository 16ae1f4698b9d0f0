#pragma once

#include "fade/lengthunit.h"
#include "fade/linefitter.h"

#include <QLabel>

/// The line under the code box: the code's length, against the limit when there is one, and a
/// warning about the fade when there is one. Over the limit or with a warning it turns to a
/// warning colour read from the window's palette, and says so in words too. Over the limit it
/// tells the least limit the code fits in, with a link that chooses it.
///
/// It keeps one line and one size whatever it says, so that nothing around it moves while the
/// user types: it takes the room its row leaves it, and where its words do not fit they end in
/// "…" before the link, which stays whole. The whole words are its tool tip, and a screen reader
/// hears them as the meter's description, and each change of them.
class LengthMeter : public QLabel
{
    Q_OBJECT

public:
    explicit LengthMeter(QWidget *parent = nullptr);

    /// Shows the length of code, which was fitted to limit (0: no limit) as fit tells. The code
    /// is counted in unit, less uncounted: what the place puts around the line without counting.
    void showLength(const QString &code, qsizetype limit, const LineFitter::Fit &fit,
                    LengthUnit unit = LengthUnit::CodePoints, qsizetype uncounted = 0);
    /// Shows nothing, as before the first code.
    void clearLength();
    /// A warning shown after the length until the next one; empty for none.
    void setWarning(const QString &warning);

    /// Whether the meter shows its warning colour.
    bool isWarning() const { return m_overLimit || !m_warning.isEmpty(); }
    /// The least limit the code shown fits in, when it is over its limit; 0 otherwise.
    qsizetype leastFittingLimit() const { return m_leastFit; }

    /// Room for a short length on one line, whatever the meter says; it takes more where its
    /// row has more.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user chose the least limit that fits.
    void limitChosen(qsizetype limit);

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();
    void showFitted();
    void showColor();

    QString m_length;
    QString m_warning;
    /// The words shown before the link, whole.
    QString m_words;
    /// The link's words; empty for none.
    QString m_link;
    qsizetype m_leastFit = 0;
    bool m_overLimit = false;
    bool m_recoloring = false;
};
