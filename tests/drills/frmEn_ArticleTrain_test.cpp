// The text-drill window: the boxes of each style, the keys it takes and refuses, judging and
// sounds, the ends of a row, a page and the text, the style change, and what it saves.
#include "drills/text/frmEn_ArticleTrain.h"

#include "drill_test_keys.h"
#include "record_bytes.h"
#include "standin_windows.h"

#include "drills/frame/drillmodules.h"
#include "drills/text/DlgEn_ArticleLesson.h"
#include "drills/text/DlgEn_ArticleTrainSetting.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/sounds.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "users/IUserRecord.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("Data/English/T_Article/Adage/1.txt");

class ArticleTrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = std::make_unique<DrillWindowEnvironment>();
        SetTestWaveListener([this](const QString& path, bool) {
            played << QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        });
        SetTestLauncher([this](const QString& target, const QStringList&, bool) {
            launched << target;
            return true;
        });
        SetTestClock([this] { return now; });
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Type.WAV"), "RIFF");
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Error.wav"), "RIFF");
        env->Install().Write(QStringLiteral("Sound/MusicKeyboard/%1.wav").arg(GetKeyNoteIndex('a')), "RIFF");
        m_strHelpFile = HelpFile();
        env->Install().Write(QStringLiteral("Quillora.chm"), "help");
        SetHelpFile(env->Install().Path(QStringLiteral("Quillora.chm")));
    }
    void TearDown() override
    {
        UnloadDrillWindows();
        SetTestWaveListener({});
        SetTestLauncher({});
        SetTestClock({});
        SetHelpFile(m_strHelpFile);
        env.reset();
    }

    void WriteText(const QByteArray& bytes, const QString& path = kDefault) { env->Install().Write(path, bytes); }
    void WriteSetting(const QString& key, const QString& value, const QString& section = QStringLiteral("English"))
    {
        ProfileWriteString(env->SettingsFile(), section, key, value);
    }
    QString ReadSetting(const QString& key, const QString& section = QStringLiteral("English"))
    {
        return ProfileReadString(env->SettingsFile(), section, key, QStringLiteral("<none>"));
    }
    frmEn_ArticleTrain* Open(int style)
    {
        WriteSetting(QStringLiteral("ArticleTrain_FormType"), QString::number(style));
        auto* w = FormInstance<frmEn_ArticleTrain>();
        Settle();
        return w;
    }
    // As the shared Type, with a line break typed as Enter.
    static void Type(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::keyClick(w, c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    struct Record {
        float speed = 0;
        float rate = 0;
        QString lesson;
    };
    static std::vector<Record> Records()
    {
        IUserRecord store;
        store.CurrentUser(g_strUserName);
        store.OpenTrainingRecord(0);
        std::vector<Record> out;
        for (qint16 i = 0; i < store.TrainingRecordAmount(0); ++i) {
            Record r;
            double day = 0;
            qint16 style = 0;
            store.GetTrainingRecord(0, i, day, r.speed, r.rate, r.lesson, style);
            out.push_back(r);
        }
        return out;
    }

    std::unique_ptr<DrillWindowEnvironment> env;
    QStringList played;
    QStringList launched;
    double now = 1000;
    QString m_strHelpFile;
};

const QColor kBlack = frmEn_ArticleTrain::UntypedColor();
const QColor kGrey = frmEn_ArticleTrain::RightColor();
const QColor kRed = frmEn_ArticleTrain::WrongColor();

TEST_F(ArticleTrainTest, EachStyleHasExactlyItsBoxesWhereTheLayoutPutsThem)
{
    WriteText("ab cd\r\nef\r\n");
    const struct {
        int style;
        std::vector<QRect> boxes;
        QString firstBox;
    } cases[] = {
        {3,
         {{84, 206, 850, 38}, {84, 244, 850, 38}, {84, 309, 850, 38}, {84, 347, 850, 38}, {84, 412, 850, 38},
          {84, 450, 850, 38}, {84, 515, 850, 38}, {84, 553, 850, 38}, {84, 618, 850, 38}, {84, 656, 850, 38}},
         QStringLiteral("ab cd\r\n")},
        {4, {{84, 220, 850, 180}, {84, 465, 850, 180}}, QStringLiteral("ab cd\r\nef\r\n")},
        {5, {{84, 220, 850, 440}}, QStringLiteral("ab cd\r\nef\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto* w = Open(c.style);
        ASSERT_EQ(w->RTB.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(w->RTB[i]->geometry(), c.boxes[i]) << i;
            EXPECT_TRUE(w->RTB[i]->Locked());
        }
        EXPECT_EQ(w->RTB[0]->Text(), c.firstBox);
        EXPECT_EQ(w->RTB[0]->MarkedPosition(), 0);
        if (c.style == 3) {
            EXPECT_EQ(w->RTB[2]->Text(), QStringLiteral("ef\r\n"));
        }
        EXPECT_EQ(w->BtnReturn.pos(), QPoint(844, 705));
        EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
        EXPECT_FALSE(w->labPromptMsg.isVisible());
        Unload(w);
        Settle();
    }
}

TEST_F(ArticleTrainTest, KeysAtALineAndInsideIt)
{
    WriteText("ab\r\ncd\r\n");
    auto* w = Open(3);
    // Refused before the clock: Ctrl combinations, arrows, paging, Tab, Insert, Delete.
    for (const auto& [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Left, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_Tab, {}},
             {Qt::Key_Delete, {}}, {Qt::Key_F1, {}}}) {
        Key(w, key, mods);
        EXPECT_FALSE(w->Clock.ClockRunning) << key;
    }
    EXPECT_EQ(launched.size(), 1);  // F1 opened help
    // Enter inside a line types nothing but starts the clock; Esc types nothing.
    Key(w, Qt::Key_Return);
    EXPECT_TRUE(w->Clock.ClockRunning);
    Key(w, Qt::Key_Escape);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->RTB[1]->Text(), QString());
    EXPECT_EQ(w->Drill.m_nTypedCount, 0);
    // A capital is wrong; Backspace takes it back and blackens the article character.
    Type(w, "A");
    EXPECT_EQ(w->RTB[0]->CharColor(0), kRed);
    EXPECT_EQ(w->RTB[1]->CharColor(0), kRed);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->RTB[1]->Text(), QString());
    EXPECT_EQ(w->RTB[0]->CharColor(0), kBlack);
    EXPECT_EQ(w->RTB[0]->MarkedPosition(), 0);
    Type(w, "ab");
    EXPECT_EQ(w->RTB[0]->MarkedPosition(), 2);
    // At the line end a letter and Pause are refused; Space stands for Enter.
    Type(w, "x");
    Key(w, Qt::Key_Pause);
    EXPECT_TRUE(w->Clock.ClockRunning);
    EXPECT_EQ(w->RTB[1]->Text(), QStringLiteral("ab"));
    Key(w, Qt::Key_Space);
    EXPECT_EQ(w->RTB[1]->Text(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(w->Drill.m_nCurRow, 2);
    EXPECT_EQ(w->RTB[2]->MarkedPosition(), 0);
    EXPECT_EQ(w->Drill.m_nTypedCount, 4);
    EXPECT_EQ(w->Drill.m_nRightCount, 3);
    // Pause inside a line stops the clock; the next key goes on from there.
    now += 10;
    Key(w, Qt::Key_Pause);
    EXPECT_FALSE(w->Clock.ClockRunning);
    now += 100;
    Type(w, "c");
    EXPECT_NEAR(w->Clock.Seconds(), 10, 1e-9);
    // Alt+F4 closes and saves.
    QPointer<frmEn_ArticleTrain> guard(w);
    Key(w, Qt::Key_F4, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(guard);
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_FormType")), QStringLiteral("3"));
}

TEST_F(ArticleTrainTest, SoundsFollowTheMode)
{
    WriteText("ab\r\n");
    const struct {
        int mode;
        QStringList sounds;
    } cases[] = {{0, {}}, {1, {"Type.WAV", "Error.wav"}}, {2, {QStringLiteral("%1.wav").arg(GetKeyNoteIndex('a')), "Error.wav"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteSetting(QStringLiteral("EnSound"), QString::number(c.mode), QStringLiteral("Main"));
        auto* w = Open(4);
        played.clear();
        Type(w, "ax");
        EXPECT_EQ(played, c.sounds);
        Unload(w);
        Settle();
    }
}

TEST_F(ArticleTrainTest, ATypedRowKeepsTheCaretInSightAndMovesOnlyWhenItMust)
{
    // A row as wide as a row can be: one word of wide and narrow letters that just fits.
    WriteText("x\r\n");
    auto* w = Open(3);
    const int width = w->LineWidth();
    QString full;
    const double narrowWidth = w->MeasureText(QStringLiteral("l"));
    for (int wide = 0; wide < 200 && full.isEmpty(); ++wide) {
        const QString head = QString(wide / 50, QLatin1Char('W')) + QString(wide % 50, QLatin1Char('a'));
        const int narrow = qRound((width - 1 - w->MeasureText(head)) / narrowWidth);
        const QString word = head + QString(std::max(0, narrow), QLatin1Char('l'));
        const double m = w->MeasureText(word);
        if (m > width - 1.5 && m < width - 0.5)
            full = word;
    }
    ASSERT_FALSE(full.isEmpty());
    Unload(w);
    Settle();
    // Capitals (Caps Lock left on) are wider than the row they stand for, so the typed row runs
    // past the box's right edge before its line end.
    WriteText((full + QStringLiteral("\r\nIf you wait for a perfect day to begin, you will spend your life.\r\n")).toLatin1());
    for (int style : {3, 4, 5}) {
        SCOPED_TRACE(style);
        w = Open(style);
        const QStringList rows = w->RTB[0]->Text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(rows[0], full);
        Type(w, full);
        RichTextBox& input = w->InputBox();
        EXPECT_EQ(input.ScrollX(), 0);  // typed right, nothing moves
        Key(w, Qt::Key_Return);
        if (style == 5) {
            Unload(w);
            Settle();
            continue;
        }
        const QString row = style == 3 ? w->RTB[2]->Text().chopped(2) : rows[1];
        RichTextBox& typing = w->InputBox();
        for (const QChar c : row.toUpper()) {
            Type(w, QString(c));
            const int x = typing.CharX(typing.SelStart());
            ASSERT_GE(x, 0) << typing.Text().toStdString();
            ASSERT_LE(x + 2, typing.width()) << typing.Text().toStdString();
        }
        ASSERT_GT(w->MeasureText(row.toUpper()), typing.width());
        // The finished row shows from its start again, and so does the next.
        Key(w, Qt::Key_Return);
        if (style == 3) {
            EXPECT_EQ(typing.ScrollX(), 0);
        }
        EXPECT_EQ(w->InputBox().ScrollX(), 0);
        Unload(w);
        Settle();
    }
}

TEST_F(ArticleTrainTest, CoverageTypesOverTheArticle)
{
    WriteText("ab\r\ncd\r\n");
    auto* w = Open(5);
    RichTextBox& box = *w->RTB[0];
    Key(w, Qt::Key_Backspace);  // at 0 it stays there (and starts the clock)
    EXPECT_EQ(w->Drill.m_nCaretPos, 0);
    Key(w, Qt::Key_Escape);     // not typing: not judged, caret stays
    EXPECT_EQ(w->Drill.m_nTypedCount, 0);
    Type(w, "aX");
    EXPECT_EQ(box.CharColor(0), kGrey);
    EXPECT_EQ(box.CharColor(1), kRed);
    Key(w, Qt::Key_Space);  // Enter over the line break, two positions on
    EXPECT_EQ(w->Drill.m_nCaretPos, 4);
    EXPECT_EQ(box.CharColor(2), kGrey);
    // Backspace at the start of a line goes back to the break before it.
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->Drill.m_nCaretPos, 2);
    EXPECT_EQ(box.CharColor(2), kBlack);
    EXPECT_EQ(box.Text(), QStringLiteral("ab\r\ncd\r\n"));
    EXPECT_EQ(w->Drill.m_nTypedCount, 3);
}

TEST_F(ArticleTrainTest, TheLastRowFifthOfItsPageEndsTheTextAndNoStartsAgain)
{
    WriteText("a b\r\nc d\r\ne f\r\ng h\r\ni j\r\n");
    WriteSetting(QStringLiteral("ArticleTrain_ArticleMsg"), QStringLiteral("Adage:1.txt"));
    auto* w = Open(3);
    int questions = 0;
    AnswerWhenShown<Dlg_MessageBox>([&](Dlg_MessageBox* box) {
        ++questions;
        EXPECT_TRUE(box->LabMessageInfo.text().startsWith(QStringLiteral("You have been completed the text you selected")));
        QTest::keyClick(box, Qt::Key_Escape);  // No
    });
    Type(w, "a b c d e f g h ");
    now += 30;
    w->UpdateArticleStatus(false);  // as the timer would
    Type(w, "i j ");
    EXPECT_EQ(questions, 1);
    // Saved at the end: the record of the last refresh and the settings.
    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].speed, 8.0f);  // a word counted in each of four finished rows, in 30 s
    EXPECT_EQ(records[0].lesson, QStringLiteral(" Text Training Adage:1.txt"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_ArticleMsg")), QStringLiteral("Adage:1.txt"));
    // No: the same text from its start, counts and clock at zero.
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("a b\r\n"));
    EXPECT_EQ(w->Drill.m_nTypedCount, 0);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:00"));
}

TEST_F(ArticleTrainTest, YesThenCancelKeepsTheFinishedTextAndTheNextKeyEndsItAgain)
{
    WriteText("ab\r\n");
    auto* w = Open(4);
    int questions = 0;
    const std::function<void(Dlg_MessageBox*)> answer = [&](Dlg_MessageBox* box) {
        ++questions;
        AnswerWhenShown<DlgEn_ArticleLesson>([](DlgEn_ArticleLesson* d) { d->BtnCancel_Click(); });
        QTest::keyClick(box, Qt::Key_Return);  // Yes: the chooser, cancelled
    };
    AnswerWhenShown<Dlg_MessageBox>(answer);
    Type(w, "ab ");
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(w->Clock.ClockRunning);
    AnswerWhenShown<Dlg_MessageBox>([&](Dlg_MessageBox* box) {
        ++questions;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Type(w, "z");
    EXPECT_EQ(questions, 2);
}

TEST_F(ArticleTrainTest, AStyleChangeResumesAtTheFirstWordNotTypedInFull)
{
    WriteText("one two\r\n\r\nthree four\r\nfive six seven\r\neight\r\n");
    auto* w = Open(3);
    const auto change = [&](int style) {
        AnswerWhenShown<DlgEn_ArticleTrainSetting>([style](DlgEn_ArticleTrainSetting* d) {
            d->SetTrainMode(style);
            d->BtnOk_Click();
        });
        w->BtnSetting_Click();
    };
    // Two and a half rows: "one two", "three four", then "five si".
    Type(w, "one two three four five si");
    now += 12;
    w->UpdateArticleStatus(false);
    const QString speed = w->labSpeed.text();
    change(5);
    ASSERT_EQ(w->RTB.size(), 1u);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("six seven\r\neight\r\n"));
    EXPECT_EQ(w->RTB[0]->MarkedPosition(), 0);
    EXPECT_EQ(w->Drill.m_nTypedCount, 26);
    EXPECT_EQ(w->labSpeed.text(), speed);
    EXPECT_FALSE(w->Clock.ClockRunning);
    // Twice in a row, typing on in between: the Text style from "seven".
    Type(w, "six ");
    change(4);
    ASSERT_EQ(w->RTB.size(), 2u);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("seven\r\neight\r\n"));
    EXPECT_NEAR(w->Clock.Seconds(), 12, 1e-9);
    // OK without a change rebuilds the page from the same place in the same style.
    change(4);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("seven\r\neight\r\n"));
    change(3);
    EXPECT_EQ(w->RTB.size(), 10u);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("seven\r\n"));
}

TEST_F(ArticleTrainTest, SavesOnlyWhenLeftByItsOwnWays)
{
    WriteText("ab cd\r\n");
    auto* w = Open(4);
    Type(w, "ab ");
    now += 6;
    w->UpdateArticleStatus(false);
    Unload(w);  // closed another way: nothing saved
    Settle();
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_FileName")), QStringLiteral("<none>"));
    EXPECT_TRUE(Records().empty());
    w = Open(4);
    Type(w, "ab ");
    now += 6;
    w->UpdateArticleStatus(false);
    w->BtnReturn_Click();
    Settle();
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_Index")), QStringLiteral("1"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_FileName")), frmEn_ArticleTrain::DefaultArticleFile());
    EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_ArticleMsg")), QStringLiteral("Adage：11.txt"));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].speed, 10.0f);
    EXPECT_EQ(Records()[0].rate, 100.0f);
}

