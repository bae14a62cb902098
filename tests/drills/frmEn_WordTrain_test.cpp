// The word drill window: the list it opens on, the keys it refuses, its sounds, the end of
// the list, where it resumes, the explanation setting, the list and settings buttons and what
// it saves on leaving.
#include "drills/words/frmEn_WordTrain.h"

#include "drill_test_keys.h"
#include "standin_windows.h"
#include "wordlist_fixture.h"

#include "drills/frame/drillmodules.h"
#include "drills/text/frmEn_ArticleTrain.h"
#include "drills/words/DlgEn_WordLesson.h"
#include "drills/words/DlgEn_WordTrainSetting.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/sounds.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "users/DlgUr_UserLogin.h"
#include "users/LoginRoad.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// These folders are relative to the install folder, for writing files. The settings hold the full
// path with backslashes, which DictionaryFolder builds.
const QString kDictionary = QStringLiteral("Data/English/T_Word/Dictionary/");
const QString kGeneral = QStringLiteral("Data/English/T_Word/General/");
const QString kProfessional = QStringLiteral("Data/English/T_Word/Professional/");

// The order is the same for each test: lists and settings are written, Open reads them, and what
// the window saves is read back after it has closed. TOEFL is the list a window opens on when no
// setting names another.
class WordDrillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = std::make_unique<DrillWindowEnvironment>();
        // The last two parts of the path are kept, giving "SoundEffect/Type.WAV" or
        // "MusicKeyboard/12.wav". The folder is needed here because this drill also plays piano
        // notes, whose file names are bare numbers.
        SetTestWaveListener([this](const QString& path, bool) {
            played << QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -2);
        });
        SetTestLauncher([this](const QString& target, const QStringList&, bool) {
            launched << target;
            return true;
        });
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Type.WAV"), "RIFF");
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Error.wav"), "RIFF");
        // The notes are numbered 0 to 57. The sound test works out which one it expects from the
        // key typed.
        for (int note = 0; note < 58; ++note)
            env->Install().Write(QStringLiteral("Sound/MusicKeyboard/%1.wav").arg(note), "RIFF");
    }
    void TearDown() override
    {
        // The windows leave while the environment is still there, since closing writes their
        // settings into it. The listeners are cleared after that because they hold a pointer to
        // this fixture.
        UnloadDrillWindows();
        SetTestWaveListener({});
        SetTestLauncher({});
        SetTestClock({});
        env.reset();
    }

    // The stem is the file name without an extension, as the setting WordTrain_FileName keeps it.
    void WriteList(const QString& folder, const QString& stem, const QStringList& words)
    {
        WriteWordList(env->Install().Root(), folder, stem, words);
    }
    void WriteToefl(const QStringList& words) { WriteList(kDictionary, QStringLiteral("TOEFL"), words); }
    void WriteSetting(const QString& key, const QString& value, const QString& section = QStringLiteral("English"))
    {
        ProfileWriteString(env->SettingsFile(), section, key, value);
    }
    QString ReadSetting(const QString& key, const QString& section = QStringLiteral("English"))
    {
        return ProfileReadString(env->SettingsFile(), section, key, QStringLiteral("<none>"), 1024);
    }
    // This spelling has to match the drill's own exactly, backslashes and capitals included: the
    // explanation setting is allowed by comparing the path as text.
    QString DictionaryFolder() const { return g_strAppPath + QStringLiteral("Data\\English\\T_Word\\Dictionary\\"); }

    // A new window reads its list and settings as it opens, so changes to either have no effect on
    // one that is already loaded.
    frmEn_WordTrain* Open()
    {
        auto* w = FormInstance<frmEn_WordTrain>();
        Settle();
        return w;
    }
    // Opens on a list that the window cannot read, answering its message.
    frmEn_WordTrain* OpenAnswering(QString* message)
    {
        // The answer is set up first because the message holds the window up while it opens. The
        // text is stored through the pointer when the box appears, so the caller's string must
        // live until then.
        AnswerWhenShown<Dlg_MessageBox>([message](Dlg_MessageBox* box) {
            *message = box->LabMessageInfo.text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        return Open();
    }
    // The progress is drawn as a picture, so its percentage is read from the tool tip.
    static QString ProgressShown(frmEn_WordTrain* w) { return w->picProgress.ToolTipText(); }

    std::unique_ptr<DrillWindowEnvironment> env;
    QStringList played;
    QStringList launched;
};

TEST_F(WordDrillTest, OpensOnTheDefaultListAndLeavesWithTheSixKeys)
{
    WriteToefl({"alpha", "beta", "gamma"});
    auto* w = Open();
    EXPECT_TRUE(w->Title().endsWith(QStringLiteral("Typing Course \\ Word Drill")));
    // The name is what the learner is shown and the file is the stem on disk. They are equal for
    // TOEFL, but "Familiar word" is kept in the file "1000".
    EXPECT_EQ(w->DictionaryName, QStringLiteral("TOEFL"));
    EXPECT_EQ(w->DictionaryFile, QStringLiteral("TOEFL"));
    EXPECT_EQ(w->DictionaryPath, DictionaryFolder());
    EXPECT_TRUE(w->ExplanationAllowed);
    EXPECT_EQ(w->ShowExplanation, 0);
    // With no EnSound setting the drill falls back to mode 1, typing sounds.
    EXPECT_EQ(w->Engine.SoundMode, 1);
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("alpha beta gamma "));
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 0);
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_TRUE(w->InputRTB.Locked());
    EXPECT_FALSE(w->PromptRTB.isEnabled());
    EXPECT_EQ(w->PromptRTB.geometry(), QRect(w->OriginX + 70, w->OriginY + 120, 850, 40));
    EXPECT_EQ(w->InputRTB.geometry(), QRect(w->OriginX + 70, w->OriginY + 170, 850, 40));
    EXPECT_EQ(w->PromptRTB.font().pointSize(), g_nEnFontSize1024);
    EXPECT_EQ(w->InputRTB.font(), w->PromptRTB.font());
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:00"));
    EXPECT_FALSE(w->labPromptMsg.isVisible()) << "no hint line";
    EXPECT_FALSE(w->labLessonMsg.isVisible());
    ASSERT_TRUE(w->CXKeyBoard1);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("a"));
    EXPECT_EQ(ProgressShown(w), QStringLiteral("0 %"));

    Type(w, "alpha b");
    w->BtnClose_Click();
    Settle();
    // The raw file is read because the order of the keys is checked as well, which reading them
    // one by one would not show.
    const QString ini = QString::fromLatin1(env->Install().Read(QStringLiteral("Users/setting.ini")));
    const QStringList keys = {"WordTrain_Path=", "WordTrain_FileName=", "WordTrain_DictionaryName=",
                              "WordTrain_Index=", "WordTrain_ShowExplanation="};
    qsizetype at = 0;
    for (const QString& key : keys) {
        const qsizetype next = ini.indexOf(key);
        // A missing key gives -1, and at - 1 is never below -1, so it fails even on the first
        // pass. Later passes require each key to stand after the one before.
        EXPECT_GT(next, at - 1) << key.toStdString();
        at = next;
    }
    EXPECT_EQ(ReadSetting("WordTrain_Path"), DictionaryFolder());
    EXPECT_EQ(ReadSetting("WordTrain_FileName"), QStringLiteral("TOEFL"));
    EXPECT_EQ(ReadSetting("WordTrain_DictionaryName"), QStringLiteral("TOEFL"));
    // "alpha " is finished and the "b" belongs to "beta", which is word 1.
    EXPECT_EQ(ReadSetting("WordTrain_Index"), QStringLiteral("1"));
    EXPECT_EQ(ReadSetting("WordTrain_ShowExplanation"), QStringLiteral("0"));
    // The sixth key: the sound mode, kept under "Main" and not with the five of this drill.
    EXPECT_EQ(ReadSetting("EnSound", "Main"), QStringLiteral("1"));
}

