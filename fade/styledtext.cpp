#include "fade/styledtext.h"

#include "fade/blend.h"
#include "fade/characters.h"
#include "fade/utf8append.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The rainbow tag's colour: the hue goes once round over the characters, shifted by a tenth of a
// turn per phase step, at full saturation and value; each channel is cut to eight bits.
RgbColor rainbowColor(qsizetype index, qsizetype count, const ColorRegion &region)
{
    const double along = count > 0 ? double(region.reversed ? count - index : index) / count : 0;
    double hue = std::fmod(along + region.phase / 10.0, 1.0);
    if (hue < 0)
        hue += 1;
    const float h = float(hue) * 6.0f;
    const int sector = int(h) % 6;
    const float f = h - std::floor(h);
    const float q = 1.0f - f;
    float r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = 1, g = f, b = 0;
        break;
    case 1:
        r = q, g = 1, b = 0;
        break;
    case 2:
        r = 0, g = 1, b = f;
        break;
    case 3:
        r = 0, g = q, b = 1;
        break;
    case 4:
        r = f, g = 0, b = 1;
        break;
    default:
        r = 1, g = 0, b = q;
        break;
    }
    const auto code = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return RgbColor(code(r), code(g), code(b));
}

} // namespace

void StyledText::reserveFor(size_t markupBytes)
{
    m_text.reserve(markupBytes);
    // The writer's densest form spends at least four bytes of markup on a character of its own
    // colour; room reserved and never used is never touched.
    const size_t characters = markupBytes / 4 + 1;
    m_reading.ends.reserve(characters);
    m_reading.colors.reserve(characters);
    m_reading.decorations.reserve(characters);
}

void StyledText::appendCharacters(size_t begin, const TextStyle &style)
{
    const ReadColor color = style.colored ? ReadColor(style.color) : ReadColor();
    const bool regions = !m_regions.empty();
    if (regions)
        m_regionOf.resize(m_reading.ends.size(), -1);
    for (size_t i = begin; i < m_text.size();) {
        i += characters::sequenceLength(static_cast<unsigned char>(m_text[i]));
        m_reading.ends.push_back(i);
        m_reading.colors.push_back(color);
        m_reading.decorations.push_back(std::uint8_t(style.decorations));
        if (regions)
            m_regionOf.push_back(style.region);
    }
}

void StyledText::switchToRuns()
{
    m_perCodePoint = false;
    m_regionOf.resize(m_reading.ends.size(), -1);
    for (size_t k = 0; k < m_reading.ends.size(); ++k) {
        TextStyle style;
        if (m_reading.colors[k])
            style = style.withColor(*m_reading.colors[k]);
        style.region = m_regionOf[k];
        style.decorations = m_reading.decorations[k];
        if (m_runs.empty() || !(m_runs.back().style == style))
            m_runs.push_back({k == 0 ? 0 : m_reading.ends[k - 1], style});
    }
    m_reading.ends.clear();
    m_reading.colors.clear();
    m_reading.decorations.clear();
    m_regionOf.clear();
}

void StyledText::append(std::string_view utf8, const TextStyle &style, size_t offset)
{
    if (utf8.empty())
        return;
    // A fade this tool wrote gives most characters a tag of their own: one ASCII character, no
    // escape, is a character whatever its style.
    if (const auto b = static_cast<unsigned char>(utf8[0]);
        m_perCodePoint && utf8.size() == 1 && b < 0x80 && b != 0x1B) {
        m_text += char(b);
        appendCharacters(m_text.size() - 1, style);
        return;
    }
    const size_t begin = m_text.size();
    appendText(utf8, offset);
    if (m_perCodePoint) {
        if (characters::scanOf(std::string_view(m_text).substr(begin)) !=
            characters::Scan::Graphemes) {
            appendCharacters(begin, style);
            return;
        }
        switchToRuns();
    }
    if (m_runs.empty() || !(m_runs.back().style == style))
        m_runs.push_back({begin, style});
}

void StyledText::appendText(std::string_view utf8, size_t offset)
{
    // An escape reaching a terminal could move the cursor or write the clipboard.
    size_t from = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const bool escape = b == 0x1B;
        const bool c1 =
            b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (!escape && !c1)
            continue;
        m_text.append(utf8.substr(from, i - from));
        m_text += escape ? "\u241B" : "\uFFFD";
        note(offset + i, escape ? "an escape character stands as U+241B"
                                : "a C1 control character stands as U+FFFD");
        i += c1 ? 1 : 0;
        from = i + 1;
    }
    m_text.append(utf8.substr(from));
}

