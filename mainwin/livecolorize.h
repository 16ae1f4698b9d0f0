#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

/// Colorizes as the user types: each edit asks for one colorize, and the edits that come before
/// it runs share it. A short text colorizes as soon as the keys already typed are in; a long
/// one, whose colorize takes longer than a key may wait, once the typing pauses, so that its
/// colorize never falls between two keys.
class LiveColorize : public QObject
{
    Q_OBJECT

public:
    /// The longest text colorized between two keys; a longer one waits for a pause.
    static constexpr qsizetype longestBetweenKeys = 2000;
    /// How long typing stops before a long text colorizes.
    static constexpr std::chrono::milliseconds pause{250};

    explicit LiveColorize(QObject *parent = nullptr);

    /// The text was edited and is now `length` characters (UTF-16 units) long.
    void textEdited(qsizetype length);
    /// Forgets the colorize asked for: another one came first.
    void cancel() { m_timer.stop(); }
    /// Whether a colorize is asked for and has not run yet.
    bool isPending() const { return m_timer.isActive(); }

signals:
    /// Time to colorize the text as it stands.
    void colorizeDue();

private:
    QTimer m_timer;
};
