// Finding a fade again from its characters' colours: lines of a few hundred characters as a chat
// line or a name has, and one of 1,000,000, in each blend, exact and off by a channel here and
// there as another tool's rounding leaves it.
#include "fade/blend.h"
#include "fade/refit.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Targets = std::vector<ReadColor>;

constexpr Blend blends[] = {Blend::Linear, Blend::Oklab, Blend::Oklch, Blend::Hsv,
                            Blend::MiniMessage};

// A fade through one stop between, as the writer colours it.
Targets fadeColors(Blend blend, qsizetype count, bool rounded)
{
    const ColorRamp ramp(blend, {RgbColor(0xFF, 0x40, 0x00), RgbColor(0x00, 0xC0, 0xFF),
                                 RgbColor(0x80, 0x00, 0xFF)});
    std::vector<RgbColor> colors(static_cast<size_t>(count));
    ramp.colorsAt(count, 0, count, colors.data());
    Targets targets(colors.begin(), colors.end());
    if (rounded) {
        for (size_t k = 3; k + 1 < targets.size(); k += 7) {
            const RgbColor c = *targets[k];
            targets[k] = RgbColor(c.red() ^ 1, c.green(), c.blue() ^ 1);
        }
    }
    return targets;
}

void refit(benchmark::State &state)
{
    const Blend blend = blends[state.range(0)];
    const Targets targets = fadeColors(blend, state.range(1), state.range(2) != 0);
    state.SetLabel(std::string(blendName(blend)) + (state.range(2) ? " rounded" : " exact"));
    for (auto _ : state) {
        const std::optional<FadeFit> fit = refitColors(targets);
        benchmark::DoNotOptimize(fit);
    }
    state.SetItemsProcessed(qint64(state.iterations()) * state.range(1));
}

void shortLines(benchmark::internal::Benchmark *b)
{
    for (int blend = 0; blend < int(std::size(blends)); ++blend)
        for (const int count : {193, 500})
            for (const int rounded : {0, 1})
                b->Args({blend, count, rounded});
}

void longLine(benchmark::internal::Benchmark *b)
{
    for (int blend = 0; blend < int(std::size(blends)); ++blend)
        for (const int rounded : {0, 1})
            b->Args({blend, 1'000'000, rounded});
}

void refitLongLine(benchmark::State &state)
{
    refit(state);
}

} // namespace

BENCHMARK(refit)->Apply(shortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(refitLongLine)->Apply(longLine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
