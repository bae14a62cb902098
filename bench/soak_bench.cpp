// A learner's long session: each window of the program opened and left again and again, as
// from the home screen, with a few keys typed and its dialogs opened where it has them. What
// must not grow with the number of openings: resident memory, open file descriptors, threads,
// live objects under the program's windows, running timers and the windows themselves.
//
// Counters, each the growth from the tenth opening to the last (the first openings fill the
// caches that are meant to be filled once): rss_growth_kB, fd_growth, thread_growth,
// object_growth, timer_growth, window_growth; and the figures after the last opening (fds,
// objects, windows). Run with --benchmark_filter to soak one window; with SOAK_TRACE set, each
// opening's figures and the program's windows are printed, and each dialog answered.
#include "bench_support.h"

#include "drills/frame/drillmodules.h"
#include "drills/keys/frmEn_KeyTrain_Advanced.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/keys/frmEn_NumPad.h"
#include "drills/text/DlgEn_ArticleTrainSetting.h"
#include "drills/text/frmEn_ArticleTrain.h"
#include "drills/words/frmEn_WordTrain.h"
#include "frame/mainroutes.h"
#include "placement/DlgUr_BeginTestResult.h"
#include "placement/Frm_BeginTest.h"
#include "placement/placementoffer.h"
#include "speedtest/DlgSelLsn.h"
#include "speedtest/frmFreeType.h"
#include "speedtest/frmTest.h"
#include "users/FrmUr_Manage.h"
#include "record_bytes.h"
#include "users/LoginRoad.h"

#include <QApplication>
#include <QDirIterator>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

