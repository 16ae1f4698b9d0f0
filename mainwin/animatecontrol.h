#pragma once

#include "fade/animation.h"
#include "fade/fade.h"
#include "fade/fadeoptions.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class FadeWriter;
class QCheckBox;
class QComboBox;

/// The preview's "Animate" control: a check box, off at start, and the motion to play. Only
/// once the user checks it does it play frames of the last fade, one every frameInterval, round
/// and round; unchecked, or given a new fade while unchecked, it shows the still fade.
class AnimateControl : public QWidget
{
    Q_OBJECT

public:
    /// Frames of one round, and the time each is shown.
    static constexpr qsizetype framesPerRound = 24;
    static constexpr int frameInterval = 80; // ms

    explicit AnimateControl(QWidget *parent = nullptr);
    ~AnimateControl() override;

    /// The fade to play, made with options; playing goes on with it from its first frame.
    void setFade(const Fade &fade, const FadeOptions &options);
    bool isPlaying() const { return m_timer.isActive(); }
    /// Its first and last control, for the window's tab order.
    QWidget *firstControl() const;
    QWidget *lastControl() const;
    /// The frame shown last, 0 for the still fade.
    qsizetype frame() const { return m_frame; }

signals:
    /// A frame to show in the preview: the still fade with each character in its frame colour,
    /// its markup the frame's code, written in those colours as the options write them (a text
    /// of several lines line by line), so that a look that reads the code shows the frame too.
    /// Stopped, the still fade itself.
    void frameReady(const Fade &frame);

private:
    void play(bool on);
    void showNextFrame();
    Animation animation() const;
    QString codeOf(const Fade &frame) const;

    QCheckBox *m_check;
    QComboBox *m_motion;
    QTimer m_timer;
    Fade m_still;
    MarkupFormat m_format = MarkupFormat::Font;
    std::unique_ptr<FadeWriter> m_writer;
    qsizetype m_frame = 0;
};
