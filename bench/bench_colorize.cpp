// The whole colorize command of the main window (generator, preview colouring, HTML box) on
// texts of growing length, headless.
#include "bench/sampletext.h"
#include "mainwin/application.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/mainwindow.h"
#include "settings/settingskey.h"
#include "widgets/gradientstrip.h"
#include "widgets/markupview.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The window as on a first run, shown: what an earlier benchmark's window kept is forgotten
// before it reads its settings, so that no choice of one (a length limit, say) changes what the
// next measures.
struct FreshWindow
{
    FreshWindow()
    {
        window.show();
        QApplication::processEvents();
        child<QCheckBox>("ckbAutoColorize")->setChecked(false);
    }
    template<typename T> T *child(const char *name)
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }
    void choose(const char *list, const QString &choice)
    {
        child<ChoiceComboBox>(list)->setChoice(choice);
    }

    const bool forgotten = [] {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brisklane"),
                  QStringLiteral("Fadewright"))
            .clear();
        return true;
    }();
    MainWindow window;
};

// Colorizes with the window's choices of format and blend, and with equal colours merged or not.
void colorizeWith(benchmark::State &state, const QString &format, const QString &blend, bool merge,
                  const QString &text)
{
    FreshWindow fresh;
    fresh.choose("cbxFormat", format);
    fresh.choose("cbxBlend", blend);
    fresh.child<QCheckBox>("ckbMerge")->setChecked(merge);
    auto *generate = fresh.child<QPushButton>("btnGenerate");
    auto *html = fresh.child<MarkupView>("memHTML");
    fresh.child<QLineEdit>("edInput")->setText(text);
    for (auto _ : state) {
        generate->click();
        benchmark::DoNotOptimize(html->toPlainText().size());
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

// The process's resident memory in megabytes, as the system counts it.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Enter to the window painted, as the user waits for it: the colorize command, then every
// paint and layout it leaves behind, in the given format and blend, through the given stops
// ("#RRGGBB@position;...") and fitted to the given limit (0: none).
void BM_ColorizeAndPaint(benchmark::State &state, const char *format, const char *blend,
                         const char *stops = "", int limit = 0)
{
    FreshWindow fresh;
    fresh.choose("cbxFormat", QString::fromLatin1(format));
    fresh.choose("cbxBlend", QString::fromLatin1(blend));
    fresh.child<GradientStrip>("gstFade")->setStopsText(QString::fromLatin1(stops));
    if (limit > 0) {
        fresh.child<QCheckBox>("ckbFitTo")->setChecked(true);
        fresh.child<QSpinBox>("spnFitTo")->setValue(limit);
    }
    auto *generate = fresh.child<QPushButton>("btnGenerate");
    fresh.child<QLineEdit>("edInput")->setText(asciiSampleText(state.range(0)));
    for (auto _ : state) {
        generate->click();
        fresh.window.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rss_MB"] = residentMegabytes();
}

// One key and the repaint it causes: a letter, or Backspace to take the last one back, so the
// text keeps its length over the iterations.
void typeOrErase(QWidget *target, bool &typed)
{
    const int key = typed ? Qt::Key_Backspace : Qt::Key_A;
    const QString text = typed ? QString() : QStringLiteral("a");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    target->repaint();
    QApplication::processEvents();
    typed = !typed;
}

// A key typed into an input that holds a long text, to the input repainted: a letter at the
// end, then Backspace, so the text keeps its length. Each iteration is one key.
void BM_KeyIntoLongInput(benchmark::State &state)
{
    FreshWindow fresh;
    auto *input = fresh.child<QLineEdit>("edInput");
    input->setText(asciiSampleText(state.range(0)));
    input->setFocus(Qt::OtherFocusReason);
    input->end(false);
    fresh.window.repaint();
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state)
        typeOrErase(input, typed);
}

// A key typed into the input with AutoColorize on, to the window answering: a short text
// colorizes between two keys, a long one waits for a pause in the typing (never reached here).
void BM_KeyWithAutoColorize(benchmark::State &state)
{
    FreshWindow fresh;
    fresh.child<QCheckBox>("ckbAutoColorize")->setChecked(true);
    auto *input = fresh.child<QLineEdit>("edInput");
    input->setText(asciiSampleText(state.range(0)));
    input->setFocus(Qt::OtherFocusReason);
    input->end(false);
    fresh.window.repaint();
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state)
        typeOrErase(input, typed);
}

// A key typed at the end of the code a long text makes (span, OKLab: the longest code), to the
// box repainted: a letter, then Backspace, so the code keeps its length.
void BM_KeyIntoLongCode(benchmark::State &state)
{
    FreshWindow fresh;
    fresh.choose("cbxFormat", QStringLiteral("span"));
    fresh.choose("cbxBlend", QStringLiteral("oklab"));
    fresh.child<QLineEdit>("edInput")->setText(asciiSampleText(state.range(0)));
    fresh.child<QPushButton>("btnGenerate")->click();
    auto *code = fresh.child<MarkupView>("memHTML");
    code->setFocus(Qt::OtherFocusReason);
    code->setCursorPosition(code->toPlainText().size());
    fresh.window.repaint();
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : state)
        typeOrErase(code, typed);
}