TEST_F(WordDrillTest, KeysThatTypeNothing)
{
    SetHelpFile(env->Install().Path(QStringLiteral("Quillora.chm")));
    env->Install().Write(QStringLiteral("Quillora.chm"), "help");
    WriteToefl({"ab", "cd"});
    auto* w = Open();
    // Help comes before the filter: the stopped clock stays stopped.
    Key(w, Qt::Key_F1);
    EXPECT_EQ(launched.size(), 1);
    EXPECT_FALSE(w->Clock.ClockRunning);
    // Paging, editing and Ctrl keys are refused before the clock: it stays stopped.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    // The list mixes keys that page, move, delete and paste. The clipboard holds "ab", which is
    // just what the line expects, so a paste that got through would show.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> refused[] = {
        {Qt::Key_PageDown, {}}, {Qt::Key_Home, {}}, {Qt::Key_Left, {}}, {Qt::Key_Tab, {}},
        {Qt::Key_Delete, {}}, {Qt::Key_Insert, {}}, {Qt::Key_V, Qt::ControlModifier},
    };
    for (const auto& [key, mods] : refused) {
        SCOPED_TRACE(key);
        Key(w, key, mods);
        EXPECT_EQ(w->InputRTB.Text(), QString());
        // The clock is checked after each key because in this drill a key that passes the filter
        // starts it, even one that types nothing.
        EXPECT_FALSE(w->Clock.ClockRunning);
    }
    // A key the input method takes: the error sound alone, nothing shown or typed.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ab"));
    QCoreApplication::sendEvent(w, &commit);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->InputRTB.Text(), QString());
    // The list was never cleared, so this also shows that F1 and the refused keys made no sound.
    EXPECT_EQ(played, QStringList{QStringLiteral("SoundEffect/Error.wav")});
    EXPECT_FALSE(w->labPromptMsg.isVisible());
    // Pause starts a stopped clock (any key does) and stops a running one.
    Key(w, Qt::Key_Pause);
    EXPECT_TRUE(w->Clock.ClockRunning);
    Key(w, Qt::Key_Pause);
    EXPECT_FALSE(w->Clock.ClockRunning);
    // Enter at the line's trailing blank stays Enter: it types nothing and the line waits.
    Type(w, "ab cd");
    Key(w, Qt::Key_Return);
    // The senior key drill takes Enter as the blank at the end of a line; this one does not, so
    // the learner has to press Space to go on.
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab cd"));
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("ab cd "));
    EXPECT_EQ(w->Engine.CurrentPos, 5);
    // The caret stands after the last character typed; Enter must not move it.
    EXPECT_EQ(w->InputRTB.SelStart(), 5);
    // Just the five characters count. The two Pauses and the Enter leave the accuracy alone.
    EXPECT_EQ(w->Engine.KeyCount, 5);
    // Alt+F4 leaves like Close.
    QPointer<frmEn_WordTrain> guard(w);
    Key(w, Qt::Key_F4, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(guard);
    // Position 5 is the blank after "cd", which still belongs to word 1.
    EXPECT_EQ(ReadSetting("WordTrain_Index"), QStringLiteral("1"));
}

