// Cutting a line of 1,000,000 characters into characters: mostly non-Latin text, where every
// code point goes through the segmentation rules, and plain English, which skips them.
#include "bench/sampletext.h"
#include "fade/characters.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

const std::string &line(int script)
{
    static const std::string lines[2] = {nonLatinSampleText(1000000).toStdString(),
                                         asciiSampleText(1000000).toStdString()};
    return lines[script];
}

void BM_Cut(benchmark::State &state)
{
    const std::string &text = line(int(state.range(0)));
    std::vector<std::uint8_t> lengths;
    for (auto _ : state) {
        characters::cut(text, characters::scanOf(text), lengths);
        benchmark::DoNotOptimize(lengths.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetLabel(state.range(0) == 0 ? "non-Latin" : "Latin");
}

void BM_Count(benchmark::State &state)
{
    const std::string &text = line(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(characters::count(text));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetLabel(state.range(0) == 0 ? "non-Latin" : "Latin");
}

} // namespace

BENCHMARK(BM_Cut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
