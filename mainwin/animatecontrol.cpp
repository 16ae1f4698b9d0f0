#include "mainwin/animatecontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

AnimateControl::AnimateControl(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(tr("Animate"), this))
    , m_motion(new QComboBox(this))
{
    m_check->setObjectName(QStringLiteral("ckbAnimate"));
    m_check->setStatusTip(tr("Play the fade moving in the preview, as animation frames do."));
    m_motion->setObjectName(QStringLiteral("cbxAnimate"));
    m_motion->setStatusTip(tr("How the frames move."));
    m_motion->setAccessibleName(tr("Motion"));
    m_motion->addItem(tr("Shift"), int(Animation::Motion::Shift));
    m_motion->addItem(tr("Wave"), int(Animation::Motion::Wave));
    m_motion->addItem(tr("Bounce"), int(Animation::Motion::Bounce));
    m_motion->addItem(tr("Pulse"), int(Animation::Motion::Pulse));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_check);
    layout->addWidget(m_motion);
    m_timer.setInterval(frameInterval);
    connect(&m_timer, &QTimer::timeout, this, &AnimateControl::showNextFrame);
    connect(m_check, &QCheckBox::toggled, this, &AnimateControl::play);
    connect(m_motion, &QComboBox::currentIndexChanged, this, [this] {
        if (isPlaying())
            m_frame = 0;
    });
}

void AnimateControl::setFade(const Fade &fade)
{
    m_still = fade;
    m_frame = 0;
    if (m_check->isChecked() && !m_still.charColors.empty())
        m_timer.start();
}

QWidget *AnimateControl::firstControl() const
{
    return m_check;
}

QWidget *AnimateControl::lastControl() const
{
    return m_motion;
}

void AnimateControl::play(bool on)
{
    m_frame = 0;
    if (on && !m_still.charColors.empty()) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    if (!m_still.charColors.empty())
        emit frameReady(m_still);
}

void AnimateControl::showNextFrame()
{
    if (m_still.charColors.empty() || !m_check->isChecked()) {
        m_timer.stop();
        return;
    }
    m_frame = (m_frame + 1) % framesPerRound;
    Fade frame = m_still;
    frame.charColors = animation().frameColors(m_still.charColors, m_frame);
    emit frameReady(frame);
}

Animation AnimateControl::animation() const
{
    return Animation(Animation::Motion(m_motion->currentData().toInt()), framesPerRound);
}