// Resident memory once a long text is colorized and painted, and again after the text is
// replaced by a short one and colorized: what the long fade leaves behind. Run it on its own
// (--benchmark_filter=Memory), since earlier runs in the process raise the figures.
void BM_MemoryAfterLongFade(benchmark::State &state)
{
    FreshWindow fresh;
    auto *input = fresh.child<QLineEdit>("edInput");
    auto *generate = fresh.child<QPushButton>("btnGenerate");
    double afterLong = 0;
    double afterShort = 0;
    for (auto _ : state) {
        input->setText(asciiSampleText(state.range(0)));
        generate->click();
        fresh.window.repaint();
        QApplication::processEvents();
        afterLong = residentMegabytes();
        input->clear();
        input->setText(asciiSampleText(20));
        generate->click();
        fresh.window.repaint();
        QApplication::processEvents();
        afterShort = residentMegabytes();
    }
    state.counters["rss_long_MB"] = afterLong;
    state.counters["rss_short_MB"] = afterShort;
}

// The window's longest text, timed in milliseconds.
void atTheLimit(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Colorize)->Arg(100)->Arg(10000)->Arg(30000)->Apply(atTheLimit);
// Each within 1.2 times the classic row at 100,000 characters.
BENCHMARK(BM_ColorizeSpanOklab)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorizeBbcodeMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColorizeFormat, font, "font", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, span, "span", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, bbcode, "bbcode", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, minimessage, "minimessage", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, legacy_hex, "legacy-hex", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, json, "json", false)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, font_mixed, "font", true)->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeFormat, json_mixed, "json", true)->Apply(atTheLimit);
// Enter to paint at the window's limit: each under 150 ms, every format and blend.
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, font_steps, "font", "steps")
    ->Arg(100)
    ->Arg(10000)
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, span_oklab, "span", "oklab")->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, bbcode_linear, "bbcode", "linear")->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, minimessage_oklab, "minimessage", "oklab")
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, legacy_hex_linear, "legacy-hex", "linear")
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, json_oklab, "json", "oklab")->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, legacy_section_oklch, "legacy-section", "oklch")
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, legacy_ampersand_hsv, "legacy-ampersand", "hsv")
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, minimessage_gradient, "minimessage-gradient", "linear")
    ->Apply(atTheLimit);
// With stops, and fitted to a limit the full fade overruns.
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, span_oklch_stops, "span", "oklch", "#00FF00@0.3;#0000FF@0.6")
    ->Apply(atTheLimit);
BENCHMARK_CAPTURE(BM_ColorizeAndPaint, span_oklab_fit, "span", "oklab", "#00FF00@0.5", 1000000)
    ->Apply(atTheLimit);
// Key to repaint: under 16 ms at 100,000 characters.
BENCHMARK(BM_KeyIntoLongInput)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Under 16 ms: at 2,000 characters the colorize comes between two keys.
BENCHMARK(BM_KeyWithAutoColorize)->Arg(100)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyIntoLongCode)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Under 80 MB after the long fade, under 60 MB after the short one.
BENCHMARK(BM_MemoryAfterLongFade)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    // The window restores and saves its settings: keep them away from the user's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    SettingsKey::setUserFolder(settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
