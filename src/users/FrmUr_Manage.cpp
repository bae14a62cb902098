#include "users/FrmUr_Manage.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "frame/numbertext.h"
#include "frame/savefailures.h"
#include "frame/skinservices.h"
#include "platform/formregistry.h"
#include "platform/skin.h"
#include "users/IUserRecord.h"
#include "users/recordpages.h"
#include "users/recorddate.h"

#include <QPolygon>

#include <algorithm>

namespace {

const QString kConfirmText = QStringLiteral("Are you sure? All the user's data will be deleted!");
const QString kConfirmTitle = QStringLiteral("Confirm");

// Every deletion of the window asks first; only Yes goes on.
bool ConfirmDeletion()
{
    return ShowMessage(kConfirmText, kConfirmTitle, IconQuestion, ButtonsYesNo) == 6;
}

void PrintAt(KeptImage& image, double x, double y, const QString& text)
{
    image.CurrentX = x;
    image.CurrentY = y;
    image.Print(text);
}

// Places a button at its strip's frame size and gives it the strip.
void PlaceButton(XBmpStyleButton& button, SkinHandle skin, const QString& strip, int nFrames,
                 int left, int top)
{
    const int w = SkinBitmapWidth(skin, strip) / nFrames;
    const int h = SkinBitmapHeight(skin, strip);
    button.setGeometry(left, top, w, h);
    if (nFrames == 4)
        button.SetButton(skin, strip);
    else
        button.SetButtonEx(skin, strip, nFrames);
}

// The boxes are smaller than the style's own check box: its mark is drawn to fit them.
QCheckBox* SmallBox(QWidget* parent, int w, int h)
{
    auto* box = new QCheckBox(parent);
    box->resize(w, h);
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 0px; } QCheckBox::indicator { width: %1px; height: %2px; }")
                           .arg(w - 2)
                           .arg(std::min(w, h) - 2));
    return box;
}

bool AnyChecked(const QCheckBox* const* boxes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (boxes[i] && boxes[i]->isChecked())
            return true;
    }
    return false;
}

// A page's list in the order its rows show it: the chart's speed and rate look-ups sort it, and
// leave records of one day (a merged file) in an order that need not be the file's.
void PutInRowOrder(IUserRecord& store, qint16 range)
{
    if (store.TrainingRecordAmount(range) < 2)
        return;
    float high = 0, low = 0, speed = 0, rate = 0;
    store.GetTrainingLimit(range, 1, high, low, speed, rate);
    store.GetTrainingLimit(range, 2, high, low, speed, rate);
}

} // namespace

