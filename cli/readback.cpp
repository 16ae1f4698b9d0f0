#include "cli/readback.h"

#include "fade/faderules.h"
#include "fade/markupreader.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

QByteArray hexColor(RgbColor c)
{
    return '#' + QByteArray::number(c.rgb() | 0x1000000, 16).right(6).toUpper();
}

// A place as --via reads it back: in percent, as finely as the fade places its stops (a
// millionth of the way), without trailing zeros.
QByteArray percent(double at)
{
    QByteArray text = QByteArray::number(std::llround(at * 1e6) / 1e4, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text + '%';
}

// The decorations read, as the options carry them: each character keeps its own. Most lines have
// none, and a copy of a long line's would be pages to fill for nothing.
void applyDecorations(FadeOptions &options, const std::vector<std::uint8_t> &each)
{
    if (std::any_of(each.begin(), each.end(), [](std::uint8_t d) { return d != 0; }))
        options.characterDecorations.assign(each.begin(), each.end());
}

} // namespace

ReadBack::ReadBack(const FadeOptions &given, const ReadBackChoices &choices)
    : m_given(given)
    , m_choices(choices)
{}

ReadBack::Line ReadBack::read(std::string_view markup) const
{
    MarkupReading reading = markupreader::readValid(markup, m_choices.form);
    Line line;
    line.options = m_given;
    line.fit = refitColors(reading.colors);
    if (line.fit) {
        FadeOptions found = m_given;
        line.fit->applyTo(found);
        if (!m_choices.startGiven)
            line.options.startColor = found.startColor;
        if (!m_choices.endGiven)
            line.options.endColor = found.endColor;
        if (!m_choices.viaGiven)
            line.options.via = found.via;
        if (!m_choices.blendGiven) {
            line.options.blend = found.blend;
            line.options.hue = found.hue;
            line.options.phase = found.phase;
        }
    }
    applyDecorations(line.options, reading.decorations);

    // What the format cannot write as found (a blend of its own, stops it spreads evenly, a
    // decoration it lacks) is written as near as it can be.
    FadeChoices choices;
    choices.options = line.options;
    choices.blendGiven = true;
    choices.phaseGiven = m_given.phase != 0;
    choices.hueGiven = true;
    choices.positionsGiven = true;
    line.options = applyFadeRules(choices).options;

    line.text = std::move(reading.text);
    line.notes = std::move(reading.notes);
    line.notesLeftOut = reading.notesLeftOut;
    return line;
}

QByteArray stopsArguments(const FadeOptions &options)
{
    QByteArray arguments = "--start " + hexColor(options.startColor);
    for (const ColorStop &stop : options.via) {
        arguments += " --via " + hexColor(stop.color);
        if (stop.position)
            arguments += '@' + percent(*stop.position);
    }
    arguments += " --end " + hexColor(options.endColor);
    arguments += QByteArray(" --blend ") + blendName(options.blend);
    if (options.hue == HueWay::Longer)
        arguments += " --hue longer";
    if (options.blend == Blend::MiniMessage && options.phase != 0)
        arguments += " --phase " + QByteArray::number(options.phase, 'g', 17);
    return arguments;
}

QString readFormNames()
{
    QStringList names;
    for (ReadForm form = ReadForm::Auto; form <= ReadForm::Ansi; form = ReadForm(int(form) + 1))
        names << QLatin1StringView(readFormName(form));
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or a format's name: ") +
           markupFormatNames();
}

std::vector<QByteArray> noteLines(const ReadBack::Line &line, long long number)
{
    std::vector<QByteArray> lines;
    for (const ReadNote &note : line.notes) {
        lines.push_back("line " + QByteArray::number(number) + ", byte " +
                        QByteArray::number(qulonglong(note.offset) + 1) + ": " +
                        QByteArray::fromStdString(note.message));
    }
    if (line.notesLeftOut > 0) {
        lines.push_back("line " + QByteArray::number(number) + ": " +
                        QByteArray::number(qulonglong(line.notesLeftOut)) + " more notes left out");
    }
    return lines;
}
