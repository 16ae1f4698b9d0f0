#include "mainwin/animatecontrol.h"

#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/linebreak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStringDecoder>
#include <QStringList>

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

AnimateControl::~AnimateControl() = default;

void AnimateControl::setFade(const Fade &fade, const FadeOptions &options)
{
    m_still = fade;
    m_format = options.format;
    m_writer = std::make_unique<FadeWriter>(options);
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
    frame.markup = codeOf(frame);
    emit frameReady(frame);
}

// The still fade's lines, each written on its own and joined by the format's line break; the
// line breaks are characters of the fade with colours of their own, which no code carries.
QString AnimateControl::codeOf(const Fade &frame) const
{
    if (!m_writer)
        return m_still.markup;
    QByteArray code;
    {
        ByteArrayWriter out(code);
        size_t first = 0;
        const QStringList lines = frame.text.split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            if (n > 0) {
                out.put(lineBreak(m_format));
                ++first;
            }
            const QByteArray utf8 = lines[n].toUtf8();
            const std::string_view line(utf8.constData(), size_t(utf8.size()));
            const size_t count = size_t(m_writer->characterCount(line));
            // Colours that do not match the text leave the still code, rather than a wrong one.
            if (first + count > frame.charColors.size())
                return m_still.markup;
            const auto from = frame.charColors.begin() + qsizetype(first);
            m_writer->writeLineInColors(line, std::vector<RgbColor>(from, from + qsizetype(count)),
                                        out);
            first += count;
        }
    }
    // As the still code is decoded: a byte order mark in the text stays a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(code);
}

Animation AnimateControl::animation() const
{
    return Animation(Animation::Motion(m_motion->currentData().toInt()), framesPerRound);
}
