// Writing for a place (--for) and in a pattern of one's own (--template) beside the classic
// font/steps output, on one line of 1,000,000 characters. The markup is dropped in the writer's
// own block buffer, as a pipe would take it.
#include "bench/discardwriter.h"
#include "bench/sampletext.h"
#include "fade/destinations.h"
#include "fade/fadewriter.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string &longLine()
{
    static const std::string text = asciiSampleText(1000000).toStdString();
    return text;
}

void run(benchmark::State &state, const FadeOptions &options, const std::string &label)
{
    const FadeWriter writer(options);
    size_t bytes = 0;
    for (auto _ : state) {
        DiscardWriter out;
        writer.writeLine(longLine(), out);
        out.flush();
        bytes = out.total;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.SetLabel(label);
}

FadeOptions redToBlue()
{
    FadeOptions options;
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    return options;
}

void BM_FontSteps(benchmark::State &state)
{
    run(state, redToBlue(), "font/steps");
}

void BM_For(benchmark::State &state)
{
    const DestinationDescriptor &place = destinationDescriptors()[size_t(state.range(0))];
    FadeOptions options = redToBlue();
    applyDestination(place, options);
    run(state, options, std::string("--for ") + place.name);
}

constexpr const char *patterns[] = {"{#%hex%}%c%", "[c/%HEX%:%c%]", "<%r%,%g%,%b%>%c%", "%sx%%c%"};

void BM_Template(benchmark::State &state)
{
    FadeOptions options = redToBlue();
    options.format = MarkupFormat::Template;
    options.templatePattern = QString::fromLatin1(patterns[state.range(0)]);
    run(state, options, std::string("--template ") + patterns[state.range(0)]);
}

void forEachPlace(benchmark::internal::Benchmark *b)
{
    for (size_t i = 0; i < destinationDescriptors().size(); ++i)
        b->Arg(std::int64_t(i));
}

} // namespace

BENCHMARK(BM_FontSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_For)->Apply(forEachPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Template)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
