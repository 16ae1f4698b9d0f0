// The fade writer in every format and blend, on one long line and on many short ones, beside a
// plain copy of as many bytes as the classic font/steps output of the same text. The markup goes
// through the writer's own block buffer and is dropped there, as a pipe would take it.
#include "bench/discardwriter.h"
#include "bench/sampletext.h"
#include "fade/fadewriter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample
{
    std::string text;
    std::vector<std::string_view> lines;
};

// shape 0: one line of 1,000,000 characters; shape 1: 100,000 lines of 10.
const Sample &sample(int shape)
{
    static const Sample samples[2] = {
        [] {
            Sample s{asciiSampleText(1000000).toStdString(), {}};
            s.lines = {s.text};
            return s;
        }(),
        [] {
            Sample s{asciiSampleText(1000000).toStdString(), {}};
            for (size_t i = 0; i + 10 <= s.text.size(); i += 10)
                s.lines.push_back(std::string_view(s.text).substr(i, 10));
            return s;
        }(),
    };
    return samples[shape];
}

size_t writeAll(const FadeWriter &writer, const Sample &s)
{
    DiscardWriter out;
    for (std::string_view line : s.lines) {
        writer.writeLine(line, out);
        out.put('\n');
    }
    out.flush();
    return out.total;
}

void BM_Fade(benchmark::State &state)
{
    FadeOptions options;
    options.format = MarkupFormat(state.range(0));
    options.blend = Blend(state.range(1));
    options.phase = double(state.range(3)) / 100;
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    const FadeWriter writer(options);
    const Sample &s = sample(int(state.range(2)));
    size_t bytes = 0;
    for (auto _ : state)
        bytes = writeAll(writer, s);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.SetLabel(std::string(markupFormatName(options.format)) + "/" + blendName(options.blend) +
                   (state.range(3) ? "/phase " + std::to_string(state.range(3)) + "%" : "") +
                   (state.range(2) ? "/short lines" : "/one line"));
}

// The one long line with decorations of single characters: runs of eight bold, then eight
// italic and underlined, then eight with none.
void BM_FadeCharacterDecorations(benchmark::State &state)
{
    FadeOptions options;
    options.format = MarkupFormat(state.range(0));
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    const Sample &s = sample(0);
    const Decorations turns[] = {Decoration::Bold, Decoration::Italic | Decoration::Underline, 0};
    for (size_t k = 0; k < s.text.size(); ++k)
        options.characterDecorations.push_back(turns[k / 8 % 3]);
    const FadeWriter writer(options);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = writeAll(writer, s);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.SetLabel(std::string(markupFormatName(options.format)) + "/steps/one line");
}

// A plain copy of as many bytes as font/steps writes for the same sample, block by block.
void BM_CopyClassicSize(benchmark::State &state)
{
    const size_t bytes = writeAll(FadeWriter(FadeOptions{}), sample(int(state.range(0))));
    std::vector<char> source(bytes, 'x');
    std::vector<char> block(ChunkWriter::defaultCapacity);
    for (auto _ : state) {
        for (size_t at = 0; at < bytes; at += block.size()) {
            std::memcpy(block.data(), source.data() + at, std::min(block.size(), bytes - at));
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void formatsAndBlends(benchmark::internal::Benchmark *b)
{
    for (int shape : {0, 1}) {
        for (int format = 0; format <= int(MarkupFormat::MiniMessageGradient); ++format)
            b->Args({format, int(Blend::Steps), shape, 0});
        for (int blend = int(Blend::Linear); blend <= int(Blend::MiniMessage); ++blend)
            b->Args({int(MarkupFormat::Font), blend, shape, 0});
        // A phase that wraps the fade round from the end colour to the start, in percent.
        b->Args({int(MarkupFormat::Font), int(Blend::MiniMessage), shape, 50});
    }
}

} // namespace

BENCHMARK(BM_Fade)->Apply(formatsAndBlends)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeCharacterDecorations)
    ->DenseRange(0, int(MarkupFormat::MiniMessageGradient))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyClassicSize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