// A learner's record file that the store can read little or nothing of (a length gone wrong)
// is left as it is by a drill left without a result, and by any drill when nothing of it could
// be read; saving the list read would have deleted the file or cut it to the records before
// the damage, as the speed test and the key drills already never do. A result that such a
// file kept from being saved is told on leaving.
TEST_F(ArticleTrainTest, ADamagedRecordFileIsNotSavedOver)
{
    WriteText("ab cd\r\n");
    const QString file = QStringLiteral("Users/RecordEN.Dat");
    const QByteArray damage = TrainingBytes(45000, 12, 90, "", 0).left(16) + QByteArray("\xFF\xFF", 2);
    const QByteArray record = TrainingBytes(45000, 12, 90, " Text Training Adage:1.txt", 0);
    const struct {
        QByteArray bytes;
        bool typed;
    } cases[] = {
        {damage + record, false},
        {record + damage, false},
        {damage + record, true},
    };
    for (const auto& c : cases) {
        env->Install().Write(file, c.bytes);
        auto* w = Open(4);
        if (c.typed) {
            Type(w, "ab ");
            now += 6;
            w->UpdateArticleStatus(false);
        }
        QString told;
        if (c.typed)
            AnswerWhenShown<Dlg_MessageBox>([&told](Dlg_MessageBox* box) {
                told = box->LabMessageInfo.text();
                QTest::keyClick(box, Qt::Key_Return);
            });
        w->BtnReturn_Click();
        Settle();
        EXPECT_EQ(env->Install().Read(file), c.bytes) << "typed " << c.typed;
        EXPECT_EQ(told.contains(env->Install().Path(file)), c.typed) << told.toStdString();
        EXPECT_EQ(told.contains(QStringLiteral("what it holds cannot be read")), c.typed) << told.toStdString();
        EXPECT_EQ(ReadSetting(QStringLiteral("ArticleTrain_Index")), QString::number(c.typed ? 1 : 0))
            << "the settings are saved all the same";
    }
}