FrmUr_Manage::FrmUr_Manage()
    : XBtn_Zonghe(this), XBtn_Jianwei(this), XBtn_English(this), XBtn_Exam(this),
      Pic_Zonghe(this), Pic_Jianwei(this), Pic_English(this), Pic_Exam(this), XBtn_ReTest(this),
      Chk_AlwaysTest(this), XBtn_Jianwei_RecordDel(&Pic_Jianwei),
      XBtn_English_Pageup(&Pic_English), XBtn_English_Pagedown(&Pic_English),
      XBtn_English_RecordDel(&Pic_English), XBtn_English_RecordClear(&Pic_English),
      XBtn_Exam_Pageup(&Pic_Exam), XBtn_Exam_Pagedown(&Pic_Exam), XBtn_Exam_RecordDel(&Pic_Exam),
      XBtn_Exam_RecordClear(&Pic_Exam),
      m_English{0, QStringLiteral("UR_ENGLISH_BACK"), Pic_English, XBtn_English_Pageup,
                XBtn_English_Pagedown, XBtn_English_RecordDel, XBtn_English_RecordClear,
                ChkEnglish, m_nEnglishPage},
      m_Exam{3, QStringLiteral("UR_Exam_BACK"), Pic_Exam, XBtn_Exam_Pageup, XBtn_Exam_Pagedown,
             XBtn_Exam_RecordDel, XBtn_Exam_RecordClear, ChkExam, m_nExamPage}
{
    setWindowTitle(QStringLiteral("Personal Management"));
    XBtn_Zonghe.Click = [this] { XBtn_Zonghe_Click(); };
    XBtn_Jianwei.Click = [this] { XBtn_Jianwei_Click(); };
    XBtn_English.Click = [this] { XBtn_English_Click(); };
    XBtn_Exam.Click = [this] { XBtn_Exam_Click(); };
    XBtn_ReTest.Click = [this] { XBtn_ReTest_Click(); };
    XBtn_Jianwei_RecordDel.Click = [this] { XBtn_Jianwei_RecordDel_Click(); };
    XBtn_English_Pageup.Click = [this] { XBtn_English_Pageup_Click(); };
    XBtn_English_Pagedown.Click = [this] { XBtn_English_Pagedown_Click(); };
    XBtn_English_RecordDel.Click = [this] { XBtn_English_RecordDel_Click(); };
    XBtn_English_RecordClear.Click = [this] { XBtn_English_RecordClear_Click(); };
    XBtn_Exam_Pageup.Click = [this] { XBtn_Exam_Pageup_Click(); };
    XBtn_Exam_Pagedown.Click = [this] { XBtn_Exam_Pagedown_Click(); };
    XBtn_Exam_RecordDel.Click = [this] { XBtn_Exam_RecordDel_Click(); };
    XBtn_Exam_RecordClear.Click = [this] { XBtn_Exam_RecordClear_Click(); };

    Chk_AlwaysTest.setText(QStringLiteral("Always test your typing practice"));
    // Only the user's click writes the flag; ticking it at opening must not.
    connect(&Chk_AlwaysTest, &QCheckBox::clicked, this, [this] { Chk_AlwaysTest_Click(); });

    for (PictureBox* pic : {&Pic_Zonghe, &Pic_Jianwei, &Pic_English, &Pic_Exam})
        pic->hide();

    // Nothing is ticked yet, so nothing can be deleted; the record pages set their paging and
    // clear-all buttons on every drawing.
    for (XBmpStyleButton* button :
         {&XBtn_Jianwei_RecordDel, &XBtn_English_Pageup, &XBtn_English_Pagedown,
          &XBtn_English_RecordDel, &XBtn_English_RecordClear, &XBtn_Exam_Pageup,
          &XBtn_Exam_Pagedown, &XBtn_Exam_RecordDel, &XBtn_Exam_RecordClear})
        button->SetEnabled(false);

    MakeJianweiBox(0)->hide();
    MakeRecordBox(m_English, 0)->hide();
    MakeRecordBox(m_Exam, 0)->hide();
}

void FrmUr_Manage::Form_Load()
{
    SetKeyPreview(true);
    m_nEnglishPage = 0;
    m_nExamPage = 0;
    InitSkin();
    SkinDialog(*this, QStringLiteral("Personal Management"));
    XBtn_Zonghe_Click();

    IUserRecord store;
    store.CurrentUser(g_strUserName);
    Chk_AlwaysTest.setChecked(store.IfBeginTest());
}

void FrmUr_Manage::Form_Unload(int& Cancel)
{
    (void)Cancel;  // never refused
}

