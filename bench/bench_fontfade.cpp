// The fade generator on short, medium and long lines, beside a plain copy of as many bytes as
// the markup it writes: what memory alone allows. The copy comes twice: into a buffer that
// exists, and into a new one, as the generator must. Long markup is tens of megabytes, and the
// first touch of fresh pages can cost more than the copy itself; to see the generator with the
// pages warm, run with
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1000000000:glibc.malloc.trim_threshold=4000000000
#include "bench/sampletext.h"
#include "fade/fade.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString mixedText(qsizetype characters)
{
    static const QStringList pattern = {
        QStringLiteral("a"),       QStringLiteral("é"),
        QStringLiteral("漢"),      QStringLiteral(" "),
        QStringLiteral("e\u0301"), QStringLiteral("👍🏽"),
        QStringLiteral("b"),       QStringLiteral("👨\u200D👩\u200D👧"),
        QStringLiteral("🇩🇪"),      QStringLiteral("한"),
        QStringLiteral("ß"),       QStringLiteral("!"),
    };
    QString text;
    for (qsizetype k = 0; k < characters; ++k)
        text += pattern[k % pattern.size()];
    return text;
}

// Devanagari with emoji among it: the case where Qt's own rules for the script cut emoji
// apart and the generator joins them again.
QString indicEmojiText(qsizetype characters)
{
    static const QStringList pattern = {
        QStringLiteral("न"), QStringLiteral("म"), QStringLiteral("स्ते"),       QStringLiteral(" "),
        QStringLiteral("🙏"), QStringLiteral("क"), QStringLiteral("👍🏽"), QStringLiteral("।"),
    };
    QString text;
    for (qsizetype k = 0; k < characters; ++k)
        text += pattern[k % pattern.size()];
    return text;
}

void fade(benchmark::State &state, const QString &text)
{
    qsizetype markupBytes = 0;
    for (auto _ : state) {
        Fade fade =
            makeFade(text, RgbColor(0xFF, 0x00, 0x00), RgbColor(), false, {}, false, {}, true);
        markupBytes = fade.markup.size() * qsizetype(sizeof(QChar));
        benchmark::DoNotOptimize(fade.markup.constData());
    }
    const double characters = double(state.range(0));
    state.counters["chars/s"] =
        benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * markupBytes);
}

size_t markupBytes(const QString &text)
{
    const Fade fade =
        makeFade(text, RgbColor(0xFF, 0x00, 0x00), RgbColor(), false, {}, false, {}, true);
    return size_t(fade.markup.size()) * sizeof(QChar);
}

// A plain copy, into a buffer that exists, of as many bytes as the fade of the same text writes.
void copyMarkupSize(benchmark::State &state, const QString &text)
{
    const size_t bytes = markupBytes(text);
    std::vector<char> source(bytes, 'x');
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// The same copy into a buffer allocated for it, as a function that returns new text must.
void copyMarkupSizeToNewBuffer(benchmark::State &state, const QString &text)
{
    const size_t bytes = markupBytes(text);
    std::vector<char> source(bytes, 'x');
    for (auto _ : state) {
        std::unique_ptr<char[]> target(new char[bytes]);
        std::memcpy(target.get(), source.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_FadeAscii(benchmark::State &state)
{
    fade(state, asciiSampleText(state.range(0)));
}

void BM_CopyAsciiMarkup(benchmark::State &state)
{
    copyMarkupSize(state, asciiSampleText(state.range(0)));
}

void BM_NewCopyAsciiMarkup(benchmark::State &state)
{
    copyMarkupSizeToNewBuffer(state, asciiSampleText(state.range(0)));
}

void BM_FadeMixed(benchmark::State &state)
{
    fade(state, mixedText(state.range(0)));
}

void BM_CopyMixedMarkup(benchmark::State &state)
{
    copyMarkupSize(state, mixedText(state.range(0)));
}

void BM_NewCopyMixedMarkup(benchmark::State &state)
{
    copyMarkupSizeToNewBuffer(state, mixedText(state.range(0)));
}

void BM_FadeIndicEmoji(benchmark::State &state)
{
    fade(state, indicEmojiText(state.range(0)));
}

} // namespace

BENCHMARK(BM_FadeAscii)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_CopyAsciiMarkup)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_NewCopyAsciiMarkup)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_FadeMixed)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_CopyMixedMarkup)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_NewCopyMixedMarkup)->Arg(10)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_FadeIndicEmoji)->Arg(10)->Arg(1000)->Arg(1000000);

BENCHMARK_MAIN();
