#pragma once

#include <QObject>
#include <QString>

class QFontMetrics;
class QStatusBar;

/// A status bar message that names a text of any length: where the whole message would not
/// fit in the bar, the text is cut to its start and "…", and the message's own words stay.
/// The bar draws, and a screen reader reads as its name, only what shows; the message is cut
/// again when the bar's width changes while it shows.
class ElidedStatusMessage : public QObject
{
    Q_OBJECT

public:
    explicit ElidedStatusMessage(QStatusBar *bar);

    /// Shows wording, whose "%1" stands for text.
    void show(const QString &wording, const QString &text);

    /// wording with text, the text cut at a character's end so that the whole fits in width
    /// pixels of metrics.
    static QString elided(const QString &wording, const QString &text, const QFontMetrics &metrics,
                          int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int messageWidth() const;

    QStatusBar *m_bar;
    QString m_wording;
    QString m_text;
    QString m_shown;
};
