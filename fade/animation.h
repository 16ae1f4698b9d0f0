#pragma once

#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/rgbcolor.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>
#include <vector>

/// Frames of a fade that moves, for the animation plugins that play a list of texts in turn and
/// for the window's preview. Every frame starts from the fade as it stands (the still fade) and
/// the last frame leads back into the first, so the frames play round without a jump:
///
/// - shift: the colours flow along the text, left to right. The still fade and its mirror image
///   make one loop (start to end and back); the text shows half of it, moved on by an equal share
///   of the loop each frame.
/// - bounce: the colours slide right and back: the same loop, moved on until the text shows the
///   fade reversed, then moved back, so the ends of the text take turns at each colour.
/// - wave: the fade stays where it is and a crest of light crosses it, left to right: the
///   characters under the crest are mixed up to halfway towards white in OKLab.
/// - pulse: the whole fade breathes: it dims in OKLab, towards black, down to half its lightness
///   in the middle frame, and comes back.
class Animation
{
public:
    enum class Motion
    {
        Shift,
        Wave,
        Bounce,
        Pulse,
    };

    /// frames is at least 1; one frame is the still fade for every motion.
    Animation(Motion motion, qsizetype frames);

    Motion motion() const { return m_motion; }
    qsizetype frames() const { return m_frames; }

    /// The colours of frame frame (0 to frames - 1) of a fade whose still colours are still.
    std::vector<RgbColor> frameColors(const std::vector<RgbColor> &still, qsizetype frame) const;

    /// Writes frame frame of one line of valid UTF-8 text as writer writes it, its markup at most
    /// maxLength code points long (no limit when 0): a frame too long lets runs of characters
    /// share a colour, the shortest runs that fit. Returns none when it was written, otherwise
    /// how long the frame is in one colour (nothing is written then).
    std::optional<qsizetype> writeFrame(const FadeWriter &writer, std::string_view utf8,
                                        qsizetype frame, qsizetype maxLength,
                                        ChunkWriter &out) const;

    /// The motion a command-line name stands for ("shift", ...), or none.
    static std::optional<Motion> motionFromName(QStringView name);
    static const char *motionName(Motion motion);
    /// All command-line names of motions, comma-separated.
    static QString motionNames();

private:
    Motion m_motion;
    qsizetype m_frames;
};
