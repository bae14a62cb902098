// The personal records window on damaged record and mistake files: every page, as a click on its
// button draws it (and the window opening, which draws the overview), must stay under 100 ms
// whatever the files hold. Each damaged file stands in for all three files the window reads.
// Reported per case: p50, p99 and max of the single draws, in milliseconds.
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "test_support.h"
#include "users/FrmUr_Manage.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

QByteArray Training(double day, float speed, float rate, const QByteArray& lesson)
{
    QByteArray out(18, '\0');
    quint64 d;
    quint32 s, r;
    std::memcpy(&d, &day, 8);
    std::memcpy(&s, &speed, 4);
    std::memcpy(&r, &rate, 4);
    qToLittleEndian(d, out.data());
    qToLittleEndian(s, out.data() + 8);
    qToLittleEndian(r, out.data() + 12);
    qToLittleEndian(static_cast<quint16>(lesson.size()), out.data() + 16);
    return out + lesson + QByteArray(2, '\0');
}

enum Damage { Infinity, NotANumber, Random100MB, CutMidRecord, LongestLessons };

// The same bytes serve as training file and mistake file: read as the other kind they are
// damaged just as well.
QByteArray DamagedFile(Damage damage)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    switch (damage) {
    case Infinity:  // two records, 44 bytes, the second with a correct rate of +infinity
        return Training(45004, 30, 95, "ab") + Training(45005, 31, inf, "ab");
    case NotANumber:
        return Training(45004, nan, 95, "ab") + Training(45005, 31, nan, "ab") + Training(45003, 20, 90, "ok");
    case Random100MB: {
        std::mt19937_64 random(7);
        QByteArray bytes(100 << 20, '\0');
        for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
            const quint64 v = random();
            std::memcpy(bytes.data() + i, &v, 8);
        }
        return bytes;
    }
    case CutMidRecord: {
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i)
            bytes += Training(45005 - i, 20 + i % 50, 90, "Text Training: a lesson");
        return bytes.left(bytes.size() - 7);
    }
    case LongestLessons: {  // whole records whose lessons take the longest length a record can
        QByteArray bytes;
        for (int i = 0; i < 64; ++i)
            bytes += Training(45005 - i, 20 + i, 90, QByteArray(65535, static_cast<char>('a' + i % 26)));
        return bytes;
    }
    }
    return {};
}

struct DamagedUser {
    explicit DamagedUser(Damage damage)
    {
        g_strAppPath = dir.Root();
        g_strUserName = QStringLiteral("ann");
        SetTestToday(QDate(2023, 3, 20));
        QFile skin(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora/Bitmap/1024_CH.dll"));
        if (skin.open(QIODevice::ReadOnly))
            dir.Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
        const QByteArray bytes = DamagedFile(damage);
        for (const char* name : {"RecordEN.Dat", "RecordEX.Dat", "MistakeEN.Dat"})
            dir.Write(QStringLiteral("Users/ann/") + QLatin1String(name), bytes);
    }
    ~DamagedUser()
    {
        if (IsLoaded<FrmUr_Manage>())
            Unload(FormInstance<FrmUr_Manage>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTestToday(QDate());
        g_strUserName.clear();
        g_strAppPath.clear();
    }
    TempInstall dir;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

enum Page { Open, Overview, KeyMistakes, English, Exam };

void DamagedPage(benchmark::State& state)
{
    DamagedUser user(static_cast<Damage>(state.range(0)));
    const Page page = static_cast<Page>(state.range(1));
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        if (page == Open && IsLoaded<FrmUr_Manage>()) {
            Unload(FormInstance<FrmUr_Manage>());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        clock.start();
        FrmUr_Manage* form = FormInstance<FrmUr_Manage>();
        switch (page) {
        case Open:
            break;
        case Overview:
            form->XBtn_Zonghe.Click();
            break;
        case KeyMistakes:
            form->XBtn_Jianwei.Click();
            break;
        case English:
            form->XBtn_English.Click();
            break;
        case Exam:
            form->XBtn_Exam.Click();
            break;
        }
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        ms.push_back(elapsed);
    }
    ReportPercentiles(state, ms);
}
BENCHMARK(DamagedPage)
    ->ArgNames({"damage", "page"})
    ->ArgsProduct({{Infinity, NotANumber, Random100MB, CutMidRecord, LongestLessons}, {Open, Overview, KeyMistakes, English, Exam}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
