// Reading coloured markup back: a line of 1,000,000 characters in MiniMessage read alone; read
// and written again in its colours as legacy codes; read, re-fit and written as the command line
// does; and, as the floor, copying the legacy output once (what cat would cost).
#include "bench/discardwriter.h"
#include "bench/sampletext.h"
#include "fade/chunkwriter.h"
#include "fade/fadewriter.h"
#include "fade/markupreader.h"
#include "fade/refit.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

constexpr qsizetype lineCharacters = 1'000'000;

std::string writtenLine(MarkupFormat format, const QString &text)
{
    FadeOptions options;
    options.format = format;
    options.blend = Blend::Linear;
    options.startColor = RgbColor(0xFF, 0x40, 0x00);
    options.via = {ColorStop(RgbColor(0x00, 0xC0, 0xFF))};
    options.endColor = RgbColor(0x80, 0x00, 0xFF);
    const QByteArray utf8 = text.toUtf8();
    std::string markup;
    {
        StringWriter out(markup);
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
    }
    return markup;
}

const std::string &miniMessageLine(bool mixed)
{
    static const std::string ascii =
        writtenLine(MarkupFormat::MiniMessage, asciiSampleText(lineCharacters));
    static const std::string other =
        writtenLine(MarkupFormat::MiniMessage, mixedSampleText(lineCharacters));
    return mixed ? other : ascii;
}

void readMiniMessage(benchmark::State &state)
{
    const std::string &markup = miniMessageLine(state.range(0));
    for (auto _ : state) {
        const MarkupReading reading = markupreader::read(markup, ReadForm::MiniMessage);
        benchmark::DoNotOptimize(reading.colors.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(markup.size()));
}

void readMiniMessageWriteLegacy(benchmark::State &state)
{
    const std::string &markup = miniMessageLine(state.range(0));
    FadeOptions options;
    options.format = MarkupFormat::LegacyAmpersand;
    const FadeWriter writer(options);
    for (auto _ : state) {
        const MarkupReading reading = markupreader::read(markup, ReadForm::MiniMessage);
        std::vector<RgbColor> colors;
        colors.reserve(reading.colors.size());
        for (const auto &c : reading.colors)
            colors.push_back(c.value_or(RgbColor::fromRgb(0xFFFFFF)));
        DiscardWriter out;
        writer.writeLineInColors(reading.text, colors, out);
        benchmark::DoNotOptimize(out.total);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(markup.size()));
}

// The command line's whole path: read, re-fit the colours into a fade, write that fade as
// legacy-hex.
void readRefitWriteLegacyHex(benchmark::State &state)
{
    const std::string &markup = miniMessageLine(state.range(0));
    for (auto _ : state) {
        MarkupReading reading = markupreader::readValid(markup, ReadForm::MiniMessage);
        FadeOptions options;
        options.format = MarkupFormat::LegacyHex;
        if (const std::optional<FadeFit> fit = refitColors(reading.colors))
            fit->applyTo(options);
        DiscardWriter out;
        FadeWriter(options).writeLine(reading.text, out);
        benchmark::DoNotOptimize(out.total);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(markup.size()));
}

// What copying the legacy output once costs: the floor for any reader and writer.
void copyLegacyOutput(benchmark::State &state)
{
    const std::string legacy = writtenLine(MarkupFormat::LegacyAmpersand,
                                           state.range(0) ? mixedSampleText(lineCharacters)
                                                          : asciiSampleText(lineCharacters));
    std::string copy(legacy.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), legacy.data(), legacy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(legacy.size()));
}

} // namespace

BENCHMARK(readMiniMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readMiniMessageWriteLegacy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readRefitWriteLegacyHex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(copyLegacyOutput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
