#include "fade/linefitter.h"

#include "fade/oklab.h"

#include <algorithm>
#include <utility>

namespace {

// Output up to this many bytes is kept while it is measured, so that a line that fits is not
// written twice.
constexpr size_t keptWhileMeasured = 1024 * 1024;

// The block of the writers that only measure.
constexpr size_t measuringBlock = 16 * 1024;

qsizetype runsOf(const std::vector<RgbColor> &colors)
{
    qsizetype runs = colors.empty() ? 0 : 1;
    for (size_t k = 1; k < colors.size(); ++k)
        runs += colors[k] != colors[k - 1];
    return runs;
}

} // namespace

LineFitter::LineFitter(const FadeWriter &writer, qsizetype maxLength, LengthUnit unit)
    : m_writer(writer)
    , m_maxLength(maxLength)
    , m_unit(unit)
{}

size_t LineFitter::runOf(qsizetype k) const
{
    return size_t(std::upper_bound(m_runs.begin(), m_runs.end(), k,
                                   [](qsizetype at, const FadeRun &run) { return at < run.end; }) -
                  m_runs.begin());
}

double LineFitter::runDifference(qsizetype from, qsizetype to, qsizetype &color, double limit) const
{
    const size_t firstRun = runOf(from);
    const size_t lastRun = runOf(to - 1);
    // The fade changes smoothly within a run, so the colour nearest all of it lies near its
    // middle, by characters or by colour change.
    const double halfway = (m_runs[firstRun].along + m_runs[lastRun].along) / 2;
    const auto byChangeRun = std::lower_bound(
        m_runs.begin() + qsizetype(firstRun), m_runs.begin() + qsizetype(lastRun) + 1, halfway,
        [](const FadeRun &run, double at) { return run.along < at; });
    const qsizetype byChangeStart = byChangeRun == m_runs.begin() + qsizetype(lastRun) + 1 ? to
                                    : byChangeRun == m_runs.begin()                        ? 0
                                                                    : (byChangeRun - 1)->end;
    const qsizetype byChange = std::clamp(byChangeStart, from, to - 1);
    double best = 1e300;
    for (const qsizetype c : {from + (to - from - 1) / 2, byChange}) {
        const std::array<double, 3> &lab = m_runs[runOf(c)].lab;
        double farthest = 0;
        for (size_t r = firstRun; r <= lastRun && farthest <= std::min(best, limit); ++r)
            farthest = std::max(farthest, oklab::difference(lab, m_runs[r].lab));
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
    Trial trial{{}, 0, 0, 0};
    const qsizetype n = m_runs.back().end;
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
        const RgbColor rgb = m_runs[runOf(color)].color;
        if (!trial.runs.empty() && trial.runs.back().color == rgb)
            trial.runs.back().end = low;
        else
            trial.runs.push_back({low, rgb});
        trial.difference = std::max(trial.difference, difference);
        from = low;
    }
    measure(utf8, trial);
    return trial;
}

LineFitter::Trial LineFitter::oneColor(std::string_view utf8, qsizetype color,
                                       double difference) const
{
    Trial trial{{{m_runs.back().end, m_runs[runOf(color)].color}}, 0, difference, 0};
    measure(utf8, trial);
    return trial;
}

void LineFitter::measure(std::string_view utf8, Trial &trial) const
{
    MeasuringWriter measuring(0, measuringBlock, m_unit);
    m_writer.writeLineInRuns(utf8, trial.runs, measuring);
    trial.length = qsizetype(measuring.length());
    trial.colors = qsizetype(trial.runs.size());
}

LineFitter::Fit LineFitter::writeLine(std::string_view utf8, ChunkWriter &out,
                                      std::optional<std::pair<qsizetype, qsizetype>> part,
                                      WrittenCharacters *written) const
{
    const auto writeFull = [&](ChunkWriter &to, WrittenCharacters *wrote) {
        if (part)
            m_writer.writeLinePart(utf8, part->first, part->second, to, wrote);
        else
            m_writer.writeLine(utf8, to, wrote);
    };
    Fit fit;
    {
        // The full fade is measured first; only a short one is kept meanwhile.
        WrittenCharacters wrote;
        MeasuringWriter measuring(keptWhileMeasured, measuringBlock, m_unit);
        writeFull(measuring, written ? &wrote : nullptr);
        fit.length = qsizetype(measuring.length());
        if (fit.length <= m_maxLength) {
            fit.fits = true;
            if (measuring.keptWhole())
                out.put(measuring.kept());
            else
                writeFull(out, nullptr);
            if (written) {
                fit.colors = runsOf(wrote.colors);
                *written = std::move(wrote);
            } else {
                RgbColor last{};
                m_writer.lineColors(utf8, part, [&](const RgbColor *colors, qsizetype n) {
                    for (qsizetype k = 0; k < n; ++k) {
                        fit.colors += fit.colors == 0 || colors[k] != last;
                        last = colors[k];
                    }
                });
            }
            return fit;
        }
    }

    m_runs.clear();
    qsizetype n = 0;
    m_writer.lineColors(utf8, part, [&](const RgbColor *colors, qsizetype count) {
        for (qsizetype k = 0; k < count; ++k, ++n) {
            if (!m_runs.empty() && m_runs.back().color == colors[k]) {
                m_runs.back().end = n + 1;
                continue;
            }
            const std::array<double, 3> lab = oklab::fromSrgb(colors[k]);
            const double along =
                m_runs.empty() ? 0
                               : m_runs.back().along + oklab::difference(m_runs.back().lab, lab);
            m_runs.push_back({n + 1, colors[k], lab, along});
        }
    });
    if (n == 0) {
        fit.neededLength = fit.length;
        return fit;
    }

    // The smallest difference whose runs fit: a larger one seldom needs more runs.
    qsizetype whole = 0;
    double high = runDifference(0, n, whole, 1e300);
    Trial best = tryDifference(utf8, high);
    if (best.length > m_maxLength) {
        // The greedy runs may split the line even at the whole line's difference; one colour is
        // the shortest output there is.
        best = oneColor(utf8, whole, high);
        if (best.length > m_maxLength) {
            fit.length = 0;
            fit.colors = 0;
            fit.neededLength = best.length;
            return fit;
        }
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
    m_writer.writeLineInRuns(utf8, best.runs, out, written);
    fit.fits = true;
    fit.length = best.length;
    fit.colors = best.colors;
    fit.largestDifference = best.difference;
    return fit;
}
