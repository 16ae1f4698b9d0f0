// Fitting a fade to a length limit: a line of characters fitted to 256, 512 and 2,000 characters
// of output, in the game-chat formats such limits come from. A 1,000-character line cannot fit
// in 256 or 512 at all, so those limits also have lines short enough to fit in one colour, with
// room left for more.
#include "bench/discardwriter.h"
#include "bench/sampletext.h"
#include "fade/fadewriter.h"
#include "fade/linefitter.h"

#include <benchmark/benchmark.h>

namespace {

// Arguments: the line's characters, the limit, the format.
void BM_Fit(benchmark::State &state)
{
    FadeOptions options;
    options.format = MarkupFormat(state.range(2));
    options.blend = Blend::Oklab;
    options.startColor = RgbColor(0xFF, 0x00, 0x00);
    options.via = {RgbColor(0x00, 0xFF, 0x00)};
    options.endColor = RgbColor(0x00, 0x00, 0xFF);
    const FadeWriter writer(options);
    const LineFitter fitter(writer, state.range(1));
    const std::string text = asciiSampleText(state.range(0)).toStdString();
    LineFitter::Fit fit;
    for (auto _ : state) {
        DiscardWriter out;
        fit = fitter.writeLine(text, out);
        out.flush();
    }
    state.SetLabel(std::string(markupFormatName(options.format)) +
                   (fit.fits ? ", " + std::to_string(fit.colors) + " colours" : ", does not fit"));
}

void lines(benchmark::internal::Benchmark *b)
{
    for (const int format :
         {int(MarkupFormat::LegacyHex), int(MarkupFormat::MiniMessage), int(MarkupFormat::Json)}) {
        for (const int limit : {256, 512, 2000})
            b->Args({1000, limit, format});
        b->Args({200, 256, format});
        b->Args({400, 512, format});
    }
}

} // namespace

BENCHMARK(BM_Fit)->Apply(lines)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
