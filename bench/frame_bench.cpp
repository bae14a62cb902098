// The painting a user waits on: the home screen from start to its first paint, a training
// window's whole background, and the progress bar that the status refresh redraws every 500 ms.
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/skinservices.h"

#include "platform/PictureBox.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A bare form whose image and child picture box take the drawing, so the painting functions run
// without loading a real window.
class Surface : public Form {};

QString InstallDir() { return QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")); }

void UseScreen(int W, int H)
{
    // Unlike the folder handed to SetTestInstallationFolder, this path ends in a slash.
    g_strAppPath = InstallDir() + QStringLiteral("/");
    // Right is W - 1 but bottom is the full H: 1024 x 768 gives {0, 0, 1023, 768}.
    g_rcScreen = {0, 0, W - 1, H};
}

void StartUpToFirstPaint(benchmark::State& state)
{
    // Folder and screen size are set before the loop because the main window takes the folder as
    // it loads.
    SetTestInstallationFolder(InstallDir());
    SetTestScreenSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Frm_Main* main = FormInstance<Frm_Main>();
        main->repaint();
        // Unloading stays off the clock, yet must happen each round so that the next FormInstance
        // builds the window afresh.
        state.PauseTiming();
        Unload(main);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    SetTestScreenSize(0, 0);
    SetTestInstallationFolder({});
}
BENCHMARK(StartUpToFirstPaint)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void TrainingBackground(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    UseScreen(W, H);
    Surface form;
    form.resize(W, H);
    form.Image().EnsureSize();
    PictureBox progress(&form);
    LayoutPoint points[kLayoutPoints];
    // Centres a 994-pixel-wide layout: x starts at 15 for W = 1024 and at 463 for W = 1920.
    for (int i = 0; i < kLayoutPoints; ++i)
        points[i] = {(W - 994) / 2 + 100 * i, 100 + 40 * i};
    for (auto _ : state)
        PaintTrainingBackground(0, 2, form.Image(), progress, points);
}
BENCHMARK(TrainingBackground)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void ProgressBar(benchmark::State& state)
{
    UseScreen(1024, 768);
    Surface form;
    form.resize(1024, 768);
    PictureBox progress(&form);
    LayoutPoint points[kLayoutPoints];
    PaintTrainingBackground(0, 2, form.Image(), progress, points);
    int percent = 0;
    // Cycles through 0 to 100 inclusive, then starts again at 0, so the time averages over short
    // and long bars.
    for (auto _ : state)
        DrawProgressBar(progress, percent++ % 101);
}
BENCHMARK(ProgressBar)->Unit(benchmark::kMicrosecond);

} // namespace
