#pragma once

#include "fade/linefitter.h"

#include <QLabel>

/// The line under the code box: the code's length, against the limit when there is one, and a
/// warning about the fade when there is one. Over the limit or with a warning it turns to a
/// warning colour read from the window's palette, and says so in words too. It wraps between
/// words, never inside one.
class LengthMeter : public QLabel
{
    Q_OBJECT

public:
    explicit LengthMeter(QWidget *parent = nullptr);

    /// Shows the length of code, which was fitted to limit (0: no limit) as fit tells.
    void showLength(const QString &code, qsizetype limit, const LineFitter::Fit &fit);
    /// A warning shown after the length until the next one; empty for none.
    void setWarning(const QString &warning);

    /// Whether the meter shows its warning colour.
    bool isWarning() const { return m_overLimit || !m_warning.isEmpty(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showText();
    void showColor();

    QString m_length;
    QString m_warning;
    bool m_overLimit = false;
    bool m_recoloring = false;
};