namespace {

constexpr int kOpenings = 100;
constexpr int kSettled = 10;

struct Figures {
    long rssKiB = 0;
    long fds = 0;
    long threads = 0;
    long objects = 0;
    long timers = 0;
    long windows = 0;
};

long Entries(const char* folder)
{
    long n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

void CountObjects(const QObject* o, long& objects, long& timers)
{
    ++objects;
    if (const auto* t = qobject_cast<const QTimer*>(o); t && t->isActive())
        ++timers;
    for (const QObject* child : o->children())
        CountObjects(child, objects, timers);
}

Figures Measure()
{
    Figures f;
    f.rssKiB = ResidentKilobytes();
    f.fds = Entries("/proc/self/fd");
    f.threads = Entries("/proc/self/task");
    const QWidgetList tops = QApplication::topLevelWidgets();
    f.windows = tops.size();
    for (const QWidget* w : tops)
        CountObjects(w, f.objects, f.timers);
    CountObjects(qApp, f.objects, f.timers);
    return f;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Answers every modal form from inside its loop, by default as a learner who presses Esc: the
// dialogs cancel, the message boxes say No.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<Qt::Key(Form*)> answer = [](Form*) { return Qt::Key_Escape; })
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [answer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<Form*>(w);
                if (form && form->ShowingModal() && form->isVisible()) {
                    if (qEnvironmentVariableIsSet("SOAK_TRACE"))
                        qInfo("answering %s", form->metaObject()->className());
                    // Qt::Key_unknown: the answer has clicked a button itself.
                    if (const Qt::Key key = answer(form); key != Qt::Key_unknown)
                        QTest::keyClick(form, key);
                    return;
                }
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// An installation folder of the run's own: the built skin and sounds, a copy of the built
// lessons and texts (the junior drill rewrites one), the user amy with a placement offer
// switched off and a record of each kind for the records pages and the top list.
class SoakInstall {
public:
    SoakInstall()
    {
        ShareBuiltSkinAndSounds(m_dir);
        const QString data = BuiltInstallation() + QStringLiteral("/Data");
        QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                m_dir.Write(QStringLiteral("Data") + path.mid(data.size()), file.readAll());
        }
        // A short first lesson, so that a run of keys ends it again and again.
        m_dir.Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"), "Soak\r\nfj dk\r\n");
        m_dir.Write(QStringLiteral("User.ini"), "amy;\r\n");
        m_dir.Write(QStringLiteral("Users/amy/setting.ini"), "[Main]\r\nBeginTest=0\r\n");
        OpenBenchScreen(m_dir, 1024, 768);
        // The module tabs as the program wires them.
        auto& modules = EnglishModuleWindows();
        modules[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
        modules[ModuleKeySenior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Advanced>()); };
        modules[ModuleWord] = [] { return static_cast<Form*>(FormInstance<frmEn_WordTrain>()); };
        modules[ModuleText] = [] { return static_cast<Form*>(FormInstance<frmEn_ArticleTrain>()); };
        g_strUserName = QStringLiteral("amy");
        // Thirty days of records, newest first as the store keeps them, for the charts.
        for (const auto& [file, range] : {std::pair{"RecordEN.Dat", qint16(0)}, std::pair{"RecordEX.Dat", qint16(3)}}) {
            QByteArray bytes;
            for (int day = 0; day < 30; ++day)
                bytes += TrainingBytes(46000.0 - day, 20.0f + float(day), 90.0f, "Soak", range);
            m_dir.Write(QStringLiteral("Users/amy/") + QLatin1String(file), bytes);
        }
        QByteArray mistakes;
        for (const char* key : {"a", "s", "d", "f"})
            mistakes += MistakeBytes(key, 3);
        m_dir.Write(QStringLiteral("Users/amy/MistakeEN.Dat"), mistakes);
    }
    ~SoakInstall()
    {
        Settle();
        CloseBenchScreen(nullptr);
    }

private:
    TempInstall m_dir;
};

void TypeSome(QWidget* w, const char* keys)
{
    for (const char* c = keys; *c; ++c)
        QTest::keyClick(w, *c);
    Settle();
}

template <class W>
W* OpenDrill()
{
    W* w = FormInstance<W>();
    w->Show(Modeless, FormInstance<Frm_Main>());
    Settle();
    return w;
}

// `before` runs once, then `opening` once an iteration.
void Soak(benchmark::State& state, const std::function<void()>& opening, const std::function<void()>& before = {},
          std::function<Qt::Key(Form*)> answer = [](Form*) { return Qt::Key_Escape; })
{
    SoakInstall install;
    ModalAnswerer answers(std::move(answer));
    if (before)
        before();
    Figures settled;
    int n = 0;
    for (auto _ : state) {
        opening();
        Settle();
        if (++n == kSettled)
            settled = Measure();
        if (qEnvironmentVariableIsSet("SOAK_TRACE")) {
            const Figures f = Measure();
            QString names;
            for (QWidget* w : QApplication::topLevelWidgets())
                names += QLatin1String(w->metaObject()->className()) + QLatin1Char('/') + w->objectName() + (w->isVisible() ? "+ " : "- ");
            qInfo("%d rss %ld fds %ld threads %ld objects %ld timers %ld %s", n, f.rssKiB, f.fds, f.threads, f.objects, f.timers, qPrintable(names));
        }
    }
    const Figures last = Measure();
    // A window the run kept open goes before the next run's screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(w); form && IsLoaded(form) && !qobject_cast<Frm_Main*>(form))
            Unload(form);
    state.counters["rss_growth_kB"] = double(last.rssKiB - settled.rssKiB);
    state.counters["fd_growth"] = double(last.fds - settled.fds);
    state.counters["thread_growth"] = double(last.threads - settled.threads);
    state.counters["object_growth"] = double(last.objects - settled.objects);
    state.counters["timer_growth"] = double(last.timers - settled.timers);
    state.counters["window_growth"] = double(last.windows - settled.windows);
    state.counters["fds"] = double(last.fds);
    state.counters["objects"] = double(last.objects);
    state.counters["windows"] = double(last.windows);
}

void JuniorKeyDrill(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmEn_KeyTrain_Basic>();
        TypeSome(w, "fjdkx");
        w->BtnSetting.Click();
        w->BtnSelectLesson.Click();
        w->BtnClose_Click();
    });
}

void NumPadDrill(benchmark::State& state)
{
    Soak(state, [] {
        auto* junior = OpenDrill<frmEn_KeyTrain_Basic>();
        junior->btnToNumpad.Click();
        Settle();
        auto* w = FormInstance<frmEn_NumPad>();
        TypeSome(w, "4561");
        w->BtnClose_Click();
    });
}

void SeniorKeyDrill(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmEn_KeyTrain_Advanced>();
        TypeSome(w, "asdf ");
        w->BtnSetting.Click();
        w->BtnSelectLesson.Click();
        w->BtnClose_Click();
    });
}