void StyledText::appendCodePoint(char32_t code, const TextStyle &style, size_t offset)
{
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    std::string utf8;
    appendUtf8(utf8, code);
    append(utf8, style, offset);
}

void StyledText::note(size_t offset, std::string message)
{
    if (m_reading.notes.size() < MarkupReading::maxNotes)
        m_reading.notes.push_back({offset, std::move(message)});
    else
        ++m_reading.notesLeftOut;
}

std::int32_t StyledText::openRegion(ColorRegion region)
{
    // Open until closed: a tag left open runs to the end of the text.
    region.begin = m_text.size();
    region.end = std::string::npos;
    m_regions.push_back(std::move(region));
    return std::int32_t(m_regions.size() - 1);
}

void StyledText::closeRegion(std::int32_t index)
{
    m_regions[size_t(index)].end = m_text.size();
}

MarkupReading StyledText::finish(ReadForm form)
{
    MarkupReading reading = std::move(m_reading);
    reading.form = form;
    reading.text = std::move(m_text);
    const std::string_view text = reading.text;
    const bool regions = !m_regions.empty();
    std::vector<std::int32_t> regionOf = std::move(m_regionOf);
    if (m_perCodePoint) {
        if (regions)
            regionOf.resize(reading.ends.size(), -1);
        colorRegions(reading, regionOf);
        return reading;
    }

    // No more characters than bytes: pages reserved and never written cost nothing.
    reading.ends.reserve(text.size() + 1);
    reading.decorations.reserve(text.size() + 1);
    reading.colors.reserve(text.size() + 1);
    if (regions)
        regionOf.reserve(text.size() + 1);
    size_t run = 0;
    size_t begin = 0;
    characters::forEach(text, characters::scanOf(text), [&](const char *, size_t length) {
        while (run + 1 < m_runs.size() && m_runs[run + 1].begin <= begin)
            ++run;
        const TextStyle &style = m_runs[run].style;
        begin += length;
        reading.ends.push_back(begin);
        reading.decorations.push_back(std::uint8_t(style.decorations));
        reading.colors.push_back(style.colored ? ReadColor(style.color) : ReadColor());
        if (regions)
            regionOf.push_back(style.region);
    });
    // The writer gives a lone character a space of its own, even where the character would
    // join what follows it (a prepended mark), and the server colours a gradient's space on its
    // own: a last space stands alone.
    if (const size_t n = reading.ends.size();
        n > 0 && text.size() >= 2 && text.back() == ' ' &&
        (n == 1 ? 0 : reading.ends[n - 2]) < text.size() - 1) {
        const TextStyle &space = m_runs.back().style;
        reading.ends.back() = text.size() - 1;
        reading.ends.push_back(text.size());
        reading.decorations.push_back(std::uint8_t(space.decorations));
        reading.colors.push_back(space.colored ? ReadColor(space.color) : ReadColor());
        if (regions)
            regionOf.push_back(space.region);
    }
    colorRegions(reading, regionOf);
    return reading;
}

void StyledText::colorRegions(MarkupReading &reading, const std::vector<std::int32_t> &regionOf)
{
    if (m_regions.empty())
        return;
    const std::string_view text = reading.text;
    // The first character of a region and how many it holds, found among the characters' starts.
    const auto firstAt = [&reading](size_t byte) {
        return qsizetype(std::upper_bound(reading.ends.begin(), reading.ends.end(), byte) -
                         reading.ends.begin());
    };
    std::vector<std::unique_ptr<ColorRamp>> ramps(m_regions.size());
    std::vector<std::pair<qsizetype, qsizetype>> spans(m_regions.size(), {-1, 0});
    for (size_t k = 0; k < regionOf.size(); ++k) {
        const std::int32_t r = regionOf[k];
        if (r < 0)
            continue;
        const ColorRegion &region = m_regions[size_t(r)];
        auto &[first, count] = spans[size_t(r)];
        if (first < 0) {
            const size_t end = std::min(region.end, text.size());
            first = firstAt(region.begin);
            count = end > region.begin ? firstAt(end - 1) + 1 - first : 0;
            if (!region.colors.empty())
                ramps[size_t(r)] = std::make_unique<ColorRamp>(Blend::MiniMessage, region.colors,
                                                               std::vector<double>{},
                                                               HueWay::Shorter, region.phase);
        }
        const qsizetype index = qsizetype(k) - first;
        const qsizetype n = std::max<qsizetype>(count, index + 1);
        reading.colors[k] =
            ramps[size_t(r)] ? ramps[size_t(r)]->colorAt(n, index) : rainbowColor(index, n, region);
    }
}
