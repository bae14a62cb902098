// The personal records window driven through its buttons and boxes: opening, the result and
// the placement-test flag, the key-mistake page and both record pages, with every deletion
// confirmed (or refused) in the message box.
#include "login_test_support.h"
#include "manage_test_support.h"

#include "platform/fonts.h"
#include "platform/skin.h"
#include "frame/savefailures.h"
#include "frame/skinservices.h"
#include "users/IUserRecord.h"
#include "users/recordpages.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// The panel in front: the last one shown among the window's panels.
const QWidget* FrontPanel(const FrmUr_Manage& form)
{
    const QWidget* front = nullptr;
    for (QObject* child : form.children()) {
        if (auto* pic = qobject_cast<PictureBox*>(child); pic && !pic->isHidden())
            front = pic;
    }
    return front;
}

template <size_t N>
int ShownBoxes(const std::array<QCheckBox*, N>& boxes)
{
    int shown = 0;
    for (QCheckBox* box : boxes)
        shown += box && !box->isHidden();
    return shown;
}

template <size_t N>
int ExistingBoxes(const std::array<QCheckBox*, N>& boxes)
{
    int existing = 0;
    for (QCheckBox* box : boxes)
        existing += box != nullptr;
    return existing;
}

std::vector<QString> Lessons(qint16 range)
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(range);
    std::vector<QString> out;
    for (qint16 i = 0; i < store.TrainingRecordAmount(range); ++i) {
        double day;
        float speed, rate;
        QString lesson;
        qint16 style;
        store.GetTrainingRecord(range, i, day, speed, rate, lesson, style);
        out.push_back(lesson);
    }
    return out;
}

std::vector<QString> Keys()
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenMistakeRecord(0);
    std::vector<QString> out;
    const qint16 n = store.MistakeENRecordAmount();
    for (qint16 i = 0; i < n; ++i) {
        QString word;
        qint16 amount = 0;
        store.GetMistakeENRecord(i, word, amount, n);
        out.push_back(word);
    }
    return out;
}

} // namespace

// ---- the window

TEST_F(ManageWindowTest, OpensOnTheOverviewWithItsLayout)
{
    FrmUr_Manage& form = Open();
    EXPECT_EQ(form.size(), QSize(690, 470));
    EXPECT_EQ(FrontPanel(form), &form.Pic_Zonghe);
    EXPECT_EQ(form.m_nEnglishPage, 0);
    EXPECT_EQ(form.m_nExamPage, 0);
    EXPECT_EQ(form.Pic_English.geometry(), QRect(11, 53, 547, 367));

    // The page buttons stand in one column, 17 pixels apart, at the first strip's frame size.
    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const int w = SkinBitmapWidth(skin, "BTN_UR_ZONGHE") / 4;
    const int h = SkinBitmapHeight(skin, "BTN_UR_ZONGHE");
    const int pageupWidth = SkinBitmapWidth(skin, "BTN_UR_PAGEUP") / 5;
    FreeSkinLibrary(skin);
    ASSERT_GT(h, 0);
    const XBmpStyleButton* pages[] = {&form.XBtn_Zonghe, &form.XBtn_Jianwei, &form.XBtn_English, &form.XBtn_Exam};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages[i]->geometry(), QRect(565, 90 + i * (h + 17), w, h)) << i;
    EXPECT_EQ(form.XBtn_English_Pagedown.Left(), 15 + form.XBtn_English_Pagedown.Width());
    EXPECT_EQ(form.XBtn_Exam_Pageup.Width(), pageupWidth);
    EXPECT_EQ(form.XBtn_ReTest.pos(), QPoint(426, 426));

    // No settings file: the placement test is offered, and opening writes nothing.
    EXPECT_TRUE(form.Chk_AlwaysTest.isChecked());
    EXPECT_FALSE(UserFileExists("setting.ini"));

    // A page button brings its panel forward; the others keep their drawing behind.
    form.XBtn_Exam.Click();
    EXPECT_EQ(FrontPanel(form), &form.Pic_Exam);
    form.XBtn_Jianwei.Click();
    EXPECT_EQ(FrontPanel(form), &form.Pic_Jianwei);
    form.XBtn_Zonghe.Click();
    EXPECT_EQ(FrontPanel(form), &form.Pic_Zonghe);
}

