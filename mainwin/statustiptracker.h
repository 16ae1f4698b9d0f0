#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

/// Keeps the current hint of one window: the nearest non-empty status tip among the widget
/// under the mouse and its parents, empty over widgets without one. Raises statusTipChanged
/// whenever that text changes, and only then, so a status text written in between stays until the
/// mouse reaches a widget with another hint.
class StatusTipTracker : public QObject
{
    Q_OBJECT

public:
    /// Watches the mouse over window; the watcher belongs to window.
    explicit StatusTipTracker(QWidget *window);

    QString hint() const { return m_hint; }

    /// The hint shown for widget: its own status tip, or the nearest non-empty one among its
    /// parents within its window.
    static QString hintOf(const QWidget *widget);

    /// Reads the hint under the mouse again, after a status tip changed.
    void refresh();

signals:
    void statusTipChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settle();

    QWidget *m_window;
    QPointer<QWidget> m_underMouse;
    QString m_hint;
    bool m_pending = false;
};