void FrmUr_Manage::InitSkin()
{
    resize(690, 470);
    const SkinScope skin;
    const QString pageStrip = QStringLiteral("BTN_UR_ZONGHE");
    const int w = SkinBitmapWidth(skin.Handle(), pageStrip) / 4;
    const int h = SkinBitmapHeight(skin.Handle(), pageStrip);
    const std::pair<XBmpStyleButton*, const char*> pages[] = {
        {&XBtn_Zonghe, "BTN_UR_ZONGHE"},
        {&XBtn_Jianwei, "BTN_UR_MISTAKEJIANWEI"},
        {&XBtn_English, "BTN_UR_ENGLISH"},
        {&XBtn_Exam, "BTN_UR_EXAM"},
    };
    int top = 90;
    for (const auto& [button, strip] : pages) {
        button->setGeometry(565, top, w, h);
        button->SetButton(skin.Handle(), QString::fromLatin1(strip));
        top += h + 17;
    }
    for (PictureBox* pic : {&Pic_Zonghe, &Pic_Jianwei, &Pic_English, &Pic_Exam})
        pic->setGeometry(11, 53, 547, 367);

    const SkinHandle s = skin.Handle();
    PlaceButton(XBtn_ReTest, s, QStringLiteral("BTN_UR_RETEST"), 4, 426, 426);
    Chk_AlwaysTest.setGeometry(20, 432, 399, 17);
    PlaceButton(XBtn_Jianwei_RecordDel, s, QStringLiteral("BTN_UR_RECORDDELSEL"), 5, 304, 320);
    for (RecordPage* page : {&m_English, &m_Exam}) {
        PlaceButton(page->Pageup, s, QStringLiteral("BTN_UR_PAGEUP"), 5, 15, 325);
        PlaceButton(page->Pagedown, s, QStringLiteral("BTN_UR_PAGEDOWN"), 5, 15, 325);
        page->Pagedown.SetLeft(15 + page->Pagedown.Width());
        PlaceButton(page->RecordDel, s, QStringLiteral("BTN_UR_RECORDDELSEL"), 5, 325, 325);
        PlaceButton(page->RecordClear, s, QStringLiteral("BTN_UR_RECORDCLEARALL"), 5, 435, 325);
    }
}

void FrmUr_Manage::ShowPageBack(PictureBox& pic, const QString& strBitmap)
{
    pic.show();
    pic.Image().SetOn(true);
    pic.raise();
    // The panels behind are covered whole, so hiding them changes nothing on screen; it keeps
    // Tab and Space off their boxes and tool buttons, which the learner cannot see (Space on a
    // covered Clear All would clear another page's records). Their drawings and ticks stay.
    for (PictureBox* other : {&Pic_Zonghe, &Pic_Jianwei, &Pic_English, &Pic_Exam}) {
        if (other != &pic)
            other->hide();
    }
    const SkinScope skin;
    pic.Image().Copy(0, 0, LoadSkinBitmap(skin.Handle(), strBitmap));
}

// ---- overview

void FrmUr_Manage::XBtn_Zonghe_Click()
{
    KeptImage& image = Pic_Zonghe.Image();
    image.Clear();
    ShowPageBack(Pic_Zonghe, QStringLiteral("UR_ZONGHE_BACK"));
    // The pages' texts are placed in the skin's pixels: on a dense display they keep the
    // pixel size of 9 points at 96 dpi, or they run past the page and over each other.
    image.FontSize = SurfacePoints(image, 9);

    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenTrainingRecord(0);
    float M = 0, unusedMin = 0, unusedSpeed = 0, unusedRate = 0;
    store.GetTrainingLimit(0, 1, M, unusedMin, unusedSpeed, unusedRate);
    float S = 0, R = 0;
    store.GetTrainingAverage(0, S);
    store.GetTrainingVeracityAverage(0, R);

    const std::array<QString, 4> lines = OverviewLines(M, S, R);
    const int tops[4] = {48, 78, 111, 141};
    for (int i = 0; i < 4; ++i)
        PrintAt(image, 23, tops[i], lines[i]);
}

// ---- key mistakes

QCheckBox* FrmUr_Manage::MakeJianweiBox(int Index)
{
    QCheckBox* box = SmallBox(&Pic_Jianwei, 13, 12);
    connect(box, &QCheckBox::toggled, this, [this, Index] { ChkJianwei_Click(Index); });
    ChkJianwei[Index] = box;
    return box;
}

