// The result dialog: what it reads from an engine, the level by input kind, the wrong-character
// list cut to ten, and both charts to the pixel.
#include "test_support.h"

#include "frame/Globals.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "speedtest/DlgTestResult.h"
#include "frame/numbertext.h"
#include "speedtest/TestResults.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// An engine with fixed answers.
class FixedEngine : public ITypingEngine {
public:
    std::vector<long> speeds{0};
    std::vector<QString> times{QString()};
    std::vector<long> wrongCounts;
    std::vector<QString> wrongChars;
    bool GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) override
    {
        nSpeed = speeds;
        sSpeedTime = times;
        return false;
    }
    bool GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong) override
    {
        if (wrongCounts.empty()) {
            nWrong = {0};
            sWrong = {QString()};
            return false;
        }
        nWrong = wrongCounts;
        sWrong = wrongChars;
        return true;
    }
    void Clear() override {}
    void SaveData(const QString&) override {}
    QString GetInputLine(long) const override { return {}; }
    void CheckString(const QString&) override {}
    bool SetNextLine() override { return false; }
    void BackSpace() override {}
    void StartType() override {}
    void PauseType() override {}
    void StopType() override {}
    double GetTime() const override { return 0; }
    long GetAveSpeed() const override { return 0; }
    void CalTypeSpeed() override {}
    bool SaveInput(const QString&) override { return false; }
};

void Keep(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        w->grab().save(folder + QLatin1Char('/') + name);
    }
}

TEST(TestResult, LabelsKindAndLevel)
{
    g_rcScreen = {0, 0, 1023, 768};
    struct Case {
        QString ime;
        float speed, rate;
        long kind;
        QString level;
    };
    const Case cases[] = {
        // Without an input method the speed counts as words of five: 250 / 5 = 50, a game.
        {"", 250, 90, 0, "Quick Typer"},
        {"Pinyin", 250, 90, 1, "Expert"},
        {"Shuangpin Pinyin", 40, 85, 1, "Master"},
        {"Wubi", 40, 85, 2, "Master"},
        // Free input keeps a rate of 0.
        {"", 100, 0, 0, "Beginner"},
        {"Pinyin", 100, 0, 1, "Junior"},
    };
    for (const Case& c : cases) {
        FixedEngine e;
        e.m_fLastAveSpeed = c.speed;
        e.m_fLastRate = c.rate;
        e.m_nBackSpace = 3;
        DlgTestResult* d = FormInstance<DlgTestResult>();
        EXPECT_TRUE(d->CalChartData(&e, c.ime));
        EXPECT_EQ(d->m_nInputKind, c.kind) << c.ime.toStdString();
        EXPECT_EQ(d->m_strLevel, "Your level is:   " + c.level) << c.ime.toStdString() << " " << c.speed;
        EXPECT_EQ(d->Label3.text(), "Average speed: " + QString::number(c.speed));
        EXPECT_EQ(d->Label4.text(), "Backspace key: 3");
        Unload(d);
    }
    DlgTestResult* d = FormInstance<DlgTestResult>();
    EXPECT_FALSE(d->CalChartData(nullptr, QString()));
    EXPECT_EQ(d->Label2.text(), "Correct rate");
    Unload(d);
}

// The figures read as plain numbers in the learner's own number format: no thousands
// grouping, which English and Chinese locales would otherwise put into 1200 and 1234.
TEST(TestResult, FiguresAreUngroupedInEveryLocale)
{
    DefaultLocaleScope numberFormat;
    struct Case {
        QLocale locale;
        QString rate, speed, backspaces, minutes;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "100", "1200", "1234", "1000.5"},
        {QLocale(QLocale::Chinese, QLocale::China), "100", "1200", "1234", "1000.5"},
        {QLocale(QLocale::German, QLocale::Germany), "100", "1200", "1234", "1000,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        numberFormat.Set(c.locale);
        FixedEngine e;
        e.m_fLastRate = 100;
        e.m_fLastAveSpeed = 1200;
        e.m_nBackSpace = 1234;
        DlgTestResult* d = FormInstance<DlgTestResult>();
        d->CalChartData(&e, QString());
        EXPECT_EQ(d->Label2.text(), "Correct rate:  " + c.rate);
        EXPECT_EQ(d->Label3.text(), "Average speed: " + c.speed);
        EXPECT_EQ(d->Label4.text(), "Backspace key: " + c.backspaces);
        Unload(d);
        // The minute labels of the speed chart are written the same way.
        EXPECT_EQ(PlainNumberText(1000.5), c.minutes);
    }
}