void WordDrill(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmEn_WordTrain>();
        TypeSome(w, "word ");
        w->BtnSetting.Click();
        w->BtnSelectLesson.Click();
        w->BtnClose_Click();
    });
}

void TextDrill(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmEn_ArticleTrain>();
        TypeSome(w, "The ");
        w->BtnSetting.Click();
        w->BtnSelectLesson.Click();
        w->BtnClose_Click();
    });
}

// The module tabs all round: junior, senior, word, text drill and back to the home screen.
void ModuleTabs(benchmark::State& state)
{
    Soak(state, [] {
        OpenDrill<frmEn_KeyTrain_Basic>()->SwitchToTab(ModuleKeySenior);
        Settle();
        FormInstance<frmEn_KeyTrain_Advanced>()->SwitchToTab(ModuleWord);
        Settle();
        FormInstance<frmEn_WordTrain>()->SwitchToTab(ModuleText);
        Settle();
        FormInstance<frmEn_ArticleTrain>()->BtnClose_Click();
    });
}

void SpeedTest(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmTest>();
        TypeSome(&w->rtfCursor, "Lunch ");
        w->BtnOver_Click();  // the result dialog
        Settle();
        w->BtnScore_Click();  // the top list
        w->BtnSetting_Click();
        w->BtnSelectLesson_Click();
        w->BtnClose_Click();
    });
}

void FreeInput(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<frmFreeType>();
        TypeSome(&w->rtfCursor, "free ");
        w->BtnSetting_Click();
        w->BtnClose_Click();
    });
}

void PlacementTest(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = OpenDrill<Frm_BeginTest>();
        TypeSome(w, "The ");
        w->BtnClose_Click();
    });
}

// The personal records window with each of its pages, the record pages turned.
void PersonalRecords(benchmark::State& state)
{
    Soak(state, [] {
        QPointer<FrmUr_Manage> w = FormInstance<FrmUr_Manage>();
        QTimer::singleShot(0, [w] {
            if (!w)
                return;
            for (XBmpStyleButton* button : {&w->XBtn_Zonghe, &w->XBtn_Jianwei, &w->XBtn_English, &w->XBtn_English_Pagedown,
                                            &w->XBtn_Exam, &w->XBtn_Exam_Pagedown, &w->XBtn_Sys_Close})
                if (w && button->Click)
                    button->Click();
        });
        w->Show(Modal, FormInstance<Frm_Main>());
        if (w)
            Unload(w);
    });
}

// Many lessons in one opening of the junior key drill: each iteration types thirty of the
// keys it asks for, ending the short lesson several times (No to the question starts it anew).
void JuniorLessons(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = FormInstance<frmEn_KeyTrain_Basic>();
        for (int i = 0; i < 30 && IsLoaded(w); ++i) {
            const QString expected = w->Engine().CurrentKey;
            QTest::keyClick(w, expected.isEmpty() ? 'f' : expected.at(0).toLatin1());
            QCoreApplication::processEvents();
        }
    }, [] { OpenDrill<frmEn_KeyTrain_Basic>(); });
}

