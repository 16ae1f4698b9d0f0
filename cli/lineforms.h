#pragma once

#include "fade/animation.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/linefitter.h"
#include "fade/tagstops.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

/// What the command line asks of each line besides its fade: animation frames, the extra
/// colours of the server's gradient tag, HTML read as words.
struct LineForms
{
    std::optional<Animation> animation;
    bool yaml = false;    ///< the frames as the YAML list animation plugins read
    int intervalMs = 100; ///< between frames, in the YAML list
    QString name = QStringLiteral("fade");
    double deltaE = tagstops::defaultDeltaE;
    bool readAsWords = false;

    /// Whether a line is written otherwise than by the fade writer alone.
    bool any(const FadeOptions &options) const
    {
        return animation || readAsWords || tagstops::wanted(options);
    }
};

/// The options that set them, for the parser and --help.
QList<QCommandLineOption> lineFormOptions();

/// The forms a parsed command line asks for with the fade options it chose, or why they cannot
/// be (a message for standard error).
std::variant<LineForms, QString> readLineForms(const QCommandLineParser &parser,
                                               const FadeOptions &options, bool continuous);

/// Writes lines in their forms.
class LineFormWriter
{
public:
    LineFormWriter(const LineForms &forms, const FadeWriter &writer);

    struct Written
    {
        /// none: written; otherwise the shortest the line could be, and nothing was written.
        std::optional<qsizetype> needed;
        /// What --verbose tells of the line, if anything.
        QString note;
    };

    /// Writes line number (from 1) of valid UTF-8 text, without its line end, at most maxLength
    /// code points of markup (no limit when 0); with part, as one part of a fade across lines
    /// (count and first, as FadeWriter::writeLinePart has them).
    Written writeLine(std::string_view utf8, long long number, qsizetype maxLength,
                      std::optional<std::pair<qsizetype, qsizetype>> part, ChunkWriter &out) const;

private:
    // One fade or frame, wrapped to be read as words when asked; none when it fits.
    std::optional<qsizetype> writeOne(const FadeWriter &writer, std::string_view utf8,
                                      std::optional<qsizetype> frame, qsizetype maxLength,
                                      std::optional<std::pair<qsizetype, qsizetype>> part,
                                      ChunkWriter &out, LineFitter::Fit *fit) const;

    const LineForms &m_forms;
    const FadeWriter &m_writer;
};

/// What --verbose tells of line number fitted to a length.
QString fitNote(long long number, const LineFitter::Fit &fit);
