// Opening the top list at a large installation: 200 users with 1,000 speed-test records each.
// The dialog's load reads every record file, gathers, ranks the visible rows and draws them.
// Reports the median, the 99th percentile and the slowest opening.
#include "percentiles.h"

#include "frame/Globals.h"
#include "speedtest/DlgHighScore.h"
#include "test_support.h"
#include "users/recordfiles.h"

#include "platform/formregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

void TopListOpens(benchmark::State& state)
{
    const int users = int(state.range(0));
    const int records = int(state.range(1));
    TempInstall dir;
    QByteArray list;
    for (int u = 0; u < users; ++u) {
        const QString name = QStringLiteral("learner%1").arg(u);
        list += name.toLatin1() + ";\r\n";
        std::vector<TrainingRecord> recs;
        for (int r = 0; r < records; ++r)
            recs.push_back({45000.0 - r, float(20 + (r * 7 + u) % 90), float(80 + r % 20),
                            QStringLiteral("Printed Text"), 3});
        dir.Write(QStringLiteral("Users/%1/RecordEX.Dat").arg(name), WriteTrainingRecords(recs));
    }
    dir.Write(QStringLiteral("User.ini"), list);
    QString installed = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (installed.isEmpty())
        installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora");
    QFile skin(installed + QStringLiteral("/Bitmap/1024_CH.dll"));
    if (skin.open(QIODevice::ReadOnly))
        dir.Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
    g_strAppPath = dir.Root();
    g_rcScreen = {0, 0, 1023, 768};

    std::vector<double> ms;
    size_t entries = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        DlgHighScore* dlg = FormInstance<DlgHighScore>();
        dlg->grab();  // the drawn rows reach the screen
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        entries = dlg->Entries().size();
        Unload(dlg);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["entries"] = double(entries);
    ReportPercentiles(state, ms, "ms");
}
BENCHMARK(TopListOpens)->Args({200, 1000})->Args({20, 1000})->ArgNames({"users", "records"})
    ->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