// Many speed tests in one opening: each iteration types a line, ends the test (the result
// dialog) and takes the text again from the lesson chooser (OK).
void SpeedTests(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = FormInstance<frmTest>();
        TypeSome(&w->rtfCursor, "Lunch is the meal ");
        w->BtnOver_Click();
        Settle();
        w->BtnSelectLesson_Click();
    }, [] { OpenDrill<frmTest>(); },
    [](Form* form) { return qobject_cast<DlgSelLsn*>(form) ? Qt::Key_Return : Qt::Key_Escape; });
}

// Many free-input tests in one opening: each iteration types a line and ends the test, which
// stores the day's record and shows the result dialog, and takes free input again from the text
// chooser (OK, free input being its first choice).
void FreeInputs(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = FormInstance<frmFreeType>();
        TypeSome(&w->rtfCursor, "Typed from paper ");
        w->BtnOver_Click();
        Settle();
        w->BtnSelectLesson_Click();
    }, [] { OpenDrill<frmFreeType>(); },
    [](Form*) { return Qt::Key_Return; });
}

// The text drill's three styles in turn in one opening, each chosen in its settings dialog,
// a few keys typed in each.
void TextDrillStyles(benchmark::State& state)
{
    static int style = 0;
    Soak(state, [] {
        auto* w = FormInstance<frmEn_ArticleTrain>();
        style = (style + 1) % 3;
        w->BtnSetting.Click();
        Settle();
        TypeSome(w, "The ");
    }, [] { OpenDrill<frmEn_ArticleTrain>(); },
    [](Form* form) {
        if (auto* d = qobject_cast<DlgEn_ArticleTrainSetting*>(form)) {
            QRadioButton* styles[] = {&d->optUIStyle0, &d->optUIStyle1, &d->optUIStyle2};
            styles[style]->setChecked(true);
            return Qt::Key_Return;
        }
        return Qt::Key_Escape;
    });
}

// Placement tests one after another in one opening: a few words typed, Finish, Again.
void PlacementAgain(benchmark::State& state)
{
    Soak(state, [] {
        auto* w = FormInstance<Frm_BeginTest>();
        TypeSome(w, "The ");
        w->XBtn_Finish_Click();
    }, [] { OpenDrill<Frm_BeginTest>(); },
    [](Form* form) {
        if (auto* d = qobject_cast<DlgUr_BeginTestResult*>(form)) {
            d->XBtn_Again.Click();
            return Qt::Key_unknown;
        }
        return Qt::Key_Escape;
    });
}

// Log-out and login again as the same learner, the placement offer answered No.
void LogOutAndIn(benchmark::State& state)
{
    Soak(state, [] { LoginUser(*FormInstance<Frm_Main>()); });
}

void Openings(benchmark::internal::Benchmark* b)
{
    b->Iterations(kOpenings)->Unit(benchmark::kMillisecond);
}

BENCHMARK(JuniorKeyDrill)->Apply(Openings);
BENCHMARK(NumPadDrill)->Apply(Openings);
BENCHMARK(SeniorKeyDrill)->Apply(Openings);
BENCHMARK(WordDrill)->Apply(Openings);
BENCHMARK(TextDrill)->Apply(Openings);
BENCHMARK(ModuleTabs)->Apply(Openings);
BENCHMARK(SpeedTest)->Apply(Openings);
BENCHMARK(FreeInput)->Apply(Openings);
BENCHMARK(PlacementTest)->Apply(Openings);
BENCHMARK(PersonalRecords)->Apply(Openings);
BENCHMARK(LogOutAndIn)->Apply(Openings);
BENCHMARK(JuniorLessons)->Apply(Openings);
BENCHMARK(SpeedTests)->Apply(Openings);
BENCHMARK(FreeInputs)->Apply(Openings);
BENCHMARK(TextDrillStyles)->Apply(Openings);
BENCHMARK(PlacementAgain)->Apply(Openings);

}  // namespace