// A count is written out in digits however large: the shortest text of 100000 would be the
// exponent form "1e+05", which free input's Backspaces can reach in a long session.
TEST(TestResult, LargeCountsAreWrittenInDigitsInEveryLocale)
{
    DefaultLocaleScope numberFormat;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(locale.name().toStdString());
        numberFormat.Set(locale);
        FixedEngine e;
        e.m_nBackSpace = 100000;
        DlgTestResult* d = FormInstance<DlgTestResult>();
        d->CalChartData(&e, QString());
        EXPECT_EQ(d->Label4.text().toStdString(), "Backspace key: 100000");
        Unload(d);
        // A fraction keeps its decimal sign.
        EXPECT_EQ(PlainNumberText(0.5).toStdString(), locale.language() == QLocale::German ? "0,5" : "0.5");
    }
}

TEST(TestResult, ElevenWrongCharactersShowTen)
{
    FixedEngine e;
    for (int i = 0; i < 11; ++i) {
        e.wrongCounts.push_back(20 - i);
        e.wrongChars.push_back(QString(QChar(0x4E00 + i)));
    }
    DlgTestResult* d = FormInstance<DlgTestResult>();
    d->CalChartData(&e, QStringLiteral("Pinyin"));
    EXPECT_EQ(d->m_nWrong.size(), 10u);
    EXPECT_EQ(d->m_nMaxWrong, 20);
    Unload(d);
}

TEST(TestResult, EachTickReadsTheValueAtItsHeight)
{
    // Top tick to base line. A single wrong character once read 1 and then 0 seven times.
    const std::pair<long, QStringList> cases[] = {
        {1, {" 1", " 0.9", " 0.7", " 0.6", " 0.4", " 0.3", " 0.1", " 0"}},
        {3, {" 3", " 2.6", " 2.1", " 1.7", " 1.3", " 0.9", " 0.4", " 0"}},
        {10, {" 10", " 9", " 7", " 6", " 4", " 3", " 1", " 0"}},
        {140, {" 140", " 120", " 100", " 80", " 60", " 40", " 20", " 0"}},
    };
    for (const auto& [max, labels] : cases) {
        QStringList got;
        for (int k = 1; k <= 8; ++k)
            got << DlgTestResult::TickLabel(k, max);
        EXPECT_EQ(got, labels) << max;
    }
}

// Each option draws its chart under its own axis titles: the speed chart's x title once read
// "Time(min)".
TEST(TestResult, EachChartCarriesItsTitles)
{
    FixedEngine e;
    e.speeds = {70, 140};
    e.times = {"0.5", "1"};
    e.wrongCounts = {14, 7};
    e.wrongChars = {u"好"_qs, u"你"_qs};
    DlgTestResult* d = FormInstance<DlgTestResult>();
    d->CalChartData(&e, QStringLiteral("Pinyin"));
    struct Case {
        int option;
        QString x, y;
        int style;
    };
    const Case cases[] = {
        {0, "Time(S)", "Typing speed(KPM)", 2},
        {1, "The wrong words", "wrong", 1},
    };
    for (const Case& c : cases) {
        d->optChart_Click(c.option);
        const QImage shown = d->picChart.Image().Image().copy();
        const bool speed = c.option == 0;
        DlgTestResult::DrawChart(d->picChart, speed ? d->m_nMaxSpeed : d->m_nMaxWrong,
                                 speed ? d->m_strSpeedTime : d->m_strWrong, speed ? d->m_nSpeed : d->m_nWrong, c.x,
                                 c.y, c.style);
        EXPECT_TRUE(shown == d->picChart.Image().Image()) << "option " << c.option << " titled " << c.x.toStdString();
    }
    Unload(d);
}