void FrmUr_Manage::XBtn_Jianwei_Click()
{
    XBtn_Jianwei_RecordDel.SetEnabled(false);
    KeptImage& image = Pic_Jianwei.Image();
    ShowPageBack(Pic_Jianwei, QStringLiteral("UR_MISTAKEJIANWEI_BACK"));
    image.FontSize = SurfacePoints(image, 9);

    image.Line(32, 43, 32, 262, Qt::black);
    PrintAt(image, 12, 17, QStringLiteral("Wrong number"));
    image.FillPolygon(QPolygon({QPoint(32, 32), QPoint(29, 43), QPoint(35, 43)}), Qt::black);
    image.Line(32, 262, 501, 262, Qt::black);
    PrintAt(image, 446, 269, QStringLiteral("Often wrong key"));
    image.FillPolygon(QPolygon({QPoint(512, 262), QPoint(501, 265), QPoint(501, 259)}), Qt::black);

    m_strMistakeKeys.fill(QString());
    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenMistakeRecord(0);
    const int n = store.MistakeENRecordAmount();
    if (n == 0)
        return;
    QString topKey;
    qint16 M = 0;
    store.GetMistakeENRecord(0, topKey, M, kMistakeBarsShown);
    // Counts that cannot be scaled (a hand-made or damaged file) leave the axes alone.
    if (!MistakeChartDrawable(M))
        return;

    // Counts of five digits (the list holds up to 32767) are wider than the room left of the
    // ticks even from the page's edge, and the ticks crossed them out. A scale whose top figure
    // does not fit is printed without the blanks around its figures and, where that is not
    // enough, smaller, every figure in the size the top one needs, each ending before the ticks
    // and level with its tick as before.
    const double scaleFontSize = image.FontSize;
    const int textHeight = image.TextHeight(QStringLiteral("0"));
    const bool bare = image.TextWidth(PrintedNumber(MistakeTickLabel(M, 10))) > kMistakeTickLabelRoom;
    if (bare) {
        const QString widest = DoubleNumberText(MistakeTickLabel(M, 10));
        while (image.TextWidth(widest) > kMistakeTickLabelRoom - 1 && image.FontSize > kSmallestScaleFontSize)
            image.FontSize -= 0.25;
    }
    const int top = (textHeight - image.TextHeight(QStringLiteral("0"))) / 2 - 4;
    for (int k = 0; k <= 10; ++k) {
        image.Line(29, MistakeTickY(k), 32, MistakeTickY(k), Qt::black);
        const int value = MistakeTickLabel(M, k);
        const QString label = bare ? DoubleNumberText(value) : PrintedNumber(value);
        const int left = bare ? std::max(0, kMistakeTickLabelRoom - 1 - image.TextWidth(label))
                              : MistakeTickLabelLeft(image.TextWidth(label));
        PrintAt(image, left, MistakeTickY(k) + top, label);
    }
    image.FontSize = scaleFontSize;

    const SkinScope skin;
    const QImage bar = LoadSkinBitmap(skin.Handle(), QStringLiteral("Ur_histogram"));
    for (int j = 0; j < std::min(n, kMistakeBarsShown); ++j) {
        QString K;
        qint16 A = 0;
        store.GetMistakeENRecord(static_cast<qint16>(j), K, A, kMistakeBarsShown);
        // The list comes largest first, so the first count not above 0 ends the bars.
        if (!MistakeBarDrawn(A))
            break;
        m_strMistakeKeys[j] = K;
        const MistakeBar at = MistakeBarOf(j, A, M);
        image.Stretch(at.Left, at.Top, bar.width(), at.Height, bar, 0, 0, bar.width(), bar.height());
        PrintAt(image, at.LabelX, at.LabelY, PrintedNumber(A));
        PrintAt(image, at.KeyX, 266, K);
        QCheckBox* box = ChkJianwei[j] ? ChkJianwei[j] : MakeJianweiBox(j);
        box->move(at.BoxLeft, 280);
        box->show();
    }
}

void FrmUr_Manage::ChkJianwei_Click(int Index)
{
    (void)Index;
    XBtn_Jianwei_RecordDel.SetEnabled(AnyChecked(ChkJianwei.data(), kMistakeBarsShown));
}

void FrmUr_Manage::XBtn_Jianwei_RecordDel_Click()
{
    if (!ConfirmDeletion())
        return;
    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenMistakeRecord(0);
    for (int i = 0; i < kMistakeBarsShown; ++i) {
        if (ChkJianwei[i] && ChkJianwei[i]->isChecked())
            store.DeleteMistakeRecord(0, m_strMistakeKeys[i]);
    }
    for (int i = 1; i < kMistakeBarsShown; ++i) {
        delete ChkJianwei[i];
        ChkJianwei[i] = nullptr;
    }
    ChkJianwei[0]->hide();
    ChkJianwei[0]->setChecked(false);
    store.SaveMistakeRecordFile(0);
    XBtn_Jianwei_Click();
    ReportFailedSaves();
}

