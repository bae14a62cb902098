// One key press through the whole junior key drill and number-pad drill window, as a learner
// types: the key routing and the drill's key-down filter, the on-screen keyboard's press,
// judging, the key caps (a new row at each new item), the finger guide, the keyboard's
// key-checked event, the status row and the repaint of what changed. Every tenth key is wrong.
// Goal: under 2 ms per key, the same for the last thousand keys of a 10,000-key run as for the
// first, and no growth in memory.
//
// Counters: p50_us, p99_us and max_us per key; first_1k_us and last_1k_us are the mean
// microseconds per key of the first and the last thousand keys; rss_growth_kB is the resident
// memory gained over the run.
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/keys/frmEn_NumPad.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "key_timings.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kKeys = 10000;

QString BuiltInstall() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora/"); }

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A lesson longer than the run, so the end-of-lesson question never comes.
QByteArray LongLesson(const char* alphabet, int itemLength)
{
    QByteArray text = "Bench\r\n";
    const int letters = static_cast<int>(strlen(alphabet));
    int n = 0;
    for (int item = 0; item < 2 * kKeys / itemLength; ++item) {
        for (int i = 0; i < itemLength; ++i)
            text += alphabet[(n++ * 7 + item) % letters];
        text += (item % 8 == 7) ? "\r\n" : " ";
    }
    return text + "\r\n";
}

// An installation folder with the built skin and sounds, the two lessons and a settings file
// with the sound mode.
class BenchInstall {
public:
    explicit BenchInstall(int soundMode)
    {
        const QString built = BuiltInstall();
        Copy(built, QStringLiteral("Bitmap/1024_CH.dll"));
        for (const QString& folder : {QStringLiteral("Sound/SoundEffect"), QStringLiteral("Sound/MusicKeyboard")})
            for (const QString& name : QDir(built + folder).entryList(QDir::Files))
                Copy(built, folder + QLatin1Char('/') + name);
        m_dir.Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"), LongLesson("asdfjkl;ghqweruiopzxcvm,./", 6));
        m_dir.Write(QStringLiteral("Data/English/T_Character/Numpad/00.txt"), LongLesson("0123456789+-*/.", 5));
        m_dir.Write(QStringLiteral("Users/setting.ini"),
                    QStringLiteral("[Main]\r\nEnSound=%1\r\n").arg(soundMode).toLatin1());
        g_strAppPath = m_dir.Root();
        g_strUserName.clear();
    }

private:
    void Copy(const QString& from, const QString& relative)
    {
        QFile file(from + relative);
        if (file.open(QIODevice::ReadOnly))
            m_dir.Write(relative, file.readAll());
    }
    TempInstall m_dir;
};

void UseScreen(int W, int H)
{
    SetTestInstallationFolder(BuiltInstall());
    SetTestScreenSize(W, H);
    FormInstance<Frm_Main>();
    g_rcScreen = {0, 0, W - 1, H};
}

Qt::Key KeypadKey(QChar c)
{
    switch (c.unicode()) {
    case '+': return Qt::Key_Plus;
    case '-': return Qt::Key_Minus;
    case '*': return Qt::Key_Asterisk;
    case '/': return Qt::Key_Slash;
    case '.': return Qt::Key_Period;
    default: return static_cast<Qt::Key>(Qt::Key_0 + c.digitValue());
    }
}

template <class Window>
void KeyPress(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const int soundMode = static_cast<int>(state.range(2));
    UseScreen(W, H);
    BenchInstall install(soundMode);
    ResetKeyState();
    Window* w = FormInstance<Window>();
    QCoreApplication::processEvents();
    constexpr bool numpad = std::is_same_v<Window, frmEn_NumPad>;

    const long rssBefore = ResidentKiB();
    KeyTimings times;
    int n = 0;
    for (auto _ : state) {
        times.Start();
        const QChar expected = w->Engine().CurrentKey.at(0);
        if (numpad) {
            const QChar c = (n % 10 == 9) ? QChar(expected == u'1' ? u'2' : u'1') : expected;
            QTest::keyClick(w, KeypadKey(c), Qt::KeypadModifier);
        } else {
            const char c = (n % 10 == 9) ? (expected == u'b' ? 'n' : 'b') : static_cast<char>(expected.unicode());
            QTest::keyClick(w, c);
        }
        // The keyboard's key-checked event and the repaint of what changed, then the status
        // row as the next timer tick draws it.
        QCoreApplication::sendPostedEvents();
        w->UpdateStatus(false);
        QCoreApplication::processEvents();
        times.Stop();
        ++n;
    }
    times.Report(state);
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKiB() - rssBefore);
    state.counters["wrong_keys"] = w->Engine().KeyCount - w->Engine().RightCount;
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTestScreenSize(0, 0);
    SetTestInstallationFolder({});
}

void JuniorKeyPress(benchmark::State& state) { KeyPress<frmEn_KeyTrain_Basic>(state); }
void NumPadKeyPress(benchmark::State& state) { KeyPress<frmEn_NumPad>(state); }

// Screen size and sound mode (0 silent, 1 click, 2 notes).
void Screens(benchmark::internal::Benchmark* b)
{
    for (const auto& [W, H] : {std::pair{1024, 768}, std::pair{1920, 1080}})
        for (int sound : {0, 1, 2})
            b->Args({W, H, sound});
    b->ArgNames({"W", "H", "sound"})->Iterations(kKeys)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(JuniorKeyPress)->Apply(Screens);
BENCHMARK(NumPadKeyPress)->Apply(Screens);

}  // namespace
