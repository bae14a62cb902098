// One key through the whole free-input window: the key and its character through the cursor
// box, the engine, the input line and the cursor box's placing, then the status row as the next
// timer tick draws it. Letters and, every tenth key, a Chinese commit; Enter at each line end
// so pages turn. Sound off and on, two screen sizes. Page turns are reported apart.
#include "key_timings.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/screen.h"
#include "speedtest/frmFreeType.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kKeys = 5000;

QString BuiltInstallation()
{
    const QString env = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    return !env.isEmpty() ? env : QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora");
}

void FreeTypeKey(benchmark::State& state)
{
    const int W = int(state.range(0));
    const int H = int(state.range(1));
    TempInstall dir;
    for (const char* file : {"Bitmap/1024_CH.dll", "Sound/SoundEffect/Type.WAV"}) {
        QFile f(BuiltInstallation() + QLatin1Char('/') + QLatin1String(file));
        if (f.open(QIODevice::ReadOnly))
            dir.Write(QLatin1String(file), f.readAll());
    }
    dir.Write(QStringLiteral("Users/amy/setting.ini"), QByteArray());
    SetTestScreenSize(W, H);
    FormInstance<Frm_Main>();
    g_strAppPath = dir.Root();
    g_strUserName = QStringLiteral("amy");
    g_rcScreen = {0, 0, W - 1, H};
    g_nNewLine = 0;
    g_nChSound = int(state.range(2));
    frmFreeType* w = FormInstance<frmFreeType>();
    w->Show(Modeless, FormInstance<Frm_Main>());
    QCoreApplication::processEvents();

    KeyTimings keys;
    KeyTimings turns;
    int n = 0;
    for (auto _ : state) {
        const long pageBefore = w->m_nPage;
        const auto t0 = std::chrono::steady_clock::now();
        if (n % 10 == 9) {
            QInputMethodEvent e(QString(), {});
            e.setCommitString(QString::fromUtf8("好"));
            QCoreApplication::sendEvent(&w->rtfCursor, &e);
        } else {
            QTest::keyClick(&w->rtfCursor, char('a' + n % 26));
        }
        w->tmrTime_Timer();
        QCoreApplication::processEvents();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        (w->m_nPage != pageBefore ? turns : keys).Add(us);
        ++n;
    }
    keys.Report(state);
    state.counters["pages"] = double(w->m_nPage);
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTestScreenSize(0, 0);
}

// Page turns alone: Enter on the tenth line of a page.
void FreeTypePageTurn(benchmark::State& state)
{
    TempInstall dir;
    QFile skin(BuiltInstallation() + QStringLiteral("/Bitmap/1024_CH.dll"));
    if (skin.open(QIODevice::ReadOnly))
        dir.Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
    SetTestScreenSize(1920, 1080);
    FormInstance<Frm_Main>();
    g_strAppPath = dir.Root();
    g_rcScreen = {0, 0, 1919, 1080};
    frmFreeType* w = FormInstance<frmFreeType>();
    w->Show(Modeless, FormInstance<Frm_Main>());
    QTest::keyClick(&w->rtfCursor, 'a');
    KeyTimings turns;
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(&w->rtfCursor, 'a');
            QTest::keyClick(&w->rtfCursor, Qt::Key_Return);
        }
        QTest::keyClick(&w->rtfCursor, 'a');
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyClick(&w->rtfCursor, Qt::Key_Return);
        QCoreApplication::processEvents();
        turns.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    turns.Report(state);
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTestScreenSize(0, 0);
}

} // namespace

BENCHMARK(FreeTypeKey)
    ->Args({1024, 768, 0})->Args({1024, 768, 1})->Args({1920, 1080, 0})->Args({1920, 1080, 1})
    ->ArgNames({"W", "H", "sound"})->Iterations(kKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreeTypePageTurn)->Iterations(200)->Unit(benchmark::kMicrosecond);
