// The whole colorize command of the main window (generator, preview colouring, HTML box) on
// texts of growing length, headless.
#include "application.h"
#include "choicecombobox.h"
#include "mainwindow.h"
#include "sampletext.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Colorizes with the window's choices of format and blend, and with equal colours merged or not.
void colorizeWith(benchmark::State &state, const QString &format, const QString &blend, bool merge,
                  const QString &text)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();
    window.findChild<QCheckBox *>(QStringLiteral("ckbAutoColorize"))->setChecked(false);
    window.findChild<ChoiceComboBox *>(QStringLiteral("cbxFormat"))->setChoice(format);
    window.findChild<ChoiceComboBox *>(QStringLiteral("cbxBlend"))->setChoice(blend);
    window.findChild<QCheckBox *>(QStringLiteral("ckbMerge"))->setChecked(merge);
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    auto *html = window.findChild<QPlainTextEdit *>(QStringLiteral("memHTML"));
    input->setText(text);
    for (auto _ : state) {
        generate->click();
        benchmark::DoNotOptimize(html->document()->characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The classic markup: FONT tags in integer steps.
void BM_Colorize(benchmark::State &state)
{
    colorizeWith(state, QStringLiteral("font"), QStringLiteral("steps"), false,
                 asciiSampleText(state.range(0)));
}

// Each of the window's formats, on plain text and on text of several scripts and emoji.
void BM_ColorizeFormat(benchmark::State &state, const char *format, bool mixed)
{
    const qsizetype length = state.range(0);
    colorizeWith(state, QString::fromLatin1(format), QStringLiteral("steps"), false,
                 mixed ? mixedSampleText(length) : asciiSampleText(length));
}

void BM_ColorizeSpanOklab(benchmark::State &state)
{
    colorizeWith(state, QStringLiteral("span"), QStringLiteral("oklab"), false,
                 asciiSampleText(state.range(0)));
}

// Linear, since the classic steps give a long text one colour throughout: one tag in all.
void BM_ColorizeBbcodeMerge(benchmark::State &state)
{
    colorizeWith(state, QStringLiteral("bbcode"), QStringLiteral("linear"), true,
                 asciiSampleText(state.range(0)));
}

// The same, with the window painted afterwards, as the user sees it.
void BM_ColorizeAndPaint(benchmark::State &state)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    input->setText(asciiSampleText(state.range(0)));
    for (auto _ : state) {
        generate->click();
        window.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_Colorize)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// Each within 1.2 times the classic row at 100,000 characters.
BENCHMARK(BM_ColorizeSpanOklab)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorizeBbcodeMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, font, "font", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, span, "span", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, bbcode, "bbcode", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, minimessage, "minimessage", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, legacy_hex, "legacy-hex", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, json, "json", false)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, font_mixed, "font", true)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, json_mixed, "json", true)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorizeAndPaint)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    // The window restores and saves its settings: keep them away from the user's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
