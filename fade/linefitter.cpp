#include "fade/linefitter.h"

#include "fade/oklab.h"

#include <algorithm>
#include <utility>

namespace {

// Code points of valid UTF-8: every byte but the continuation bytes starts one.
qsizetype codePoints(std::string_view utf8)
{
    return qsizetype(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

qsizetype runsOf(const std::vector<RgbColor> &colors)
{
    qsizetype runs = colors.empty() ? 0 : 1;
    for (size_t k = 1; k < colors.size(); ++k)
        runs += colors[k] != colors[k - 1];
    return runs;
}

} // namespace

LineFitter::LineFitter(const FadeWriter &writer, qsizetype maxLength)
    : m_writer(writer)
    , m_maxLength(maxLength)
{}

double LineFitter::runDifference(qsizetype from, qsizetype to, qsizetype &color, double limit) const
{
    // The fade changes smoothly within a run, so the colour nearest all of it lies near its
    // middle, by characters or by colour change.
    const double halfway = (m_along[size_t(from)] + m_along[size_t(to) - 1]) / 2;
    const qsizetype byChange = std::clamp(
        qsizetype(std::lower_bound(m_along.begin() + from, m_along.begin() + to, halfway) -
                  m_along.begin()),
        from, to - 1);
    double best = 1e300;
    for (const qsizetype c : {from + (to - from - 1) / 2, byChange}) {
        double farthest = 0;
        for (qsizetype k = from; k < to && farthest <= std::min(best, limit);
             k = m_runEnd[size_t(k)])
            farthest = std::max(farthest, oklab::difference(m_lab[size_t(c)], m_lab[size_t(k)]));
        if (farthest < best) {
            best = farthest;
            color = c;
        }
    }
    return best;
}

LineFitter::Trial LineFitter::tryDifference(std::string_view utf8, double limit) const
{
    // The fewest runs, each as long as one colour stays within the limit of all its characters.
    Trial trial{{}, {}, 0, 0, 0};
    const qsizetype n = qsizetype(m_colors.size());
    m_fitted.resize(size_t(n));
    qsizetype from = 0;
    while (from < n) {
        qsizetype color = from;
        qsizetype fits = from + 1; // one character is always within
        double difference = 0;
        // Longer and longer runs, then halving back to the longest that stays within.
        qsizetype step = 1;
        qsizetype tooLong = n + 1;
        while (fits + step <= n) {
            qsizetype c;
            const double d = runDifference(from, fits + step, c, limit);
            if (d > limit) {
                tooLong = fits + step;
                break;
            }
            fits += step;
            color = c;
            difference = d;
            step *= 2;
        }
        qsizetype low = fits, high = std::min(tooLong, n + 1) - 1;
        while (low < high) {
            const qsizetype middle = low + (high - low + 1) / 2;
            qsizetype c;
            const double d = runDifference(from, middle, c, limit);
            if (d <= limit) {
                low = middle;
                color = c;
                difference = d;
            } else {
                high = middle - 1;
            }
        }
        if (low == from + 1 && fits == from + 1)
            color = from;
        std::fill(m_fitted.begin() + from, m_fitted.begin() + low, m_colors[size_t(color)]);
        trial.difference = std::max(trial.difference, difference);
        from = low;
    }
    {
        StringWriter gather(trial.markup, 16 * 1024);
        m_writer.writeLineInColors(utf8, m_fitted, gather, &trial.written);
    }
    trial.length = codePoints(trial.markup);
    trial.colors = runsOf(m_fitted);
    return trial;
}

LineFitter::Fit LineFitter::writeLine(std::string_view utf8, ChunkWriter &out,
                                      std::optional<std::pair<qsizetype, qsizetype>> part,
                                      WrittenCharacters *written) const
{
    std::string full;
    WrittenCharacters wrote;
    {
        StringWriter gather(full, 16 * 1024);
        if (part)
            m_writer.writeLinePart(utf8, part->first, part->second, gather, &wrote);
        else
            m_writer.writeLine(utf8, gather, &wrote);
    }
    Fit fit;
    fit.length = codePoints(full);
    fit.colors = runsOf(wrote.colors);
    if (fit.length <= m_maxLength) {
        fit.fits = true;
        out.put(full);
        if (written)
            *written = std::move(wrote);
        return fit;
    }
    m_colors = std::move(wrote.colors);
    const qsizetype n = qsizetype(m_colors.size());
    if (n == 0) {
        fit.neededLength = fit.length;
        return fit;
    }
    m_lab.resize(size_t(n));
    m_along.resize(size_t(n));
    m_runEnd.resize(size_t(n));
    for (qsizetype k = n - 1; k >= 0; --k) {
        const bool sameAsNext = k + 1 < n && m_colors[size_t(k)] == m_colors[size_t(k) + 1];
        m_runEnd[size_t(k)] = sameAsNext ? m_runEnd[size_t(k) + 1] : k + 1;
    }
    for (qsizetype k = 0; k < n; ++k) {
        const bool same = k > 0 && m_colors[size_t(k)] == m_colors[size_t(k) - 1];
        m_lab[size_t(k)] = same ? m_lab[size_t(k) - 1] : oklab::fromSrgb(m_colors[size_t(k)]);
        m_along[size_t(k)] = k == 0 ? 0
                                    : m_along[size_t(k) - 1] +
                                          oklab::difference(m_lab[size_t(k) - 1], m_lab[size_t(k)]);
    }

    // The smallest difference whose runs fit: a larger one never needs more runs.
    qsizetype whole = 0;
    double high = runDifference(0, n, whole, 1e300);
    Trial best = tryDifference(utf8, high);
    if (best.length > m_maxLength) {
        fit.length = 0;
        fit.colors = 0;
        fit.neededLength = best.length;
        return fit;
    }
    double low = 0;
    for (int i = 0; i < 32 && high - low > 1e-6; ++i) {
        const double middle = (low + high) / 2;
        Trial trial = tryDifference(utf8, middle);
        if (trial.length <= m_maxLength) {
            high = middle;
            best = std::move(trial);
        } else {
            low = middle;
        }
    }
    out.put(best.markup);
    if (written)
        *written = std::move(best.written);
    fit.fits = true;
    fit.length = best.length;
    fit.colors = best.colors;
    fit.largestDifference = best.difference;
    return fit;
}
