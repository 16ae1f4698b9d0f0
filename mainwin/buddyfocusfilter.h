#pragma once

#include <QObject>

class QLabel;

/// Makes a label's accelerator only move the focus to the label's buddy. Qt's own label
/// clicks a buddy that is a button, so Alt+S would open the start colour's palette; with
/// the filter the button only takes the focus and opens on Space or Enter.
class BuddyFocusFilter : public QObject
{
    Q_OBJECT

public:
    /// Watches label's accelerator from now on; the filter belongs to the label.
    static void install(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BuddyFocusFilter(QObject *parent)
        : QObject(parent)
    {}
};