TEST_F(WordDrillTest, SoundsFollowTheModeAndNoMistakeIsCounted)
{
    WriteToefl({"ab"});
    // Each case gives the mode and the sounds, in order, that it makes for the same two keys.
    struct Case {
        int mode;
        QStringList sounds;  // for "a" right, then "x" wrong
    };
    // Mode 0 is silent even for a mistake. Modes 1 and 2 differ in the sound of a right key, a
    // click or the note of that key, and share the error sound.
    const Case cases[] = {
        {0, {}},
        {1, {"SoundEffect/Type.WAV", "SoundEffect/Error.wav"}},
        {2, {QStringLiteral("MusicKeyboard/%1.wav").arg(GetKeyNoteIndex('a')), "SoundEffect/Error.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode is read as the window opens, so it has to be in the file before Open.
        WriteSetting("EnSound", QString::number(c.mode), "Main");
        auto* w = Open();
        played.clear();
        Type(w, "ax");
        EXPECT_EQ(played, c.sounds);
        EXPECT_EQ(w->Engine.KeyCount, 2);
        EXPECT_EQ(w->Engine.RightCount, 1);
        // The wrong "x" lowers the right count but books no mistake: unlike the key drills, this
        // window keeps no list of missed characters.
        EXPECT_TRUE(w->Engine.MistakeCount.IsEmpty());
        EXPECT_EQ(Colours(w->PromptRTB), (std::vector<QColor>{frmEn_WordTrain::RightColor(), frmEn_WordTrain::WrongColor(),
                                                              frmEn_WordTrain::UntypedColor()}));
        // Each pass needs a new window; the old one would keep the mode it opened with.
        UnloadDrillWindows();
        Settle();
    }
}

// With Caps Lock on, a line typed in capitals is wider than the prompt line it copies and than
// its box: the typed line moves left so the last character typed stays in sight.
TEST_F(WordDrillTest, TheLastCharacterTypedStaysInSight)
{
    // The letters of "little" are narrow and their capitals much wider, so a prompt line that fits
    // its box is overrun by its own capitals.
    WriteToefl(QStringList(40, QStringLiteral("little")));
    auto* w = Open();
    const QString line = w->PromptRTB.Text();
    // The position just past the last character is that character's right edge, and it is where
    // the caret stands. It has to lie between the two margins.
    const auto caretShown = [w] {
        const int x = w->InputRTB.CharX(static_cast<int>(w->InputRTB.Text().size()));
        return x >= RichTextBox::kMargin && x <= w->InputRTB.width() - RichTextBox::kMargin;
    };
    // The trailing blank is left out, because typing it would end the line and clear what is being
    // measured. The capitals are wrong characters, but each still moves the position on.
    const QString capitals = line.left(line.size() - 1).toUpper();
    for (qsizetype n = 1; n <= capitals.size(); ++n) {
        Type(w, capitals.mid(n - 1, 1));
        ASSERT_TRUE(caretShown()) << n << " characters typed";
    }
    // Shows that the typed line really had to scroll; had it fitted, the checks above would have
    // passed without testing anything.
    ASSERT_GT(w->InputRTB.ScrollX(), 0) << "the capitals were meant to overrun the box";
    // Back to a line that fits: shown from its start again; so is the next line.
    for (int i = 0; i < 40; ++i)
        Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->InputRTB.ScrollX(), 0);
    // Forty characters were taken back, so typing goes on at size - 40 with the line's own small
    // letters. The text ends with the blank, which brings up the next line.
    Type(w, line.mid(capitals.size() - 40));
    EXPECT_NE(w->PromptRTB.Text(), QString()) << "the next line is up";
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_EQ(w->InputRTB.ScrollX(), 0);
}

TEST_F(WordDrillTest, EndOfTheListAsksNoRestartsYesAndCancelAsksAgain)
{
    WriteToefl({"ab", "cd"});
    // This is the name alone, with no file given: the words still come from TOEFL, and the name
    // goes into the question at the end.
    WriteSetting("WordTrain_DictionaryName", "Short list");
    auto* w = Open();
    QString question;
    QString progress;
    AnswerWhenShown<Dlg_MessageBox>([&](Dlg_MessageBox* box) {
        question = box->LabMessageInfo.text();
        // The progress is read while the question is open, since answering No puts it back to 0.
        progress = ProgressShown(w);
        QTest::keyClick(box, Qt::Key_Escape);  // No
    });
    // "x" stands where "d" is expected. The end of the list is reached all the same, because a
    // wrong character does not hold the learner back.
    Type(w, "ab cx ");
    Settle();
    EXPECT_EQ(question, QStringLiteral("You have been completed all the words inShort list.\n"
                                       "Continued to practice other thesaurus?"));
    EXPECT_EQ(progress, QStringLiteral("100 %"));
    // No: the list from its first word, the status and the progress of the new line.
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->Engine.KeyCount, 0);
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("ab cd "));
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
    EXPECT_EQ(ProgressShown(w), QStringLiteral("0 %"));
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("a"));

    // Yes, then the list dialog cancelled: the window stays at the end; the next character
    // asks again.
    int questions = 0;
    AnswerWhenShown<Dlg_MessageBox>([&questions](Dlg_MessageBox* box) {
        ++questions;
        // The list dialog opens once Return has answered the question, so its reply has to be
        // ready before that key.
        AnswerWhenShown<DlgEn_WordLesson>([](DlgEn_WordLesson* d) { d->BtnCancel_Click(); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    Type(w, "ab cd ");
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(w->Clock.ClockRunning);
    // After cancelling there is no new list to show, so the finished line stays and the list is
    // still the old one.
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab cd "));
    EXPECT_EQ(w->DictionaryName, QStringLiteral("Short list"));
    AnswerWhenShown<Dlg_MessageBox>([&questions](Dlg_MessageBox* box) {
        ++questions;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // The line is already full, so "z" has no place on it; it just asks the question again.
    Type(w, "z");
    Settle();
    EXPECT_EQ(questions, 2);
}

TEST_F(WordDrillTest, TheSavedWordItStartsAt)
{
    QStringList words;
    for (int i = 0; i < 20; ++i)
        words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    WriteToefl(words);
    struct Case {
        const char* saved;
        int start;
    };
    // With 20 words the valid places are 0 to 19. The value 20 is one past the last word and
    // starts again at 0, as do -5 and 99.
    for (const Case& c : {Case{"0", 0}, Case{"5", 5}, Case{"20", 0}, Case{"-5", 0}, Case{"99", 0}}) {
        SCOPED_TRACE(c.saved);
        WriteSetting("WordTrain_Index", c.saved);
        auto* w = Open();
        EXPECT_TRUE(w->PromptRTB.Text().startsWith(words[c.start] + QLatin1Char(' ')));
        EXPECT_EQ(w->Engine.StartWordIndex, c.start);
        // The line on screen begins at the saved word itself, not at the start of a line that
        // would contain it.
        EXPECT_EQ(w->Engine.LineStartIndex, c.start);
        // Starting at word 5 of 20 shows 25 percent at once, since progress covers the whole list
        // and not just this sitting.
        EXPECT_EQ(ProgressShown(w), QStringLiteral("%1 %").arg(c.start * 100 / 20));
        // The speed counts from the start word, never below 0.
        Type(w, words[c.start] + QLatin1Char(' '));
        // The status is worked out at once, with hardly any time on the clock and a start word
        // above 0, where a count from the wrong end would turn negative.
        w->UpdateStatus(false);
        EXPECT_FALSE(w->labSpeed.text().startsWith(QLatin1Char('-')));
        w->BtnClose_Click();
        Settle();
        // One word and its blank were typed, so the saved place is one further: 6 after starting
        // at 5, and 1 after a refused 99.
        EXPECT_EQ(ReadSetting("WordTrain_Index"), QString::number(c.start + 1));
    }
}

TEST_F(WordDrillTest, ExplanationSettingKeptOnlyForTheDictionaryFolder)
{
    WriteToefl({"ab"});
    WriteList(kProfessional, QStringLiteral("ComputerEN"), {"byte"});
    // The folder and stem go into the settings. The last field is what must be written back
    // although the setting read was 1 each time.
    struct Case {
        QString path;
        const char* stem;
        bool allowed;
        const char* written;
    };
    const Case cases[] = {
        {DictionaryFolder(), "TOEFL", true, "1"},
        {g_strAppPath + QStringLiteral("Data\\English\\T_Word\\Professional\\"), "ComputerEN", false, "0"},
        // Another spelling of the dictionary folder is not the dictionary folder.
        {g_strAppPath + QStringLiteral("data\\english\\t_word\\dictionary\\"), "TOEFL", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        WriteSetting("WordTrain_Path", c.path);
        WriteSetting("WordTrain_FileName", c.stem);
        WriteSetting("WordTrain_ShowExplanation", "1");
        auto* w = Open();
        // The list opens in the third case too, so it is refused the explanation by its spelling
        // and not because it failed to load.
        ASSERT_GT(w->Engine.WordCount, 0);
        EXPECT_EQ(w->ExplanationAllowed, c.allowed);
        w->BtnClose_Click();
        Settle();
        // Outside the dictionary folder the setting is not merely ignored: 0 is written over the 1
        // on leaving.
        EXPECT_EQ(ReadSetting("WordTrain_ShowExplanation"), QString::fromLatin1(c.written));
    }
    // A value outside 16 bits reads as 0.
    WriteSetting("WordTrain_Path", DictionaryFolder());
    WriteSetting("WordTrain_FileName", "TOEFL");
    WriteSetting("WordTrain_ShowExplanation", "70000");
    // Cut to 16 bits, 70000 would become 4464; the drill gives 0 and not that remainder.
    EXPECT_EQ(Open()->ShowExplanation, 0);
}

// The settings file is in the ANSI code page, which lacks the "o with stroke" of this folder
// name: the folder is written back with "?" in its place. The drill still opens on its list.
TEST_F(WordDrillTest, ReopensOnItsListUnderAFolderNameTheSettingsFileCannotSpell)
{
    const QString root = env->Install().Path(QStringLiteral("bj\u00f8rn/Quillora/"));
    // An empty settings file gives the writes below a folder and a file to go into under the new
    // root.
    env->Install().Write(QStringLiteral("bj\u00f8rn/Quillora/Users/setting.ini"), QByteArray());
    WriteWordList(root, kGeneral, QStringLiteral("1000"), {"go", "up", "on"});
    WriteWordList(root, kDictionary, QStringLiteral("TOEFL"), {"ab"});
    // The drill builds its folders from this global, so moving it puts the unusual letter into the
    // paths it uses.
    g_strAppPath = root;
    const QString settings = root + QStringLiteral("Users/setting.ini");
    // Writes go to the settings file under the new root by its full name, not through the
    // fixture's WriteSetting.
    const auto set = [&settings](const char* key, const QString& value) {
        ProfileWriteString(settings, QStringLiteral("English"), QString::fromLatin1(key), value);
    };
    struct Case {
        const char* folder;
        const char* stem;
        const char* line;
        bool allowed;
    };
    // Both lists are opened with the saved place 1. The first has three words and starts at its
    // second, "up". The second has one word, so 1 is past its end and it starts at "ab".
    for (const Case& c : {Case{"Data\\English\\T_Word\\General\\", "1000", "up on ", false},
                          Case{"Data\\English\\T_Word\\Dictionary\\", "TOEFL", "ab ", true}}) {
        SCOPED_TRACE(c.stem);
        const QString path = root + QString::fromLatin1(c.folder);
        set("WordTrain_Path", path);
        set("WordTrain_FileName", QString::fromLatin1(c.stem));
        set("WordTrain_Index", QStringLiteral("1"));
        set("WordTrain_ShowExplanation", QStringLiteral("1"));
        // Confirms that the letter was really lost on the way through the file; if the path came
        // back whole, the test would show nothing.
        ASSERT_NE(ProfileReadString(settings, QStringLiteral("English"), QStringLiteral("WordTrain_Path"), {}, 1024), path);
        // A list it cannot read would stop it at its failure message.
        auto* w = Open();
        // The window holds the true path although the setting gives it with "?", so the next
        // lookup of a file still works.
        EXPECT_EQ(w->DictionaryPath, path);
        EXPECT_EQ(w->PromptRTB.Text(), QString::fromLatin1(c.line));
        // The explanation also depends on the folder, so the repaired path has to match the
        // dictionary folder exactly for TOEFL to keep it.
        EXPECT_EQ(w->ExplanationAllowed, c.allowed);
        w->BtnClose_Click();
        Settle();
    }
}

TEST_F(WordDrillTest, AnUnreadableListLeavesTheWindowIdleAndKeepsThePlace)
{
    WriteSetting("WordTrain_FileName", "Missing");
    WriteSetting("WordTrain_Index", "7");
    QString message;
    // The helper closes the message for the window, which then stays open without a list.
    auto* w = OpenAnswering(&message);
    EXPECT_EQ(message, QStringLiteral("Thesaurus data initialize failure\nPlease choose other file."));
    EXPECT_EQ(w->Engine.WordCount, 0);
    Type(w, "ab");
    // With no words there is nothing to type against, so characters are refused and the clock does
    // not start.
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_FALSE(w->Clock.ClockRunning);
    w->BtnClose_Click();
    Settle();
    // The place must survive a list that is missing for a while; writing 0 here would lose it once
    // the list is back.
    EXPECT_EQ(ReadSetting("WordTrain_Index"), QStringLiteral("7"));
    EXPECT_EQ(ReadSetting("WordTrain_FileName"), QStringLiteral("Missing"));
}

TEST_F(WordDrillTest, ChoosingAListRestartsOnItAndAFailedChoiceKeepsTheOldOne)
{
    WriteToefl({"ab", "cd"});
    WriteList(kGeneral, QStringLiteral("1000"), {"go", "up"});
    WriteSetting("WordTrain_ShowExplanation", "1");
    auto* w = Open();
    // Typing into the second word first gives the failed choice something to destroy: the line,
    // the place and the list are all compared below.
    Type(w, "ab c");
    // A professional list that is not installed: the message, the old list and line stay.
    QString message;
    AnswerWhenShown<DlgEn_WordLesson>([](DlgEn_WordLesson* d) {
        d->cbxClass.setCurrentIndex(1);
        // The handler is called by hand after the index is set, so that the dialog takes up the
        // new class before OK.
        d->cbxClass_Click();
        d->BtnOk_Click();
    });
    // Two answers wait at once: the dialog's OK leads to this message, which comes up before the
    // button's handler is done.
    AnswerWhenShown<Dlg_MessageBox>([&message](Dlg_MessageBox* box) {
        message = box->LabMessageInfo.text();
        QTest::keyClick(box, Qt::Key_Return);
    }, 200);
    w->BtnSelectLesson_Click();
    Settle();
    EXPECT_EQ(message, QStringLiteral("Thesaurus data initialization failure\nPlease choose other file."));
    // The new list has to be read before the old one is given up. File, words, typed line and
    // explanation setting are all as they were.
    EXPECT_EQ(w->DictionaryFile, QStringLiteral("TOEFL"));
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab c"));
    EXPECT_EQ(w->Engine.WordCount, 2);
    EXPECT_EQ(w->ShowExplanation, 1);

    // The familiar words: a new pass from their first word, the explanation setting cleared.
    AnswerWhenShown<DlgEn_WordLesson>([](DlgEn_WordLesson* d) {
        d->cbxClass.setCurrentIndex(2);
        d->cbxClass_Click();
        d->BtnOk_Click();
    });
    w->BtnSelectLesson_Click();
    Settle();
    EXPECT_EQ(w->DictionaryName, QStringLiteral("Familiar word"));
    EXPECT_EQ(w->DictionaryFile, QStringLiteral("1000"));
    // The three settings change together: the name shown, the stem and the folder. A mix of old
    // and new would point to a file that is not there.
    EXPECT_EQ(w->DictionaryPath, g_strAppPath + QStringLiteral("Data\\English\\T_Word\\General\\"));
    EXPECT_FALSE(w->ExplanationAllowed);
    // The familiar words are outside the dictionary folder, so the 1 carried until now is dropped
    // at once and not just on leaving.
    EXPECT_EQ(w->ShowExplanation, 0);
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("go up "));
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
    EXPECT_EQ(ProgressShown(w), QStringLiteral("0 %"));
}

TEST_F(WordDrillTest, SettingsButtonSetsTheSoundAndCarriesTheExplanation)
{
    WriteToefl({"ab"});
    WriteSetting("WordTrain_ShowExplanation", "3");
    auto* w = Open();
    // One character starts the clock, so that stopping it can be seen.
    Type(w, "a");
    ASSERT_TRUE(w->Clock.ClockRunning);
    int shownSound = -1;
    int shownExplanation = -1;
    AnswerWhenShown<DlgEn_WordTrainSetting>([&](DlgEn_WordTrainSetting* d) {
        // Read before anything is clicked, this shows that the dialog opens on the drill's present
        // mode; -1 stands for any mode but 1.
        shownSound = d->opnSetting1.isChecked() ? 1 : -1;
        shownExplanation = d->m_nShowExplanation;
        d->opnSetting2.click();
        d->BtnOk_Click();
    });
    w->BtnSetting_Click();
    Settle();
    EXPECT_FALSE(w->Clock.ClockRunning) << "the dialog stops the clock";
    EXPECT_EQ(shownSound, 1);
    EXPECT_EQ(shownExplanation, 3);
    EXPECT_EQ(w->Engine.SoundMode, 2);
    // The explanation value passes into the dialog and back unchanged when just the sound was
    // altered.
    EXPECT_EQ(w->ShowExplanation, 3);
    // On the second visit mode 0 is picked but Escape leaves the dialog, so the choice is dropped
    // and mode 2 stays.
    AnswerWhenShown<DlgEn_WordTrainSetting>([](DlgEn_WordTrainSetting* d) {
        d->opnSetting0.click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w->BtnSetting_Click();
    Settle();
    EXPECT_EQ(w->Engine.SoundMode, 2);
}

TEST_F(WordDrillTest, ASoundModeChosenHereIsTheOneWrittenAtShutdown)
{
    WriteToefl({"ab"});
    env->Install().Write(QStringLiteral("Users/ann/setting.ini"), "[Main]\r\nEnSound=1\r\n");
    g_strUserName = QStringLiteral("ann");
    // Loads the user's sound mode into the globals, as the program holds it while someone is
    // logged in.
    LoadUserSoundSettings();
    auto* w = Open();
    AnswerWhenShown<DlgEn_WordTrainSetting>([](DlgEn_WordTrainSetting* d) {
        d->opnSetting2.click();
        d->BtnOk_Click();
    });
    w->BtnSetting_Click();
    Settle();
    EXPECT_EQ(g_nEnSound, 2);
    w->BtnClose_Click();
    Settle();
    // Shutdown writes the global copy over the user's file. Had the drill changed just its own
    // mode, the old 1 would replace the 2 it saved on closing.
    SaveUserSoundSettings();
    EXPECT_EQ(ProfileReadInt(UserSettingsFile(), QStringLiteral("Main"), QStringLiteral("EnSound"), -1), 2);
    // The name is a global; left set, the next test would read and write this user's settings.
    g_strUserName.clear();
}

// A picture of the drill mid-line on the shipped TOEFL list. Set QUILLORA_SHOTS to a folder
// to keep it as a PNG file.
TEST_F(WordDrillTest, MidLinePictureOnTheShippedList)
{
    const QString built = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QStringLiteral("/Data/English/T_Word/Dictionary/");
    // A list is made of two files with the same stem, and both must be copied for it to open.
    for (const char* name : {"TOEFL.ID", "TOEFL.Dat"}) {
        QFile file(built + QString::fromLatin1(name));
        // Without an installed copy of the data the test stops here and does not go on to an empty
        // window.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        env->Install().Write(kDictionary + QString::fromLatin1(name), file.readAll());
    }
    auto* w = Open();
    const QString line = w->PromptRTB.Text();
    ASSERT_GT(line.size(), 12);
    QString typed = line.left(12);
    // One character in the middle is made wrong. It becomes "q", or "z" where the line already has
    // a "q", so it can never match by chance.
    typed[5] = typed[5] == QLatin1Char('q') ? QLatin1Char('z') : QLatin1Char('q');
    Type(w, typed);
    Settle();
    ASSERT_EQ(w->InputRTB.Text(), typed);
    // The grabbed picture is searched for the colours, so this checks what is painted on screen
    // and not just the colour stored for each character.
    EXPECT_TRUE(HasColour(w->InputRTB.grab().toImage(), frmEn_WordTrain::WrongColor()));
    EXPECT_TRUE(HasColour(w->PromptRTB.grab().toImage(), frmEn_WordTrain::RightColor()));
    const QImage shot = w->grab().toImage();
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    // An unset variable reads as an empty string, and then no file is written.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/worddrill.png"));
    }
}

// The road of one learner: logged in, into the word drill by the text drill's tab, two lines
// typed with mistakes, out by a tab and back in at the word left, the familiar words chosen
// and finished, No, and out again.
TEST_F(WordDrillTest, RoadOfOneLearner)
{
    QStringList toefl;
    // The letter repeats after 26 words, but the number of "x" then differs by 2: word 0 is
    // "worda" and word 26 is "wordaxx". All 40 words differ, so the text on a line shows which
    // place the drill resumed at.
    for (int i = 0; i < 40; ++i)
        toefl << QStringLiteral("word%1").arg(QChar(u'a' + i % 26)) + QString(i % 4, QLatin1Char('x'));
    WriteToefl(toefl);
    WriteList(kGeneral, QStringLiteral("1000"), {"go", "up"});
    env->Install().Write(QStringLiteral("User.ini"), "ann;\r\n");
    env->Install().Write(QStringLiteral("Users/ann/setting.ini"), "[Main]\r\nEnSound=1\r\nBeginTest=0\r\n");
    // The login dialog comes up inside LoginUser and waits, so the reply has to be set up before
    // the call.
    AnswerWhenShown<DlgUr_UserLogin>([](DlgUr_UserLogin* d) {
        d->TxtUserName.setText(QStringLiteral("ann"));
        QTest::keyClick(&d->TxtUserName, Qt::Key_Return);
    });
    LoginUser(*FormInstance<Frm_Main>());
    ASSERT_EQ(g_strUserName, QStringLiteral("ann"));
    const QString settings = env->Install().Path(QStringLiteral("Users/ann/setting.ini"));
    // From here on settings belong to the user "ann", so they are read from that user's file.
    const auto setting = [&settings](const char* key, const char* section = "English") {
        return ProfileReadString(settings, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"), 1024);
    };
    // Real presses on the painted tabs are used along this road, so the positions of the tabs are
    // tested too and not just the switch behind them.
    const auto click = [](QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        Settle();
    };

    auto* text = FormInstance<frmEn_ArticleTrain>();
    Settle();
    click(text, QPoint(text->OriginX + 480, text->OriginY + 20));  // the word drill's tab
    ASSERT_TRUE(IsLoaded<frmEn_WordTrain>());
    auto* w = FormInstance<frmEn_WordTrain>();
    EXPECT_EQ(w->DictionaryFile, QStringLiteral("TOEFL"));
    const QString first = w->PromptRTB.Text();
    ASSERT_TRUE(first.startsWith(QStringLiteral("worda ")));

    // Two lines, a mistake in each.
    QString typed = first;
    typed[1] = QLatin1Char('z');
    Type(w, typed);
    const QString second = w->PromptRTB.Text();
    // The next line has to be up before it is copied, or the same words would be typed again.
    ASSERT_NE(second, first);
    typed = second;
    typed[0] = QLatin1Char('z');
    Type(w, typed);
    // The counts run on from line to line: the keys equal the lengths of both lines, trailing
    // blanks included, with one mistake in each.
    EXPECT_EQ(w->Engine.KeyCount, first.size() + second.size());
    EXPECT_EQ(w->Engine.RightCount, w->Engine.KeyCount - 2);
    const QString third = w->PromptRTB.Text();
    // Types the first word of the third line, its blank and the first letter of the word after it,
    // so the learner leaves in the middle of a word.
    Type(w, third.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + third.at(third.indexOf(QLatin1Char(' ')) + 1));
    // The place is asked for now, because the window is gone after the tab. It counts words from
    // the start of the list, over all three lines.
    const int left = w->GetWordIndexAt(w->Engine.CurrentPos);
    ASSERT_GT(left, 0);

    click(w, QPoint(w->OriginX + 100, w->OriginY + 20));  // tab 0
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());
    EXPECT_EQ(setting("WordTrain_Index"), QString::number(left));
    auto* junior = FormInstance<StandInKeyDrill>();
    click(junior, QPoint(junior->OriginX + 680, junior->OriginY + 20));  // back to the word drill
    ASSERT_TRUE(IsLoaded<frmEn_WordTrain>());
    // The old pointer belongs to a window that was closed, so it is set to the new one before it
    // is used again.
    w = FormInstance<frmEn_WordTrain>();
    EXPECT_TRUE(w->PromptRTB.Text().startsWith(toefl[left] + QLatin1Char(' ')));
    // The drill comes back to the start of the unfinished word; the one letter already typed of it
    // is not kept.
    EXPECT_EQ(w->Engine.StartWordIndex, left);

    AnswerWhenShown<DlgEn_WordLesson>([](DlgEn_WordLesson* d) {
        d->cbxClass.setCurrentIndex(2);
        d->cbxClass_Click();
        // Return stands in for the OK button here, which the earlier test clicks directly.
        QTest::keyClick(d, Qt::Key_Return);
    });
    w->BtnSelectLesson_Click();
    Settle();
    ASSERT_EQ(w->PromptRTB.Text(), QStringLiteral("go up "));
    QString question;
    AnswerWhenShown<Dlg_MessageBox>([&question](Dlg_MessageBox* box) {
        question = box->LabMessageInfo.text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Type(w, "go up ");
    Settle();
    EXPECT_TRUE(question.startsWith(QStringLiteral("You have been completed all the words inFamiliar word.")));
    // No starts the familiar words again and does not go back to TOEFL.
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("go up "));
    Type(w, "go");
    w->BtnReturn_Click();
    Settle();
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());
    EXPECT_EQ(setting("WordTrain_Path"), g_strAppPath + QStringLiteral("Data\\English\\T_Word\\General\\"));
    EXPECT_EQ(setting("WordTrain_FileName"), QStringLiteral("1000"));
    EXPECT_EQ(setting("WordTrain_DictionaryName"), QStringLiteral("Familiar word"));
    // "go" is typed but its blank is not, so the place is still word 0.
    EXPECT_EQ(setting("WordTrain_Index"), QStringLiteral("0"));
    EXPECT_EQ(setting("WordTrain_ShowExplanation"), QStringLiteral("0"));
    // The mode that came with the user's file was never changed, and leaving the drill twice has
    // kept it.
    EXPECT_EQ(setting("EnSound", "Main"), QStringLiteral("1"));
    g_strUserName.clear();
}

}  // namespace