TEST(TestResult, ChartsToThePixel)
{
    FixedEngine e;
    e.speeds = {70, 140};  // the speed chart's largest is its own
    e.times = {"0.5", "1"};
    e.wrongCounts = {14, 7};
    e.wrongChars = {u"好"_qs, u"你"_qs};
    DlgTestResult* d = FormInstance<DlgTestResult>();
    d->CalChartData(&e, QStringLiteral("Pinyin"));
    ASSERT_EQ(d->picChart.size(), QSize(400, 241));
    const KeptImage& img = d->picChart.Image();
    const QRgb fore = QColor(Qt::black).rgb();

    d->optChart_Click(1);
    // Bars: entry i starts at 36 i + 9 and is 18 wide; the largest reaches y 26, half of it 117.
    EXPECT_EQ(img.Pixel(36 + 9 + 5, 100), QColor(148, 219, 214).rgb());
    EXPECT_EQ(img.Pixel(36 + 9 + 5, 27), QColor(148, 219, 214).rgb());
    EXPECT_NE(img.Pixel(36 + 9 + 5, 24), QColor(148, 219, 214).rgb());
    EXPECT_EQ(img.Pixel(36 * 2 + 9 + 5, 130), QColor(148, 219, 214).rgb());
    EXPECT_NE(img.Pixel(36 * 2 + 9 + 5, 110), QColor(148, 219, 214).rgb());
    EXPECT_EQ(img.Pixel(36 + 9 + 17, 100), fore) << "right edge black";
    // Axes: the y axis at x 36 from 13 to 208, the x axis on y 208 to x 378.
    EXPECT_EQ(img.Pixel(36, 13), fore);
    EXPECT_EQ(img.Pixel(36, 150), fore);
    EXPECT_EQ(img.Pixel(300, 208), fore);
    EXPECT_EQ(img.Pixel(378, 208), fore);
    Keep(&d->picChart, "result_wrong_chart.png");

    d->optChart_Click(0);
    // The line from the origin to the first point (x 36 + 18, y 117) and on to (90, 26).
    EXPECT_EQ(img.Pixel(54, 117), fore);
    EXPECT_EQ(img.Pixel(90, 26), fore);
    EXPECT_NE(img.Pixel(36 + 9 + 5, 100), QColor(148, 219, 214).rgb()) << "the bars are gone";
    Keep(&d->picChart, "result_speed_chart.png");
    Unload(d);
}

} // namespace

// Both charts are the same picture on a display of 120 or 144 dpi as at 96 dpi. Drawn at 9
// points of a 144-dpi display, the speed chart's title ran over its top figure.
TEST(TestResult, ChartsAreTheSamePictureOnDenseDisplays)
{
    g_rcScreen = {0, 0, 1023, 768};
    const auto charts = [](int twips) {
        SetTestTwipsPerPixel(twips);
        FixedEngine e;
        e.speeds = {70, 140, 122};
        e.times = {"0.5", "1", "1.5"};
        e.wrongCounts = {14, 7};
        e.wrongChars = {u"好"_qs, u"你"_qs};
        DlgTestResult* d = FormInstance<DlgTestResult>();
        d->CalChartData(&e, QStringLiteral("Pinyin"));
        std::vector<QImage> shown;
        for (const int option : {0, 1}) {
            d->optChart_Click(option);
            shown.push_back(d->picChart.Image().Image().copy());
        }
        Unload(d);
        SetTestTwipsPerPixel(0);
        return shown;
    };
    const std::vector<QImage> usual = charts(15);
    for (const int twips : {12, 10}) {
        const std::vector<QImage> dense = charts(twips);
        for (size_t i = 0; i < usual.size(); ++i)
            EXPECT_TRUE(dense[i] == usual[i]) << "chart " << i << " at " << twips << " twips per pixel";
    }
}
