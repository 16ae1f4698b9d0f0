#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

/// A bar above the input that offers what was found in coloured code, without stopping the
/// window: a message, "Use colors", "Keep as text" and a close button; Escape closes it too.
class MarkupPasteBar : public QFrame
{
    Q_OBJECT

public:
    explicit MarkupPasteBar(QWidget *parent = nullptr);

    /// Shows message; use lets "Use colors" be clicked, keep shows "Keep as text".
    void offer(const QString &message, bool use, bool keep);
    QString message() const;

signals:
    void useClicked();
    void keepClicked();
    /// Closed with its button or Escape.
    void dismissed();

private:
    QLabel *m_message;
    QPushButton *m_use;
    QPushButton *m_keep;
    QToolButton *m_close;
};