// ---- placement test and closing

void FrmUr_Manage::Chk_AlwaysTest_Click()
{
    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.IfBeginTest(Chk_AlwaysTest.isChecked());
    ReportFailedSaves();
}

void FrmUr_Manage::XBtn_ReTest_Click()
{
    m_nRetVal = 4;
    Unload(this);
}

void FrmUr_Manage::XBtn_Sys_Close_Click()
{
    m_nRetVal = 0;
    Unload(this);
}

// ---- record pages

QCheckBox* FrmUr_Manage::MakeRecordBox(RecordPage& page, int Index)
{
    QCheckBox* box = SmallBox(&page.Pic, 13, 15);
    connect(box, &QCheckBox::toggled, this, [this, &page, Index] { RecordChk_Click(page, Index); });
    page.Chk[Index] = box;
    return box;
}

void FrmUr_Manage::DrawRecordPage(RecordPage& page)
{
    KeptImage& image = page.Pic.Image();
    image.Clear();
    ShowPageBack(page.Pic, page.strBack);
    image.FontSize = SurfacePoints(image, 9);
    image.ForeColor = Qt::black;

    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenTrainingRecord(page.nRange);
    const int n = store.TrainingRecordAmount(page.nRange);
    if (n == 0) {
        for (XBmpStyleButton* button : {&page.RecordClear, &page.RecordDel, &page.Pageup, &page.Pagedown})
            button->SetEnabled(false);
        return;
    }
    if (n >= 2)
        DrawRecordChart(page, store, n);
    FillRecordRows(page, store, n);

    page.Pageup.SetEnabled(page.nPage >= 1);
    page.Pagedown.SetEnabled((page.nPage + 1) * kRowsPerPage < n);
    page.RecordClear.SetEnabled(true);
}

void FrmUr_Manage::DrawRecordChart(RecordPage& page, IUserRecord& store, int n)
{
    KeptImage& image = page.Pic.Image();
    const qint16 range = page.nRange;
    float Smax = 0, Smin = 0, unusedSpeed = 0, unusedRate = 0;
    store.GetTrainingLimit(range, 1, Smax, Smin, unusedSpeed, unusedRate);
    for (int i = 0; i < kChartTicks; ++i) {
        image.Line(kSpeedTickLeft, SpeedTickY(i), kSpeedTickLeft + kSpeedTickLength, SpeedTickY(i),
                   image.ForeColor);
        const QString label = SpeedLabelText(SpeedTickLabel(Smin, Smax, i));
        PrintAt(image, SpeedLabelLeft(image.TextWidth(label)), SpeedLabelY(i), label);
    }

    // Oldest record first: record n - 1 - j is point j.
    double aDate = 0;
    float speed = 0, rate = 0;
    QString lesson;
    qint16 style = 0;
    int prevX = 0, prevY = 0;
    for (int j = 0; j < n; ++j) {
        store.GetTrainingRecord(range, static_cast<qint16>(n - 1 - j), aDate, speed, rate, lesson, style);
        const int x = ChartX(j, n);
        const int y = SpeedY(speed, Smin, Smax);
        if (j > 0)
            image.Line(prevX, prevY, x, y, image.ForeColor);
        prevX = x;
        prevY = y;
    }

    store.GetTrainingRecord(range, static_cast<qint16>(n - 1), aDate, speed, rate, lesson, style);
    PrintAt(image, OldestDayLeft(), OldestDayTop(), ShortDateText(aDate));
    store.GetTrainingRecord(range, 0, aDate, speed, rate, lesson, style);
    const QString newest = ShortDateText(aDate);
    PrintAt(image, NewestDayLeft(image.TextWidth(newest), page.Pic.width()), NewestDayTop(image.TextHeight(newest)),
            newest);

    // The rate curve needs no limits of its own: its scale is absolute. The store is still
    // asked, as the list's order after the call is the one the rows show.
    float Vmax = 0, Vmin = 0;
    store.GetTrainingLimit(range, 2, Vmax, Vmin, unusedSpeed, unusedRate);
    const QColor red(255, 0, 0);
    for (int j = 0; j < n; ++j) {
        store.GetTrainingRecord(range, static_cast<qint16>(n - 1 - j), aDate, speed, rate, lesson, style);
        const int x = ChartX(j, n);
        const int y = RateY(rate);
        if (j > 0)
            image.Line(prevX, prevY, x, y, red);
        prevX = x;
        prevY = y;
    }
    image.ForeColor = Qt::black;
}