TEST_F(ArticleTrainTest, AnUnreadableChoiceKeepsTheTextAndAMissingOneRefusesEveryKey)
{
    WriteText("ab\r\n");
    env->Install().Write(QStringLiteral("Data/English/T_Article/Empty/e.txt"), "  \r\n");
    auto* w = Open(4);
    Type(w, "a");
    ASSERT_TRUE(w->Clock.ClockRunning);
    bool failed = false;
    AnswerWhenShown<DlgEn_ArticleLesson>([](DlgEn_ArticleLesson* d) {
        d->cbxFolder0.setCurrentIndex(d->cbxFolder0.findText(QStringLiteral("Empty")));
        d->cbxFolder_Click(0);
        d->BtnOk_Click();
    });
    AnswerWhenShown<Dlg_MessageBox>([&](Dlg_MessageBox* box) {
        failed = box->LabMessageInfo.text().startsWith(QStringLiteral("Thesaurus data initialization failure"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    w->BtnSelectLesson_Click();
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(w->Clock.ClockRunning);  // the button stopped it and nothing restarted it
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(w->m_strArticleFile, frmEn_ArticleTrain::DefaultArticleFile());
    Unload(w);
    Settle();

    WriteSetting(QStringLiteral("ArticleTrain_FileName"), QStringLiteral("/nowhere.txt"));
    AnswerWhenShown<Dlg_MessageBox>([](Dlg_MessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    w = Open(5);
    Type(w, "ab");
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->Drill.m_nTypedCount, 0);
}

TEST_F(ArticleTrainTest, AChosenTextWhoseNameTheSettingsCannotSpellOpensAgain)
{
    // The settings file is in the code page, which has no "ø": the name comes back with "?".
    const QString relative = QString::fromUtf8("Data/English/T_Article/Bjørn/brød.txt");
    WriteText("Go now.\r\n", relative);
    WriteSetting(QStringLiteral("ArticleTrain_FileName"), g_strAppPath + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\')));
    ASSERT_TRUE(ReadSetting(QStringLiteral("ArticleTrain_FileName")).contains(QLatin1Char('?')));
    bool failed = false;
    // A failure message would show while the window opens; the watch ends soon after, so that
    // it answers no box of a later test.
    AnswerWhenShown<Dlg_MessageBox>([&failed](Dlg_MessageBox* box) {
        failed = true;
        QTest::keyClick(box, Qt::Key_Return);
    }, 5);
    auto* w = Open(4);
    QTest::qWait(100);
    EXPECT_FALSE(failed);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("Go now.\r\n"));
}

// ---- the dialogs ---------------------------------------------------------------------------

TEST_F(ArticleTrainTest, SettingsDialogChecksWhatItIsGivenAndReturnsIt)
{
    const struct {
        int mode;
        int checked;  // -1 none
    } cases[] = {{3, 0}, {8, 0}, {4, 1}, {9, 1}, {5, 2}, {10, 2}, {6, -1}, {7, -1}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* d = FormInstance<DlgEn_ArticleTrainSetting>();
        d->SetTrainMode(c.mode);
        QRadioButton* options[] = {&d->optUIStyle0, &d->optUIStyle1, &d->optUIStyle2};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == c.checked) << i;
        Unload(d);
        Settle();
    }
    auto* d = FormInstance<DlgEn_ArticleTrainSetting>();
    d->m_nRetSoundEffect = 7;
    d->SetTrainMode(5);
    d->SetSoundEffect(3);  // checks none: OK leaves the sound field
    QPointer<DlgEn_ArticleTrainSetting> guard(d);
    d->BtnOk_Click();
    EXPECT_EQ(d->m_nRetVal, 1);
    EXPECT_EQ(d->m_nTrainMode, 5);
    EXPECT_EQ(d->m_nRetSoundEffect, 7);
    Settle();
    EXPECT_FALSE(guard);
}

TEST_F(ArticleTrainTest, ChooserOffersFoldersOfTheCheckedClassOnly)
{
    const TempInstall& in = env->Install();
    in.Write(QStringLiteral("Data/English/T_Article/Adage/1.txt"), "a\r\n");
    in.Write(QStringLiteral("Data/English/T_Article/stray.txt"), "a\r\n");
    in.Write(QStringLiteral("Data/English/T_Article/NoTexts/read.me"), "a\r\n");
    in.Write(QStringLiteral("Data/English/Professional/Health/h1.txt"), "a\r\n");
    auto* d = FormInstance<DlgEn_ArticleLesson>();
    QStringList normal;
    for (int i = 0; i < d->cbxFolder0.count(); ++i)
        normal << d->cbxFolder0.itemText(i);
    normal.sort();
    EXPECT_EQ(normal, (QStringList{"Adage", "NoTexts"}));
    EXPECT_TRUE(d->OpnClass0.isChecked());
    EXPECT_FALSE(d->cbxFolder1.isEnabled());
    EXPECT_EQ(d->Frame1.title(), QStringLiteral("Artical"));
    // A folder without texts lists nothing; OK then acts as Cancel.
    d->cbxFolder0.setCurrentIndex(d->cbxFolder0.findText(QStringLiteral("NoTexts")));
    d->cbxFolder_Click(0);
    EXPECT_EQ(d->lstFile.count(), 0);
    // Professional: its own folder's files, its own root in the path.
    d->OpnClass_Click(1);
    EXPECT_TRUE(d->cbxFolder1.isEnabled());
    EXPECT_FALSE(d->cbxFolder0.isEnabled());
    ASSERT_EQ(d->lstFile.count(), 1);
    QPointer<DlgEn_ArticleLesson> guard(d);
    QTest::keyClick(d, Qt::Key_Return);
    EXPECT_EQ(d->m_nRetVal, 1);
    EXPECT_EQ(d->m_strFileName, g_strAppPath + QStringLiteral("Data\\English\\Professional\\Health\\h1.txt"));
    EXPECT_EQ(d->m_strMessage, QStringLiteral("Health:h1.txt"));
    Settle();
    EXPECT_FALSE(guard);

    d = FormInstance<DlgEn_ArticleLesson>();
    d->cbxFolder0.setCurrentIndex(d->cbxFolder0.findText(QStringLiteral("NoTexts")));
    d->cbxFolder_Click(0);
    d->BtnOk_Click();
    EXPECT_EQ(d->m_nRetVal, 2);
    EXPECT_EQ(d->m_strFileName, QString());
    Settle();
    // A double-click on a file chooses it.
    d = FormInstance<DlgEn_ArticleLesson>();
    d->cbxFolder0.setCurrentIndex(d->cbxFolder0.findText(QStringLiteral("Adage")));
    d->cbxFolder_Click(0);
    ASSERT_EQ(d->lstFile.count(), 1);
    guard = d;
    d->Show(Modeless, nullptr);
    Settle();
    const QRect row = d->lstFile.visualItemRect(d->lstFile.item(0));
    // As the pointer does it: a click, then the second press of the double-click.
    QTest::mouseClick(d->lstFile.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(d->lstFile.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(d->m_nRetVal, 1);
    EXPECT_EQ(d->m_strMessage, QStringLiteral("Adage:1.txt"));
    Settle();
    EXPECT_FALSE(guard);
    // Esc cancels; no root at all leaves every list empty.
    d = FormInstance<DlgEn_ArticleLesson>();
    d->SetFolderPath(g_strAppPath + QStringLiteral("none\\"), g_strAppPath + QStringLiteral("none2\\"));
    EXPECT_EQ(d->cbxFolder0.count() + d->cbxFolder1.count() + d->lstFile.count(), 0);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(d->m_nRetVal, 2);
    Settle();
}

TEST_F(ArticleTrainTest, ChooserListsFoldersAndTextsByName)
{
    // Made out of order: the folder listing of this system keeps neither creation nor name order.
    const TempInstall& in = env->Install();
    for (const char* folder : {"Stories", "nature", "Adage", "DailyLife"})
        for (const char* file : {"3.txt", "1.txt", "4.txt", "2.txt"})
            in.Write(QStringLiteral("Data/English/T_Article/%1/%2").arg(QLatin1String(folder), QLatin1String(file)), "a\r\n");
    for (const char* folder : {"Health", "Business", "computing"})
        in.Write(QStringLiteral("Data/English/Professional/%1/b.txt").arg(QLatin1String(folder)), "a\r\n");
    in.Write(QStringLiteral("Data/English/Professional/Business/A.txt"), "a\r\n");

    const auto folders = [](const QComboBox& combo) {
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        return names;
    };
    const auto files = [](const QListWidget& list) {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        return names;
    };
    auto* d = FormInstance<DlgEn_ArticleLesson>();
    EXPECT_EQ(folders(d->cbxFolder0), (QStringList{"Adage", "DailyLife", "nature", "Stories"}));
    EXPECT_EQ(folders(d->cbxFolder1), (QStringList{"Business", "computing", "Health"}));
    EXPECT_EQ(files(d->lstFile), (QStringList{"1.txt", "2.txt", "3.txt", "4.txt"}));
    // So the chooser opens on the first text of the first folder.
    QPointer<DlgEn_ArticleLesson> guard(d);
    d->BtnOk_Click();
    EXPECT_EQ(d->m_strMessage, QStringLiteral("Adage:1.txt"));
    Settle();
    EXPECT_FALSE(guard);

    d = FormInstance<DlgEn_ArticleLesson>();
    d->OpnClass_Click(1);
    d->cbxFolder1.setCurrentIndex(0);
    d->cbxFolder_Click(1);
    EXPECT_EQ(files(d->lstFile), (QStringList{"A.txt", "b.txt"}));
    d->BtnCancel_Click();
    Settle();
}

// ---- the road of one request ---------------------------------------------------------------

TEST_F(ArticleTrainTest, ANewUserTabsInTypesChangesStyleFinishesAShortTextAndLeaves)
{
    QFile shipped(qEnvironmentVariable("QUILLORA_SOURCE_DIR") + QStringLiteral("/install/") + kDefault);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteText(shipped.readAll());
    WriteText("Go now.\r\n", QStringLiteral("Data/English/T_Article/Short/s.txt"));
    WriteText("Home row\r\nasdf jkl;\r\n", QStringLiteral("Data/English/T_Character/Standard/00.txt"));
    g_strUserName = QStringLiteral("newbie");
    env->Install().Write(QStringLiteral("Users/newbie/setting.ini"), QByteArray());
    EnglishModuleWindows()[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
    EnglishModuleWindows()[ModuleText] = [] { return static_cast<Form*>(FormInstance<frmEn_ArticleTrain>()); };
    auto* junior = FormInstance<frmEn_KeyTrain_Basic>();
    Settle();
    // The text tab of the junior drill, pressed and released with the left button.
    const QPoint tab(junior->OriginX + 870, junior->OriginY + 20);
    QTest::mousePress(junior, Qt::LeftButton, {}, tab);
    QTest::mouseRelease(junior, Qt::LeftButton, {}, tab);
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_ArticleTrain>());
    auto* w = FormInstance<frmEn_ArticleTrain>();
    EXPECT_EQ(w->m_nFormType, 4);
    ASSERT_EQ(w->RTB.size(), 2u);
    EXPECT_TRUE(w->RTB[0]->Text().startsWith(QStringLiteral("A kind word costs nothing")));

    Type(w, "A kund word ");
    now += 6;
    w->UpdateArticleStatus(false);
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("91%"));
    AnswerWhenShown<DlgEn_ArticleTrainSetting>([](DlgEn_ArticleTrainSetting* d) {
        QTest::mouseClick(&d->optUIStyle0, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::mouseClick(&w->BtnSetting, Qt::LeftButton);
    Settle();
    ASSERT_EQ(w->RTB.size(), 10u);
    EXPECT_TRUE(w->RTB[0]->Text().startsWith(QStringLiteral("costs nothing")));

    AnswerWhenShown<DlgEn_ArticleLesson>([](DlgEn_ArticleLesson* d) {
        d->cbxFolder0.setCurrentIndex(d->cbxFolder0.findText(QStringLiteral("Short")));
        d->cbxFolder_Click(0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::mouseClick(&w->BtnSelectLesson, Qt::LeftButton);
    Settle();
    ASSERT_EQ(w->RTB[0]->Text(), QStringLiteral("Go now.\r\n"));
    Type(w, "Go ");
    now += 6;
    w->UpdateArticleStatus(false);
    int questions = 0;
    AnswerWhenShown<Dlg_MessageBox>([&](Dlg_MessageBox* box) {
        ++questions;
        QTest::keyClick(box, Qt::Key_Escape);  // No
    });
    Type(w, "now. ");
    EXPECT_EQ(questions, 1);
    QTest::mouseClick(&w->BtnClose, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(IsLoaded<frmEn_ArticleTrain>());

    ASSERT_TRUE(QFile::exists(env->Install().Path(QStringLiteral("Users/newbie/RecordEN.Dat"))));
    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].speed, 10.0f);
    EXPECT_EQ(records[0].rate, 100.0f);
    EXPECT_EQ(records[0].lesson, QStringLiteral(" Text Training Short:s.txt"));
    const QString file = env->Install().Path(QStringLiteral("Users/newbie/setting.ini"));
    const auto setting = [&](const char* key, const char* section = "English") {
        return ProfileReadString(file, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    };
    EXPECT_EQ(setting("ArticleTrain_FileName"), g_strAppPath + QStringLiteral("Data\\English\\T_Article\\Short\\s.txt"));
    EXPECT_EQ(setting("ArticleTrain_ArticleMsg"), QStringLiteral("Short:s.txt"));
    EXPECT_EQ(setting("ArticleTrain_FormType"), QStringLiteral("3"));
    EXPECT_EQ(setting("ArticleTrain_Index"), QStringLiteral("0"));
    EXPECT_EQ(setting("EnSound", "Main"), QStringLiteral("1"));

    w = FormInstance<frmEn_ArticleTrain>();
    Settle();
    EXPECT_EQ(w->m_nFormType, 3);
    EXPECT_EQ(w->RTB.size(), 10u);
    EXPECT_EQ(w->RTB[0]->Text(), QStringLiteral("Go now.\r\n"));
    g_strUserName.clear();
}

}  // namespace

// The mode chosen in the dialog becomes the main window's copy, which shutdown writes.
TEST_F(ArticleTrainTest, ASoundModeChosenHereBecomesTheCopyShutdownWrites)
{
    WriteText("ab\r\n");
    g_strUserName = QStringLiteral("ann");
    g_nEnSound = 1;
    auto* w = Open(3);
    AnswerWhenShown<DlgEn_ArticleTrainSetting>([](DlgEn_ArticleTrainSetting* d) {
        d->opnSetting0.click();
        d->BtnOk_Click();
    });
    w->BtnSetting_Click();
    Settle();
    EXPECT_EQ(w->m_nSoundEffect, 0);
    EXPECT_EQ(g_nEnSound, 0);
    g_strUserName.clear();
}