TEST_F(ManageWindowTest, ClosingKeysGiveTheResultAndKeepTheFlag)
{
    struct Case {
        int key, shift, result;
    };
    for (const Case& c : {Case{Vk::Return, 0, 4}, Case{Vk::Escape, 0, 0}, Case{Vk::F4, AltMask, 0}}) {
        IUserRecord flag;
        flag.CurrentUser("ann");
        flag.IfBeginTest(true);

        Form owner;
        owner.Show(Modeless);
        FrmUr_Manage& form = Open();
        form.m_nRetVal = -1;
        QueueAction([&form, c] {
            form.Chk_AlwaysTest.setFocus();
            form.Chk_AlwaysTest.click();  // switches the offer off, written at once
            form.SendKey(c.key, c.shift);
        });
        form.Show(Modal, &owner);
        ASSERT_TRUE(m_form) << "read before the window is gone";
        EXPECT_FALSE(IsLoaded(m_form.data()));
        EXPECT_EQ(m_form->m_nRetVal, c.result) << c.key;
        EXPECT_FALSE(flag.IfBeginTest()) << c.key;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ManageWindowTest, ReTestAndCloseButtons)
{
    FrmUr_Manage& form = Open();
    form.XBtn_ReTest.Click();
    EXPECT_EQ(m_form->m_nRetVal, 4);
    EXPECT_FALSE(IsLoaded(m_form.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FrmUr_Manage& again = Open();  // a fresh window
    again.Chk_AlwaysTest.click();
    again.Chk_AlwaysTest.click();
    again.XBtn_Sys_Close.Click();
    EXPECT_EQ(m_form->m_nRetVal, 0);
    IUserRecord flag;
    flag.CurrentUser("ann");
    EXPECT_TRUE(flag.IfBeginTest());
    EXPECT_TRUE(UserFileExists("setting.ini"));
}

// ---- key mistakes

TEST_F(ManageWindowTest, KeyPageWithoutScalableKeysShowsTheAxesAlone)
{
    const std::vector<std::vector<std::pair<QByteArray, qint16>>> lists = {
        {},                    // no file
        {{"A", 0}, {"B", -3}}, // counts that cannot be scaled
    };
    for (const auto& keys : lists) {
        if (keys.empty())
            QFile::remove(m_dir.Path(UserFile("MistakeEN.Dat")));
        else
            WriteMistakes(keys);
        FrmUr_Manage& form = Open();
        form.XBtn_Jianwei.Click();
        const KeptImage& image = form.Pic_Jianwei.Image();
        EXPECT_EQ(image.Pixel(32, 100), kBlack);   // vertical axis
        EXPECT_EQ(image.Pixel(32, 40), kBlack);    // its arrowhead
        EXPECT_EQ(image.Pixel(300, 262), kBlack);  // horizontal axis
        EXPECT_EQ(image.Pixel(504, 262), kBlack);  // its arrowhead
        EXPECT_NE(image.Pixel(30, 62), kBlack);    // no scale
        EXPECT_FALSE(form.XBtn_Jianwei_RecordDel.Enabled());
        EXPECT_EQ(ShownBoxes(form.ChkJianwei), 0);
        EXPECT_EQ(ExistingBoxes(form.ChkJianwei), 1);
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The pages' texts are placed in the skin's pixels: on a display of 120 or 144 dpi every page
// is the picture it is at 96 dpi. At 9 points there, "Often wrong key" ran past the key page's
// edge, the record rows' days were cut off and the speed scale's figures ran into each other.
TEST_F(ManageWindowTest, PagesAreTheSamePictureOnDenseDisplays)
{
    WriteMistakes({{"A", 8}, {"B", 4}, {";", 2}});
    WriteRange(0, Records(8));
    WriteRange(3, Records(8));
    const auto pages = [this](int twips) {
        SetTestTwipsPerPixel(twips);
        FrmUr_Manage& form = Open();
        std::vector<QImage> out;
        for (auto [button, pic] : {std::pair{&FrmUr_Manage::XBtn_Zonghe, &FrmUr_Manage::Pic_Zonghe},
                                   {&FrmUr_Manage::XBtn_Jianwei, &FrmUr_Manage::Pic_Jianwei},
                                   {&FrmUr_Manage::XBtn_English, &FrmUr_Manage::Pic_English},
                                   {&FrmUr_Manage::XBtn_Exam, &FrmUr_Manage::Pic_Exam}}) {
            (form.*button).Click();
            out.push_back((form.*pic).Image().Image());
        }
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTestTwipsPerPixel(0);
        return out;
    };
    const std::vector<QImage> usual = pages(15);
    const char* names[] = {"overview", "key mistakes", "drill records", "test records"};
    for (const int twips : {12, 10}) {
        const std::vector<QImage> dense = pages(twips);
        for (size_t i = 0; i < usual.size(); ++i) {
            ASSERT_FALSE(usual[i].isNull()) << names[i];
            EXPECT_TRUE(dense[i] == usual[i]) << names[i] << " at " << twips << " twips per pixel";
        }
    }
}

// Counts gathered over months reach four digits, and five with a year's practice (the list holds
// up to 32767): the scale's figures then ran into the axis, which crossed out their last digit.
// Every figure now ends before the ticks, five-digit ones printed smaller, and each is still
// printed beside its tick.
TEST_F(ManageWindowTest, KeyScaleFiguresStayClearOfTheAxis)
{
    const auto inkIn = [](const KeptImage& image, int left, int right, int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += qGray(image.Pixel(x, y)) < 128;
        return ink;
    };
    for (const qint16 top : {8, 999, 1234, 9876, 12345, 32767}) {
        SCOPED_TRACE(top);
        WriteMistakes({{"A", top}, {"S", 3}});
        FrmUr_Manage& form = Open();
        form.XBtn_Jianwei.Click();
        const KeptImage& image = form.Pic_Jianwei.Image();
        // Below the arrowhead, and left of where the first bar's count is printed.
        EXPECT_EQ(inkIn(image, 33, 50, 44, 262), 0);
        for (int k = 1; k <= 10; ++k) {
            const int tick = MistakeTickY(k);
            // Between the ticks' rows nothing but the axis reaches the ticks' columns.
            EXPECT_EQ(inkIn(image, 29, 32, tick + 1, tick + 10), 0) << k;
            EXPECT_GT(inkIn(image, 0, 29, tick - 8, tick + 8), 0) << k;
        }
        EXPECT_EQ(image.Pixel(32, 150), kBlack);  // the axis itself
        EXPECT_EQ(image.Pixel(30, 62), kBlack);   // the top tick
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Figures that fit keep their place at x 5.
    EXPECT_EQ(MistakeTickLabelLeft(20), 5);
    EXPECT_EQ(MistakeTickLabelLeft(30), 0);
}

TEST_F(ManageWindowTest, KeyBarsStandOnTheAxisUpToTheTopTick)
{
    WriteMistakes({{"B", 4}, {"A", 8}, {"C", 0}});
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    const KeptImage& image = form.Pic_Jianwei.Image();

    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const QImage bar = LoadSkinBitmap(skin, "Ur_histogram");
    FreeSkinLibrary(skin);
    ASSERT_FALSE(bar.isNull());
    const QRgb face = bar.pixel(9, 0);
    EXPECT_EQ(image.Pixel(53 + 9, 62), face);
    EXPECT_NE(image.Pixel(53 + 9, 61), face);
    EXPECT_EQ(image.Pixel(93 + 9, 162), face);
    EXPECT_NE(image.Pixel(93 + 9, 161), face);
    EXPECT_EQ(image.Pixel(30, 62), kBlack);  // the top tick

    EXPECT_EQ(form.m_strMistakeKeys[0], "A");
    EXPECT_EQ(form.m_strMistakeKeys[1], "B");
    // The key counted 0 gets no bar and no box.
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 2);
    ASSERT_TRUE(form.ChkJianwei[1]);
    EXPECT_EQ(form.ChkJianwei[1]->geometry(), QRect(96, 280, 13, 12));
    EXPECT_EQ(form.ChkJianwei[2], nullptr);
}

TEST_F(ManageWindowTest, KeyBoxesToggleTheDeleteButtonAndARefusalKeepsThem)
{
    WriteMistakes({{"A", 8}, {"B", 4}});
    const QByteArray before = ReadUserFile("MistakeEN.Dat");
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    form.ChkJianwei[1]->click();
    EXPECT_TRUE(form.XBtn_Jianwei_RecordDel.Enabled());
    form.ChkJianwei[1]->click();
    EXPECT_FALSE(form.XBtn_Jianwei_RecordDel.Enabled());

    form.ChkJianwei[0]->click();
    AnswerNextMessage(false);
    form.XBtn_Jianwei_RecordDel.Click();
    ExpectAskedToConfirm();
    EXPECT_TRUE(form.ChkJianwei[0]->isChecked());
    EXPECT_TRUE(form.XBtn_Jianwei_RecordDel.Enabled());
    EXPECT_EQ(ReadUserFile("MistakeEN.Dat"), before);

    // Drawing the page again keeps the tick but waits for a click to enable deleting.
    form.XBtn_Jianwei.Click();
    EXPECT_TRUE(form.ChkJianwei[0]->isChecked());
    EXPECT_FALSE(form.XBtn_Jianwei_RecordDel.Enabled());
}

TEST_F(ManageWindowTest, DeletingTickedKeysBringsOnTheNextOnes)
{
    std::vector<std::pair<QByteArray, qint16>> keys;
    for (int i = 0; i < 12; ++i)
        keys.push_back({QByteArray(1, char('A' + i)), static_cast<qint16>(20 - i)});
    WriteMistakes(keys);
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 10);
    EXPECT_EQ(form.m_strMistakeKeys[9], "J");

    for (int i : {0, 3, 9})
        form.ChkJianwei[i]->click();
    AnswerNextMessage(true);
    form.XBtn_Jianwei_RecordDel.Click();
    ExpectAskedToConfirm();
    EXPECT_EQ(Keys(), (std::vector<QString>{"B", "C", "E", "F", "G", "H", "I", "K", "L"}));
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 9);
    EXPECT_EQ(form.m_strMistakeKeys[0], "B");
    EXPECT_EQ(form.m_strMistakeKeys[8], "L");
    for (QCheckBox* box : form.ChkJianwei)
        EXPECT_TRUE(!box || !box->isChecked());
    EXPECT_FALSE(form.XBtn_Jianwei_RecordDel.Enabled());
}

TEST_F(ManageWindowTest, DeletingEveryKeyRemovesTheMistakeFile)
{
    WriteMistakes({{"A", 3}, {"S", 2}, {"D", 1}});
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    for (int i = 0; i < 3; ++i)
        form.ChkJianwei[i]->click();
    AnswerNextMessage(true);
    form.XBtn_Jianwei_RecordDel.Click();
    EXPECT_FALSE(UserFileExists("MistakeEN.Dat"));
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 0);
    EXPECT_EQ(ExistingBoxes(form.ChkJianwei), 1);
    EXPECT_FALSE(form.ChkJianwei[0]->isChecked());
    EXPECT_NE(form.Pic_Jianwei.Image().Pixel(30, 62), kBlack);
    EXPECT_FALSE(form.XBtn_Jianwei_RecordDel.Enabled());
}

TEST_F(ManageWindowTest, KeysThatCannotBeDeletedAreToldAtOnce)
{
    WriteMistakes({{"A", 3}, {"S", 2}});
    ASSERT_TRUE(QDir().mkpath(m_dir.Path(UserFile("temp"))));
    TakeSaveFailures();
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    form.ChkJianwei[0]->click();
    auto seen = AnswerMessages({true, true});
    form.XBtn_Jianwei_RecordDel.Click();
    Settle();
    ASSERT_EQ(seen->texts.size(), 2) << "the confirmation, then the failure";
    const QString told = seen->texts[1];
    EXPECT_TRUE(told.contains("/Users/ann/MistakeEN.Dat")) << told.toStdString();
    EXPECT_TRUE(IsLoaded(&form));
    EXPECT_TRUE(TakeSaveFailures().empty());
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 2) << "both keys are still there";
}

// ---- record pages: one design, tested on both

struct PageUnderTest {
    const char* name;
    qint16 range;
    XBmpStyleButton FrmUr_Manage::*button;
    PictureBox FrmUr_Manage::*pic;
    XBmpStyleButton FrmUr_Manage::*pageup;
    XBmpStyleButton FrmUr_Manage::*pagedown;
    XBmpStyleButton FrmUr_Manage::*del;
    XBmpStyleButton FrmUr_Manage::*clear;
    std::array<QCheckBox*, 5> FrmUr_Manage::*boxes;
    qint16 FrmUr_Manage::*page;
};

class RecordPageTest : public ManageWindowTest, public ::testing::WithParamInterface<PageUnderTest> {
protected:
    const PageUnderTest& P() const { return GetParam(); }
    FrmUr_Manage& OpenPage(const std::vector<RecordRow>& rows)
    {
        WriteRange(P().range, rows);
        FrmUr_Manage& form = Open();
        Click(form, P().button);
        return form;
    }
    static void Click(FrmUr_Manage& form, XBmpStyleButton FrmUr_Manage::*button) { (form.*button).Click(); }
    QCheckBox* Box(FrmUr_Manage& form, int r) const { return (form.*P().boxes)[r]; }
    const std::array<QCheckBox*, 5>& Boxes(FrmUr_Manage& form) const { return form.*P().boxes; }
    const KeptImage& Image(FrmUr_Manage& form) const { return (form.*P().pic).Image(); }
    bool Enabled(FrmUr_Manage& form, XBmpStyleButton FrmUr_Manage::*button) const { return (form.*button).Enabled(); }
    QString FileName() const { return P().range == 0 ? "RecordEN.Dat" : "RecordEX.Dat"; }
};

TEST_P(RecordPageTest, RowsBoxesAndButtonsFollowTheRecordCount)
{
    struct Case {
        int n;
        int rows;
        bool next;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{5, 5, false},
                          Case{6, 5, true}}) {
        if (c.n == 0)
            QFile::remove(m_dir.Path(UserFile(FileName())));
        FrmUr_Manage& form = c.n == 0 ? Open() : OpenPage(Records(c.n));
        if (c.n == 0)
            Click(form, P().button);
        EXPECT_EQ(FrontPanel(form), &(form.*P().pic));
        EXPECT_EQ(ShownBoxes(Boxes(form)), c.rows) << c.n;
        EXPECT_EQ(ExistingBoxes(Boxes(form)), std::max(c.rows, 1)) << c.n;
        EXPECT_FALSE(Enabled(form, P().pageup)) << c.n;
        EXPECT_EQ(Enabled(form, P().pagedown), c.next) << c.n;
        EXPECT_EQ(Enabled(form, P().clear), c.n > 0) << c.n;
        EXPECT_FALSE(Enabled(form, P().del)) << c.n;
        // A chart (its speed scale) only from two records on.
        EXPECT_EQ(Image(form).Pixel(kSpeedTickLeft + 1, SpeedTickY(5)) == kBlack, c.n >= 2) << c.n;
        if (c.rows > 0) {
            EXPECT_EQ(Box(form, 0)->geometry(), QRect(16, 193, 13, 15));
        }

        if (c.n == 6) {
            Click(form, P().pagedown);
            EXPECT_EQ(form.*P().page, 1);
            EXPECT_EQ(ShownBoxes(Boxes(form)), 1);
            EXPECT_EQ(ExistingBoxes(Boxes(form)), 1);
            EXPECT_TRUE(Enabled(form, P().pageup));
            EXPECT_FALSE(Enabled(form, P().pagedown));
            Click(form, P().pageup);
            EXPECT_EQ(form.*P().page, 0);
            EXPECT_EQ(ShownBoxes(Boxes(form)), 5);
        }
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(RecordPageTest, CurvesRunFromTheOldestToTheNewestDay)
{
    // Two records: one segment per curve, oldest at x 42.
    FrmUr_Manage& form = OpenPage({{kToday, 60, 100, "new"}, {kToday - 7, 20, 50, "old"}});
    const KeptImage& image = Image(form);
    EXPECT_EQ(image.Pixel(42, 157), kBlack);  // the slower, older day on the baseline
    EXPECT_EQ(image.Pixel(42, RateY(50)), kRed);
    Unload(&form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same speed and the same rate every day: both curves flat, the rate at its own level.
    FrmUr_Manage& flat = OpenPage(Records(3, 30, 90));
    const KeptImage& flatImage = Image(flat);
    for (int x : {42, 150, 400}) {
        EXPECT_EQ(flatImage.Pixel(x, 27), kBlack) << x;
        EXPECT_EQ(flatImage.Pixel(x, 40), kRed) << x;
    }
    // Ticks stand 13 pixels apart, at the heights the curve uses.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(flatImage.Pixel(kSpeedTickLeft + 1, 157 - 13 * i), kBlack) << i;
}

TEST_P(RecordPageTest, LabelsStandWholeInsideThePageClearOfTheCurves)
{
    // 24 days of a learner who improves, with three-digit speeds; the curves then run through
    // the corners where the day labels stood.
    std::vector<RecordRow> rows;
    for (int i = 0; i < 24; ++i)
        rows.push_back({kToday - i, 130.0f - 40.0f * i / 23, 99.0f - i % 10, "L"});
    FrmUr_Manage& form = OpenPage(rows);
    const KeptImage& image = Image(form);
    const int W = (form.*P().pic).width();
    const auto ink = [&image](int x, int y) {
        const QRgb c = image.Pixel(x, y);
        return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
    };
    // The extent of the text ink in a rectangle: left, right, top, bottom (left > right: none).
    const auto extent = [&ink](int x0, int y0, int x1, int y1) {
        int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (ink(x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };

    // Speed labels: in front of the ticks, none cut at the panel's edge, each as wide as its text.
    for (int i = 0; i < kChartTicks; ++i) {
        const QString label = SpeedLabelText(SpeedTickLabel(90, 130, i));
        const int top = static_cast<int>(SpeedLabelY(i));
        const QRect r = extent(0, top, kSpeedTickLeft, top + image.TextHeight(label));
        SCOPED_TRACE(label.toStdString());
        ASSERT_LE(r.left(), r.right());
        EXPECT_GE(r.left(), 1);
        EXPECT_LT(r.right(), kSpeedTickLeft - 1);
        EXPECT_GE(r.width(), image.TextWidth(label) - 3);
    }

    // Day labels: the newest above the band, right-aligned and whole inside the panel; the
    // oldest below the baseline; the curves never leave the band between them.
    const QRect newest = extent(300, 0, W, kChartBaseline - kChartSpan);
    ASSERT_LE(newest.left(), newest.right());
    EXPECT_LE(newest.right(), W - 2);
    double day = 0;
    {
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(P().range);
        float speed, rate;
        QString lesson;
        qint16 style;
        store.GetTrainingRecord(P().range, 0, day, speed, rate, lesson, style);
    }
    const QString text = ShortDateText(day);
    EXPECT_GE(newest.width(), image.TextWidth(text) - 3) << text.toStdString();
    const QRect oldest = extent(kSpeedTickLeft + 4, kChartBaseline + 1, 300, 190);
    ASSERT_LE(oldest.left(), oldest.right());
    EXPECT_GE(oldest.left(), OldestDayLeft());
    Unload(&form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A lesson label as long as a learner's own article names make it must not be printed over the
// day at the row's end.
TEST_P(RecordPageTest, ALongLessonGivesWayToTheDay)
{
    FrmUr_Manage& form = OpenPage({{kToday, 48, 97.5f, " Text Training Stories:a_walk_along_the_river_in_early_spring.txt"}});
    const KeptImage& image = Image(form);
    const auto inkBetween = [&image](int x0, int x1) {
        int ink = 0;
        for (int y = RowTextTop(0); y < RowTextTop(0) + image.TextHeight("0"); ++y)
            for (int x = x0; x < x1; ++x) {
                const QRgb c = image.Pixel(x, y);
                ink += qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
            }
        return ink;
    };
    EXPECT_EQ(inkBetween(kRowTextRight, kRowDayLeft), 0) << "the row text runs into the day";
    EXPECT_GT(inkBetween(kRowTextRight - 30, kRowTextRight), 0) << "the row text stops well short";
    EXPECT_GT(inkBetween(kRowDayLeft, (form.*P().pic).width()), 0) << "the day";
}

TEST_P(RecordPageTest, ATickStaysWithItsRowAcrossPages)
{
    FrmUr_Manage& form = OpenPage(Records(6));
    Box(form, 0)->click();
    EXPECT_TRUE(Enabled(form, P().del));
    Click(form, P().pagedown);
    EXPECT_TRUE(Box(form, 0)->isChecked());
    EXPECT_TRUE(Enabled(form, P().del));

    AnswerNextMessage(true);
    Click(form, P().del);
    ExpectAskedToConfirm();
    EXPECT_EQ(Lessons(P().range), (std::vector<QString>{"L0", "L1", "L2", "L3", "L4"}));
    EXPECT_EQ(form.*P().page, 0);
    EXPECT_FALSE(Box(form, 0)->isChecked());
    EXPECT_FALSE(Enabled(form, P().del));
    EXPECT_EQ(ShownBoxes(Boxes(form)), 5);
}

TEST_P(RecordPageTest, DeletesExactlyTheCheckedRows)
{
    struct Case {
        std::vector<int> rows;
        std::vector<QString> left;
    };
    for (const Case& c : {Case{{0, 2}, {"L1", "L3", "L4", "L5"}},
                          Case{{0, 1, 2, 3, 4}, {"L5"}}}) {
        FrmUr_Manage& form = OpenPage(Records(6));
        for (int r : c.rows)
            Box(form, r)->click();
        AnswerNextMessage(true);
        Click(form, P().del);
        EXPECT_EQ(Lessons(P().range), c.left);
        EXPECT_EQ(ShownBoxes(Boxes(form)), static_cast<int>(c.left.size()));
        for (QCheckBox* box : Boxes(form))
            EXPECT_TRUE(!box || !box->isChecked());
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Records of one day (a merged file) stand in the rows in the order the chart's look-ups leave
// them, which need not be the file's; a tick deletes the record its row shows.
TEST_P(RecordPageTest, ATickDeletesTheRecordItsRowShowsAmongRecordsOfOneDay)
{
    std::vector<RecordRow> rows;
    const float speeds[] = {30, 50, 10, 50, 40, 20, 50};
    const float rates[] = {80, 60, 90, 70, 60, 95, 80};
    for (int i = 0; i < 7; ++i)
        rows.push_back({kToday, speeds[i], rates[i], "L" + QByteArray::number(i)});
    // The rows' order: the list as opened, after the speed and the rate look-ups of the chart.
    const auto shown = [&] {
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(P().range);
        float high = 0, low = 0, speed = 0, rate = 0;
        store.GetTrainingLimit(P().range, 1, high, low, speed, rate);
        store.GetTrainingLimit(P().range, 2, high, low, speed, rate);
        std::vector<QString> lessons;
        for (qint16 i = 0; i < store.TrainingRecordAmount(P().range); ++i) {
            double day;
            QString lesson;
            qint16 style;
            store.GetTrainingRecord(P().range, i, day, speed, rate, lesson, style);
            lessons.push_back(lesson);
        }
        return lessons;
    };
    for (int r = 0; r < 5; ++r) {
        FrmUr_Manage& form = OpenPage(rows);
        std::vector<QString> left = shown();
        ASSERT_NE(left, Lessons(P().range)) << "the fixture must order the rows apart from the file";
        Box(form, r)->click();
        AnswerNextMessage(true);
        Click(form, P().del);
        left.erase(left.begin() + r);
        std::vector<QString> kept = Lessons(P().range);
        std::sort(left.begin(), left.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, left) << "row " << r;
        Unload(&form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(RecordPageTest, DeletingWithNothingCheckedWritesTheFileAgain)
{
    // A record dated in 1899 is dropped by every save: its absence shows the file was written.
    WriteRange(P().range, Records(6));
    WriteUserFile(FileName(), ReadUserFile(FileName()) + TrainingBytes(-10, 5, 5, "gone", P().range));
    FrmUr_Manage& form = Open();
    Click(form, P().button);
    Box(form, 1)->click();
    Click(form, P().pagedown);  // the ticked box goes with its row; the button stays enabled
    EXPECT_EQ(Box(form, 1), nullptr);
    ASSERT_TRUE(Enabled(form, P().del));

    AnswerNextMessage(true);
    Click(form, P().del);
    EXPECT_EQ(Lessons(P().range).size(), 6u);
    EXPECT_EQ(ReadUserFile(FileName()), RecordFileOf(Records(6), P().range));
    EXPECT_EQ(form.*P().page, 0);
}

TEST_P(RecordPageTest, ARefusedDeletionChangesNothing)
{
    FrmUr_Manage& form = OpenPage(Records(7));
    const QByteArray before = ReadUserFile(FileName());
    Click(form, P().pagedown);
    Box(form, 0)->click();

    AnswerNextMessage(false);
    Click(form, P().del);
    ExpectAskedToConfirm();
    AnswerNextMessage(false);
    Click(form, P().clear);
    ExpectAskedToConfirm();
    EXPECT_EQ(ReadUserFile(FileName()), before);
    EXPECT_EQ(form.*P().page, 1);
    EXPECT_TRUE(Box(form, 0)->isChecked());
    EXPECT_TRUE(Enabled(form, P().del));
}

TEST_P(RecordPageTest, ClearAllRemovesTheFileAndEmptiesThePage)
{
    FrmUr_Manage& form = OpenPage(Records(7));
    Click(form, P().pagedown);
    Box(form, 0)->click();
    AnswerNextMessage(true);
    Click(form, P().clear);
    ExpectAskedToConfirm();
    EXPECT_FALSE(UserFileExists(FileName()));
    EXPECT_EQ(form.*P().page, 0);
    EXPECT_EQ(ShownBoxes(Boxes(form)), 0);
    EXPECT_FALSE(Box(form, 0)->isChecked());
    for (auto button : {P().pageup, P().pagedown, P().del, P().clear})
        EXPECT_FALSE(Enabled(form, button));
}

TEST_F(ManageWindowTest, EachRecordPageKeepsToItsOwnRange)
{
    WriteRange(0, Records(3));
    WriteRange(3, Records(7));
    FrmUr_Manage& form = Open();
    form.XBtn_English.Click();
    form.XBtn_Exam.Click();
    EXPECT_EQ(ShownBoxes(form.ChkEnglish), 3);
    EXPECT_EQ(ShownBoxes(form.ChkExam), 5);
    EXPECT_TRUE(form.XBtn_Exam_Pagedown.Enabled());
    EXPECT_FALSE(form.XBtn_English_Pagedown.Enabled());
    form.XBtn_Exam_Pagedown.Click();
    form.XBtn_English.Click();  // switching pages keeps each page number
    EXPECT_EQ(form.m_nExamPage, 1);
    EXPECT_EQ(form.m_nEnglishPage, 0);
    form.ChkExam[0]->click();
    EXPECT_TRUE(form.XBtn_Exam_RecordDel.Enabled());
    EXPECT_FALSE(form.XBtn_English_RecordDel.Enabled());
}

TEST_F(ManageWindowTest, TabReachesOnlyThePageInFront)
{
    WriteMistakes({{"A", 8}, {"B", 4}});
    WriteRange(0, Records(7));
    WriteRange(3, Records(7));
    FrmUr_Manage& form = Open();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
    struct Page {
        const char* name;
        XBmpStyleButton* button;
        PictureBox* pic;
    };
    const Page pages[] = {
        {"key mistakes", &form.XBtn_Jianwei, &form.Pic_Jianwei},
        {"text-drill records", &form.XBtn_English, &form.Pic_English},
        {"test records", &form.XBtn_Exam, &form.Pic_Exam},
        {"overview", &form.XBtn_Zonghe, &form.Pic_Zonghe},
    };
    // Every page drawn once, so that each has boxes and tool buttons a key could reach.
    for (const Page& page : pages)
        page.button->Click();
    for (const Page& front : pages) {
        front.button->Click();
        form.XBtn_Zonghe.setFocus();
        // Round the window and more: a control on a covered page would take the keyboard out
        // of sight, and Space there would act on records the learner does not see.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget* focus = QApplication::focusWidget();
            for (const Page& covered : pages)
                EXPECT_FALSE(covered.pic != front.pic && covered.pic->isAncestorOf(focus))
                    << "with the " << front.name << " in front, Tab " << i << " reached the " << covered.name;
        }
    }
}

// A confirmed deletion that cannot be saved is told while the page is still open, over the rows
// the file still holds; told only once the window had closed, the deletion seemed to do nothing.
TEST_P(RecordPageTest, ADeletionThatCannotBeSavedIsToldAtOnce)
{
    FrmUr_Manage& form = OpenPage(Records(3));
    // A folder in the way of the work file: every save in the user's folder fails.
    ASSERT_TRUE(QDir().mkpath(m_dir.Path(UserFile("temp"))));
    TakeSaveFailures();
    Box(form, 0)->click();
    auto seen = AnswerMessages({true, true});
    Click(form, P().del);
    Settle();
    ASSERT_EQ(seen->texts.size(), 2) << "the confirmation, then the failure";
    EXPECT_EQ(seen->texts[0], "Are you sure? All the user's data will be deleted!");
    const QString told = seen->texts[1];
    EXPECT_TRUE(told.contains("/Users/ann/" + FileName())) << told.toStdString();
    EXPECT_TRUE(IsLoaded(&form));
    EXPECT_TRUE(TakeSaveFailures().empty()) << "told once, not again when the window closes";
    EXPECT_EQ(ShownBoxes(Boxes(form)), 3) << "the rows show what the file still holds";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RecordPageTest,
    ::testing::Values(
        PageUnderTest{"English", 0, &FrmUr_Manage::XBtn_English, &FrmUr_Manage::Pic_English,
                      &FrmUr_Manage::XBtn_English_Pageup, &FrmUr_Manage::XBtn_English_Pagedown,
                      &FrmUr_Manage::XBtn_English_RecordDel, &FrmUr_Manage::XBtn_English_RecordClear,
                      &FrmUr_Manage::ChkEnglish, &FrmUr_Manage::m_nEnglishPage},
        PageUnderTest{"Exam", 3, &FrmUr_Manage::XBtn_Exam, &FrmUr_Manage::Pic_Exam,
                      &FrmUr_Manage::XBtn_Exam_Pageup, &FrmUr_Manage::XBtn_Exam_Pagedown,
                      &FrmUr_Manage::XBtn_Exam_RecordDel, &FrmUr_Manage::XBtn_Exam_RecordClear,
                      &FrmUr_Manage::ChkExam, &FrmUr_Manage::m_nExamPage}),
    [](const ::testing::TestParamInfo<PageUnderTest>& info) { return std::string(info.param.name); });

TEST_F(ManageWindowTest, WithoutTheSkinLibraryAxesTextsAndBoxesStillShow)
{
    ASSERT_TRUE(QFile::remove(m_dir.Path("Bitmap/1024_CH.dll")));
    WriteMistakes({{"A", 8}, {"B", 4}});
    WriteRange(0, Records(3));
    FrmUr_Manage& form = Open();
    form.XBtn_Jianwei.Click();
    EXPECT_EQ(form.Pic_Jianwei.Image().Pixel(32, 100), kBlack);
    EXPECT_EQ(form.Pic_Jianwei.Image().Pixel(30, 62), kBlack);
    EXPECT_EQ(ShownBoxes(form.ChkJianwei), 2);
    form.XBtn_English.Click();
    EXPECT_EQ(ShownBoxes(form.ChkEnglish), 3);
    EXPECT_EQ(form.Pic_English.Image().Pixel(42, 27), kBlack);  // the oldest, fastest day
}
