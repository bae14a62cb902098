// One main for every benchmark program: a QApplication on the offscreen platform, so window
// benchmarks can build and paint forms without a display.
#include "platform/modules.h"
#include "test_support.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Benchmarks run from build/bench/; the modules are in the built installation folder.
    SetModuleFolder(BuiltInstallation());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