void FrmUr_Manage::FillRecordRows(RecordPage& page, const IUserRecord& store, int n)
{
    KeptImage& image = page.Pic.Image();
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int k = page.nPage * kRowsPerPage + r;
        QCheckBox*& box = page.Chk[r];
        if (k >= n) {
            if (box)
                box->hide();
            if (r >= 1 && box) {
                delete box;
                box = nullptr;
            }
            continue;
        }
        double aDate = 0;
        float speed = 0, rate = 0;
        QString lesson;
        qint16 style = 0;
        store.GetTrainingRecord(page.nRange, static_cast<qint16>(k), aDate, speed, rate, lesson, style);
        if (!box)
            MakeRecordBox(page, r);
        box->move(16, RowBoxTop(r));
        box->show();
        PrintAt(image, kRowNumberLeft, RowTextTop(r), PrintedNumber(r + 1));
        PrintAt(image, kRowTextLeft, RowTextTop(r),
                TextWithin(RecordRowText(speed, rate, lesson), kRowTextRight - kRowTextLeft,
                           [&image](const QString& text) { return image.TextWidth(text); }));
        PrintAt(image, kRowDayLeft, RowTextTop(r), ShortDateText(aDate));
    }
}

void FrmUr_Manage::RecordPagedown(RecordPage& page)
{
    page.nPage = static_cast<qint16>(page.nPage + 1);
    DrawRecordPage(page);
}

void FrmUr_Manage::RecordPageup(RecordPage& page)
{
    page.nPage = static_cast<qint16>(page.nPage - 1);
    DrawRecordPage(page);
}

void FrmUr_Manage::ResetRecordBoxes(RecordPage& page)
{
    for (int r = 1; r < kRowsPerPage; ++r) {
        delete page.Chk[r];
        page.Chk[r] = nullptr;
    }
    page.Chk[0]->hide();
    page.Chk[0]->setChecked(false);
}

void FrmUr_Manage::RecordClear(RecordPage& page)
{
    if (!ConfirmDeletion())
        return;
    {
        IUserRecord store;
        store.CurrentUser(g_strUserName);
        store.OpenTrainingRecord(page.nRange);
        store.ClearAllTrainingRecord(page.nRange);
        store.SaveTrainingRecordFile(page.nRange);
    }
    ResetRecordBoxes(page);
    page.nPage = 0;
    DrawRecordPage(page);
    ReportFailedSaves();
}

void FrmUr_Manage::RecordDel(RecordPage& page)
{
    if (!ConfirmDeletion())
        return;
    {
        IUserRecord store;
        store.CurrentUser(g_strUserName);
        store.OpenTrainingRecord(page.nRange);
        PutInRowOrder(store, page.nRange);
        // Highest index first, so no deletion moves a record still to be deleted.
        for (int r = kRowsPerPage - 1; r >= 0; --r) {
            if (page.Chk[r] && page.Chk[r]->isChecked())
                store.DeleteTrainningRecord(page.nRange, page.nPage * kRowsPerPage + r);
        }
        store.SaveTrainingRecordFile(page.nRange);
    }
    ResetRecordBoxes(page);
    page.nPage = 0;
    DrawRecordPage(page);
    // A deletion that could not be written is told at once, over the page that shows what the
    // file still holds; told only once the window closed, the confirmed deletion seemed to have
    // done nothing. So are the other changes this window saves as they are made.
    ReportFailedSaves();
}

void FrmUr_Manage::RecordChk_Click(RecordPage& page, int Index)
{
    (void)Index;
    page.RecordDel.SetEnabled(AnyChecked(page.Chk.data(), kRowsPerPage));
}
