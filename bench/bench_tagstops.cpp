// A perceptual fade written in the server's gradient tag: the colours for a 256-character line
// found for each blend the tag carries, at the default target and a strict one, without a
// limit and within 512 code points. The target is under 5 ms a line.
#include "bench/sampletext.h"
#include "fade/tagstops.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Arguments: the blend, the target in hundredths of ΔE, the length limit.
void BM_TagStops(benchmark::State &state)
{
    FadeOptions options;
    options.format = MarkupFormat::MiniMessageGradient;
    options.blend = Blend(state.range(0));
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.via = {RgbColor(0xFF, 0xFF, 0x00)};
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    const double deltaE = double(state.range(1)) / 100;
    const std::string text = asciiSampleText(256).toStdString();
    tagstops::Fit fit;
    for (auto _ : state) {
        fit = tagstops::fitLine(options, text, deltaE, state.range(2));
        benchmark::DoNotOptimize(fit);
    }
    char label[96];
    std::snprintf(label, sizeof label, "%s, %lld added, largest %.2f", blendName(options.blend),
                  static_cast<long long>(fit.addedStops), fit.largestDifference);
    state.SetLabel(label);
}

void lines(benchmark::internal::Benchmark *b)
{
    for (const Blend blend : {Blend::Oklab, Blend::Oklch, Blend::Hsv}) {
        for (const int hundredths : {200, 50, 5})
            for (const int limit : {0, 512})
                b->Args({int(blend), hundredths, limit});
    }
}

} // namespace

BENCHMARK(BM_TagStops)->Apply(lines)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
