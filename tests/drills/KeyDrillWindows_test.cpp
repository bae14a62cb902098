// The junior key drill and the number-pad drill as windows: keys typed through the program's
// key routing, the key caps and finger guide, the end-of-lesson question, the lesson chooser,
// help and leaving, NumLock, and what is saved. Set QUILLORA_SHOTS to a folder to keep the
// pictures taken mid-lesson.
#include "modal_test_support.h"
#include "record_bytes.h"
#include "standin_windows.h"

#include "drills/frame/drillmodules.h"
#include "drills/keys/DlgEn_KeyLesson.h"
#include "drills/keys/DlgEn_KeyTrainSetting.h"
#include "drills/keys/KeyLesson.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/keys/frmEn_NumPad.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/mainroutes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/skin.h"
#include "platform/sound.h"
#include "users/IUserRecord.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

// Readable failure messages for the texts compared below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kStandard = QStringLiteral("Data/English/T_Character/Standard/");
const QString kNumpad = QStringLiteral("Data/English/T_Character/Numpad/");
const QString kUserSettings = QStringLiteral("Users/Bob/setting.ini");

void Shot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().toImage().save(folder + QLatin1Char('/') + name);
}

// Answers the next message box with Yes/OK or No and keeps what it said.
std::shared_ptr<QString> AnswerMessage(bool yes)
{
    auto seen = std::make_shared<QString>();
    WhenModal<Dlg_MessageBox>([seen, yes](Dlg_MessageBox* box) {
        *seen = box->LabMessageInfo.text();
        QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
    });
    return seen;
}

class KeyDrillWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTestClock([this] { return m_now; });
        SetTestWaveListener([this](const QString& path, bool) { m_played.push_back(path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1)); });
        SetTestLauncher([this](const QString& target, const QStringList&, bool) {
            m_launched.push_back(target);
            return true;
        });
        env = std::make_unique<DrillWindowEnvironment>();
        EnglishModuleWindows()[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
        const TempInstall& install = env->Install();
        install.Write(kStandard + "00.txt", "Home keys\r\nfj dk\r\n");
        install.Write(kStandard + "01.txt", "Second\r\nqp\r\n");
        install.Write(kStandard + "03.txt", "Only a title\r\n");
        install.Write(kNumpad + "00.txt", "Keypad home\r\n45 6\r\n");
        for (const char* effect : {"Type.WAV", "Error.wav"})
            install.Write(QStringLiteral("Sound/SoundEffect/") + effect, "RIFF");
        for (int note = 0; note < 60; ++note)
            install.Write(QStringLiteral("Sound/MusicKeyboard/%1.wav").arg(note), "RIFF");
        // Bob is logged in.
        install.Write(QStringLiteral("User.ini"), "Bob;\r\n");
        install.Write(kUserSettings, "[Main]\r\nEnSound=1\r\n");
        g_strUserName = QStringLiteral("Bob");
        m_strHelpFile = HelpFile();
        install.Write(QStringLiteral("Quillora.chm"), "help");
        SetHelpFile(install.Path(QStringLiteral("Quillora.chm")));
        ResetKeyState();
    }
    void TearDown() override
    {
        UnloadDrillWindows();
        g_strUserName.clear();
        env.reset();
        Routes().ShowKeyDrill = nullptr;
        SetHelpFile(m_strHelpFile);
        SetTestWaveListener({});
        SetTestLauncher({});
        SetTestClock({});
        ResetKeyState();
        Settle();
    }

    QString Setting(const QString& section, const QString& key) const
    {
        return ProfileReadString(env->Install().Path(kUserSettings), section, key, QStringLiteral("<none>"), 1024);
    }

    template <class T>
    T* Open()
    {
        T* w = FormInstance<T>();
        Settle();
        return w;
    }

    // One key through the routing, then what the event loop delivers after it (KeyChecked).
    static void Key(QWidget* w, char c, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, c, mods);
        Settle();
    }
    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        Settle();
    }
    static void Keys(QWidget* w, const char* text)
    {
        for (const char* c = text; *c; ++c)
            Key(w, *c);
    }

    double m_now = 20000;
    QString m_strHelpFile;
    std::vector<QString> m_played;
    std::vector<QString> m_launched;
    std::unique_ptr<DrillWindowEnvironment> env;
};

}  // namespace

// The road of one request: log in, press English, type a lesson with mistakes, leave.
TEST_F(KeyDrillWindowTest, KeysArrivingTogetherAreEachJudgedAgainstTheKeyDueAtTheirPress)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    // The window system hands over two keys before the loop runs again. A wrong key and the
    // right one: the miss stays on "f", not on the "j" due after them.
    QTest::keyClick(w, 'x');
    QTest::keyClick(w, 'f');
    Settle();
    EXPECT_EQ(w->Engine().MistakeCount.Count('f'), 1);
    EXPECT_EQ(w->Engine().MistakeCount.Count('j'), 0);
    EXPECT_EQ(w->Keyboard()->ExpectedKey(), QStringLiteral("j"));
    // Two right keys, the second on a new item: neither is booked as a miss.
    QTest::keyClick(w, 'j');
    QTest::keyClick(w, 'd');
    Settle();
    EXPECT_EQ(w->Engine().MistakeCount.Count('j'), 0);
    EXPECT_EQ(w->Engine().MistakeCount.Count('d'), 0);
}

TEST_F(KeyDrillWindowTest, RoadOfOneRequest)
{
    {
        IUserRecord earlier;  // Bob's mistakes from an earlier day
        earlier.CurrentUser(QStringLiteral("Bob"));
        earlier.OpenMistakeRecord(0);
        qint16 flag = 0;
        earlier.AddMistakeRecord(QStringLiteral("J"), 2, flag);
        earlier.SaveMistakeRecordFile(0);
    }
    Routes().ShowKeyDrill = [](Form& owner) { FormInstance<frmEn_KeyTrain_Basic>()->Show(Modeless, &owner); };
    Frm_Main* main = FormInstance<Frm_Main>();
    main->XBtnEnglish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    auto* w = FormInstance<frmEn_KeyTrain_Basic>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Owner(), main);
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Home keys"));
    EXPECT_EQ(w->Engine().SoundMode, 1);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("f"));
    EXPECT_EQ(w->labPromptMsg.text(), kHintSuggested);

    Key(w, 'f');
    EXPECT_TRUE(w->Clock.ClockRunning);
    EXPECT_EQ(w->labPromptMsg.text(), kHintSuggested) << "the key that started the clock";
    Key(w, 'x');  // wrong on j
    Keys(w, "jd");
    EXPECT_EQ(w->labPromptMsg.text(), kHintSuspended);
    m_now += 3;
    w->UpdateStatus(false);
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:03"));
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("80KPM")) << "4 keys * 60 \\ 3 s";
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("75%"));
    EXPECT_EQ(w->Progress, 50);
    Key(w, ';');  // wrong on k
    const auto question = AnswerMessage(false);
    Key(w, 'k');  // the lesson's last key: No restarts it
    EXPECT_TRUE(question->contains(QStringLiteral("You have been completed the courses you selected")));
    ASSERT_TRUE(IsLoaded(w));
    EXPECT_EQ(w->Engine().ItemIndex, 0);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0KPM"));
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("0%"));
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("f"));
    EXPECT_TRUE(w->isVisible());

    Keys(w, "fJ");  // a capital is right too
    Key(w, 'x');    // wrong on d
    EXPECT_EQ(w->Engine().ItemIndex, 1);
    Key(w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(IsLoaded(w));
    EXPECT_TRUE(main->isVisible());
    Settle();

    IUserRecord record;
    record.CurrentUser(QStringLiteral("Bob"));
    record.OpenMistakeRecord(0);
    std::map<QString, int> counts;
    for (qint16 i = 0; i < record.MistakeENRecordAmount(); ++i) {
        QString word;
        qint16 amount = 0;
        record.GetMistakeENRecord(i, word, amount, record.MistakeENRecordAmount());
        counts[word] = amount;
    }
    EXPECT_EQ(counts, (std::map<QString, int>{{"J", 3}, {"K", 1}, {"D", 1}}));

    KeyLesson fallible;
    ASSERT_TRUE(fallible.InitKeyData(env->Install().Path(kStandard + "02.txt")));
    EXPECT_EQ(fallible.Title(), QStringLiteral("fallible key training"));
    ASSERT_EQ(fallible.ItemCount(), 36);
    for (const QString& item : fallible.Items()) {
        EXPECT_EQ(item.size(), 6);
        for (QChar c : item)
            EXPECT_TRUE(c == u'j' || c == u'k' || c == u'd') << item.toStdString();
    }

    EXPECT_EQ(QFileInfo(ResolvePath(Setting("English", "KeyTrain_FileName"))).canonicalFilePath(),
              QFileInfo(env->Install().Path(kStandard + "00.txt")).canonicalFilePath());
    EXPECT_EQ(Setting("English", "KeyTrain_Index"), QStringLiteral("1"));
    EXPECT_EQ(Setting("Main", "EnSound"), QStringLiteral("1"));
}

// The window manager makes the home screen active under the open drill (Alt+Tab, a window list,
// a taskbar button): the keyboard goes on to the drill, which covers the home screen. Once the
// drill is gone the home screen keeps the keyboard.
TEST_F(KeyDrillWindowTest, TheHomeScreenMadeActiveUnderADrillHandsTheKeyboardOn)
{
    Routes().ShowKeyDrill = [](Form& owner) { FormInstance<frmEn_KeyTrain_Basic>()->Show(Modeless, &owner); };
    Frm_Main* main = FormInstance<Frm_Main>();
    main->XBtnEnglish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    auto* drill = FormInstance<frmEn_KeyTrain_Basic>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == drill; }));

    // The activation reaches the home screen before it is handed on.
    struct ActivationSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen = seen || event->type() == QEvent::WindowActivate;
            return false;
        }
    } activation;
    main->installEventFilter(&activation);
    main->activateWindow();  // as the window manager does, not through the program's own road
    ASSERT_TRUE(QTest::qWaitFor([&] { return activation.seen; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == drill; }))
        << "the keyboard stayed in the home screen under the drill";

    main->removeEventFilter(&activation);
    Key(drill, Qt::Key_F4, Qt::AltModifier);
    Settle();
    ASSERT_FALSE(IsLoaded<frmEn_KeyTrain_Basic>());
    main->activateWindow();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), main);
}

// Log Out pressed while a drill is open (the home screen under a drill hands the keyboard on to
// the drill, but a desktop may still let a click reach it): the drill belongs to the user who
// typed in it, it is left for that user before the login dialog comes, and the next user's
// English button opens a drill of their own.
TEST_F(KeyDrillWindowTest, LoggingOutLeavesAnOpenDrillForTheUserWhoTypedInIt)
{
    env->Install().Write(QStringLiteral("Users/Ann/setting.ini"), "[English]\r\nKeyTrain_Index=0\r\n");
    Routes().ShowKeyDrill = [](Form& owner) { FormInstance<frmEn_KeyTrain_Basic>()->Show(Modeless, &owner); };
    bool drillOpenAtLogin = true;
    Routes().LoginUser = [&](Form&) {
        drillOpenAtLogin = IsLoaded<frmEn_KeyTrain_Basic>();
        g_strUserName = QStringLiteral("Ann");
    };
    Frm_Main* main = FormInstance<Frm_Main>();
    main->XBtnEnglish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    Keys(FormInstance<frmEn_KeyTrain_Basic>(), "fxj");  // wrong on d, the next item due

    main->XBtn_Tuichudenglu.Click();
    Settle();
    EXPECT_FALSE(drillOpenAtLogin);
    if (IsLoaded<frmEn_KeyTrain_Basic>())  // Ann comes back to it and leaves it
        Key(FormInstance<frmEn_KeyTrain_Basic>(), Qt::Key_F4, Qt::AltModifier);
    Routes().LoginUser = nullptr;

    const auto mistakes = [](const QString& user) {
        IUserRecord record;
        record.CurrentUser(user);
        record.OpenMistakeRecord(0);
        return record.MistakeENRecordAmount();
    };
    EXPECT_EQ(mistakes(QStringLiteral("Bob")), 1);
    EXPECT_EQ(mistakes(QStringLiteral("Ann")), 0);
    EXPECT_EQ(Setting("English", "KeyTrain_Index"), QStringLiteral("1"));
    EXPECT_EQ(ProfileReadString(env->Install().Path(QStringLiteral("Users/Ann/setting.ini")), QStringLiteral("English"),
                                QStringLiteral("KeyTrain_Index"), QString(), 64),
              QStringLiteral("0"));

    main->XBtnEnglish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    EXPECT_EQ(FormInstance<frmEn_KeyTrain_Basic>()->Engine().ItemIndex, 0) << "Ann's own place";
    Routes().ShowKeyDrill = nullptr;
}

// A lesson's title line stands in the lesson label as it is written, also when it reads like
// markup: the label lays out the whole line, not a bold or shortened rendering of it.
TEST_F(KeyDrillWindowTest, ALessonTitleThatReadsLikeMarkupStandsAsWritten)
{
    for (const char* title : {"Tags <b>bold</b> and <i>slanted</i>", "Fish &amp; chips<br>"}) {
        SCOPED_TRACE(title);
        env->Install().Write(kStandard + "00.txt", QByteArray(title) + "\r\nfj\r\n");
        auto* w = Open<frmEn_KeyTrain_Basic>();
        EXPECT_EQ(w->labLessonMsg.text(), QString::fromLatin1(title));
        QLabel written;
        written.setTextFormat(Qt::PlainText);
        written.setFont(w->labLessonMsg.font());
        written.setText(QString::fromLatin1(title));
        EXPECT_EQ(w->labLessonMsg.sizeHint(), written.sizeHint());
        Unload(w);
        Settle();
    }
}

TEST_F(KeyDrillWindowTest, KeyCapsFingerGuideAndTheKeyboardFollowTheExpectedKey)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    ASSERT_EQ(w->PromptCount, 2);
    ASSERT_EQ(w->PromptKeys().size(), 2u);
    SkinScope skin(w->SkinPath);
    const QImage normal = skin.Bitmap(QStringLiteral("ICON_KEY_NORMAL"));
    const QImage lit = skin.Bitmap(QStringLiteral("ICON_KEY_ON"));
    const QImage hands = skin.Bitmap(QStringLiteral("HAND_ON"));
    ASSERT_FALSE(normal.isNull());
    for (int i = 0; i < 2; ++i) {
        const PictureBox* cap = w->PromptKeys()[static_cast<size_t>(i)];
        EXPECT_EQ(cap->objectName(), QStringLiteral("PromptKey%1").arg(i));
        EXPECT_EQ(cap->geometry(), QRect(511 - 70 + 70 * i, 50 + 110, normal.width(), normal.height()));
        EXPECT_TRUE(cap->isVisible());
    }
    // The first cap is lit (a corner pixel of the lit face), the second is not.
    EXPECT_EQ(w->PromptKeys()[0]->Image().Pixel(2, normal.height() / 2), lit.pixel(2, normal.height() / 2));
    EXPECT_EQ(w->PromptKeys()[1]->Image().Pixel(2, normal.height() / 2), normal.pixel(2, normal.height() / 2));

    // F: the left index finger, as tall as the hands bitmap and clear of the hint line.
    const QRect finger = w->picActivateFinger->geometry();
    EXPECT_EQ(finger, QRect(w->HandX + 115, w->HandY, 45, hands.height()));
    EXPECT_LT(finger.bottom(), w->labPromptMsg.y());
    EXPECT_EQ(w->picActivateFinger->Image().Pixel(10, 40), hands.pixel(115 + 10, 40));

    // The keyboard's lit key moves only once the window has finished the key: KeyChecked comes
    // after the character was judged.
    QTest::keyClick(w, 'f');
    EXPECT_EQ(w->Engine().CurrentKey, QStringLiteral("j"));
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("f"));
    Settle();
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("j"));
    EXPECT_EQ(w->picActivateFinger->x(), w->HandX + 365);
    EXPECT_EQ(w->PromptKeys()[1]->Image().Pixel(2, normal.height() / 2), lit.pixel(2, normal.height() / 2));
    m_now += 2;
    w->UpdateStatus(false);
    Shot(w, QStringLiteral("keydrill_midlesson.png"));

    // A wrong key books the expected one and leaves the lit key there.
    Key(w, 'k');
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("j"));
    EXPECT_EQ(w->Engine().MistakeCount.Count('j'), 1);
    EXPECT_EQ(w->labPromptMsg.text(), kHintSuggested);
    // A new item gets its own caps.
    Key(w, 'j');
    ASSERT_EQ(w->PromptCount, 2);
    EXPECT_EQ(w->PromptKeys()[0]->objectName(), QStringLiteral("PromptKey0"));
    EXPECT_EQ(w->Engine().CurrentItem, QStringLiteral("dk"));
    EXPECT_EQ(w->picActivateFinger->x(), w->HandX + 73);
}

namespace {

// The columns of a key cap that carry its legend's black ink.
int InkWidth(const PictureBox* cap)
{
    const QImage image = cap->Image().Image().convertToFormat(QImage::Format_RGB32);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return last < first ? 0 : last - first + 1;
}

}  // namespace

// One character is one cap: the sharp s, whose capital is "SS", stands on its cap as one letter
// no wider than an S, not as two letters running to the cap's edge.
TEST_F(KeyDrillWindowTest, AKeyCapShowsOneLetterForALetterWhoseCapitalIsTwo)
{
    env->Install().Write(kStandard + "00.txt", QByteArray("Sharp s\r\n\xc3\x9fs\r\n"));
    auto* w = Open<frmEn_KeyTrain_Basic>();
    ASSERT_EQ(w->PromptCount, 2);
    ASSERT_EQ(w->PromptKeys().size(), 2u);
    const int sharp = InkWidth(w->PromptKeys()[0]);
    const int s = InkWidth(w->PromptKeys()[1]);
    ASSERT_GT(s, 0);
    EXPECT_GT(sharp, 0);
    EXPECT_LT(sharp, s * 3 / 2) << "sharp s " << sharp << " pixels wide, S " << s;
}

// A line without spaces in a file that is no lesson is one item of thousands of characters: the
// caps that lie on the window are made, at their places in the centred row, and no others (a
// child window each made the drill freeze for seconds); typing goes on as before.
TEST_F(KeyDrillWindowTest, AnItemOfThousandsOfCharactersMakesOnlyTheCapsOnTheWindow)
{
    QString item;
    for (int i = 0; i < 3000; ++i)
        item += QLatin1Char("fjdk"[i % 4]);
    env->Install().Write(kStandard + "00.txt", "Long\r\n" + item.toLatin1() + "\r\n");
    auto* w = Open<frmEn_KeyTrain_Basic>();
    ASSERT_EQ(w->PromptCount, 3000);
    ASSERT_EQ(w->PromptKeys().size(), 3000u);
    SkinScope skin(w->SkinPath);
    const int capWidth = skin.Bitmap(QStringLiteral("ICON_KEY_NORMAL")).width();
    ASSERT_GT(capWidth, 0);
    int made = 0;
    for (int i = 0; i < 3000; ++i) {
        const PictureBox* cap = w->PromptKeys()[static_cast<size_t>(i)];
        const int left = 511 - (70 * 3000) / 2 + 70 * i;
        EXPECT_EQ(cap != nullptr, left + capWidth > 0 && left < w->width()) << i;
        if (!cap)
            continue;
        ++made;
        EXPECT_EQ(cap->objectName(), QStringLiteral("PromptKey%1").arg(i));
        EXPECT_EQ(cap->geometry(), QRect(left, 50 + 110, capWidth, cap->height()));
    }
    EXPECT_GE(made, w->width() / 70);
    EXPECT_LE(made, w->width() / 70 + 2);
    Keys(w, "fjdkf");
    EXPECT_EQ(w->Engine().CurrentPos, 5);
    EXPECT_EQ(w->Engine().CurrentKey, QStringLiteral("j"));
}

TEST_F(KeyDrillWindowTest, SoundsThroughTheWindowPerSoundMode)
{
    struct Case {
        int mode;
        std::vector<QString> heard;  // f right, x wrong, Alt+Space-free input-method key
    };
    const Case cases[] = {
        {0, {}},
        {1, {"Type.WAV", "Error.wav"}},
        {2, {"5.wav", "Error.wav"}},  // the note of f
        {7, {"Error.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        env->Install().Write(kUserSettings, QStringLiteral("[Main]\r\nEnSound=%1\r\n").arg(c.mode).toLatin1());
        auto* w = Open<frmEn_KeyTrain_Basic>();
        EXPECT_EQ(w->Engine().SoundMode, c.mode);
        m_played.clear();
        Keys(w, "fx");
        EXPECT_EQ(m_played, c.heard);
        Unload(w);
        Settle();
    }
}

// A sound mode chosen in the drill's dialog outlives the session: the main window's copy,
// which is written over the file at shutdown, takes the choice; a dialog cancelled or left
// as it opened leaves the copy as it was (another window may have changed it meanwhile).
TEST_F(KeyDrillWindowTest, ASoundModeChosenInTheDrillIsStillThereAtTheNextLogin)
{
    struct Case {
        const char* name;
        int copyBefore;  // the main window's copy when the drill opens on the file's 1
        std::function<void(DlgEn_KeyTrainSetting*)> answer;
        int copyAfter;
    };
    const Case cases[] = {
        {"Music by OK", 1, [](DlgEn_KeyTrainSetting* d) { d->opnSetting2.click(); d->BtnOk_Click(); }, 2},
        {"silent by OK", 1, [](DlgEn_KeyTrainSetting* d) { d->opnSetting0.click(); d->BtnOk_Click(); }, 0},
        {"Music then Cancel", 1, [](DlgEn_KeyTrainSetting* d) { d->opnSetting2.click(); d->BtnCancel_Click(); }, 1},
        {"OK unchanged", 0, [](DlgEn_KeyTrainSetting* d) { d->BtnOk_Click(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env->Install().Write(kUserSettings, "[Main]\r\nEnSound=1\r\nChSound=0\r\n");
        LoadUserSoundSettings();
        g_nEnSound = c.copyBefore;
        auto* w = Open<frmEn_KeyTrain_Basic>();
        WhenModal<DlgEn_KeyTrainSetting>(c.answer);
        w->BtnSetting.Click();
        Settle();
        Key(w, Qt::Key_F4, Qt::AltModifier);
        ASSERT_FALSE(IsLoaded(w));
        SaveUserSoundSettings();  // shutdown
        EXPECT_EQ(Setting("Main", "EnSound"), QString::number(c.copyAfter));
        LoadUserSoundSettings();  // the next login
        EXPECT_EQ(g_nEnSound, c.copyAfter);
    }
    // The drill opens on the mode kept.
    env->Install().Write(kUserSettings, "[Main]\r\nEnSound=1\r\n");
    LoadUserSoundSettings();
    auto* w = Open<frmEn_KeyTrain_Basic>();
    WhenModal<DlgEn_KeyTrainSetting>([](DlgEn_KeyTrainSetting* d) { d->opnSetting2.click(); d->BtnOk_Click(); });
    w->BtnSetting.Click();
    Settle();
    Key(w, Qt::Key_F4, Qt::AltModifier);
    SaveUserSoundSettings();
    LoadUserSoundSettings();
    EXPECT_EQ(Open<frmEn_KeyTrain_Basic>()->Engine().SoundMode, 2);
}

TEST_F(KeyDrillWindowTest, LessonEndYesOffersTheChooserAndCancelAsksAgain)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    Keys(w, "fjd");
    m_played.clear();
    // Yes, then the chooser cancelled.
    AnswerMessage(true);
    WhenModal<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) { d->BtnCancel_Click(); });
    Key(w, 'k');
    EXPECT_TRUE(m_played.empty()) << "no sound for the last key";
    ASSERT_TRUE(IsLoaded(w));
    EXPECT_EQ(w->Engine().ItemIndex, 2);
    EXPECT_EQ(w->Progress, 100);
    EXPECT_FALSE(w->Clock.ClockRunning);

    // The finished lesson times and books nothing more: a key that types nothing leaves the
    // clock stopped, and a wrong character asks again without a miss on the lesson's last key.
    Key(w, Qt::Key_Shift);
    EXPECT_FALSE(w->Clock.ClockRunning);
    AnswerMessage(true);
    WhenModal<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) { d->BtnCancel_Click(); });
    Key(w, 'x');
    EXPECT_TRUE(w->Engine().MistakeCount.IsEmpty());
    EXPECT_FALSE(w->Clock.ClockRunning);

    // Typing on never pushes the progress past 100: the next character asks again, and this
    // time a lesson is chosen and started.
    AnswerMessage(true);
    WhenModal<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) {
        d->lstLesson.setCurrentRow(1);  // "Second"
        d->BtnOk_Click();
    });
    Key(w, 'k');
    EXPECT_LE(w->Progress, 100);
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Second"));
    EXPECT_TRUE(w->Engine().LessonFile.endsWith(QStringLiteral("01.txt")));
    EXPECT_EQ(w->Engine().ItemIndex, 0);
    EXPECT_EQ(w->Engine().KeyCount, 0);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("q"));
    EXPECT_EQ(w->PromptCount, 2);

    // A chosen lesson without items says so and empties the drill: keys are refused.
    const auto failure = AnswerMessage(true);
    WhenModal<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) {
        d->lstLesson.setCurrentRow(2);  // "Only a title"
        d->BtnOk_Click();
    });
    w->BtnSelectLesson_Click();
    EXPECT_TRUE(failure->startsWith(QStringLiteral("Thesaurus data initialization failure")));
    EXPECT_TRUE(failure->endsWith(QStringLiteral("Please choose other courses.")));
    EXPECT_EQ(w->Engine().ItemCount(), 0);
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Only a title")) << "its title still shows";
    EXPECT_TRUE(w->Engine().LessonFile.endsWith(QStringLiteral("01.txt"))) << "the lesson file is kept";
    // Nothing of the lesson before still asks for a key.
    EXPECT_EQ(w->PromptCount, 0);
    EXPECT_TRUE(w->PromptKeys().empty());
    EXPECT_TRUE(w->CXKeyBoard1->ExpectedKey().isEmpty());
    EXPECT_EQ(w->CXKeyBoard1->LitKeyCode(), 0);
    EXPECT_EQ(w->picActivateFinger->width(), 0);
    Key(w, 'q');
    EXPECT_EQ(w->Engine().KeyCount, 0);
    EXPECT_FALSE(w->Clock.ClockRunning);
}

TEST_F(KeyDrillWindowTest, HelpAndAltF4WorkWithoutALessonAndLeaveTheClock)
{
    env->Install().Write(kUserSettings, "[English]\r\nKeyTrain_FileName=" + env->Install().Path(kStandard + "none.txt").toLocal8Bit() + "\r\n");
    const auto failure = AnswerMessage(true);
    auto* w = Open<frmEn_KeyTrain_Basic>();
    EXPECT_TRUE(failure->startsWith(QStringLiteral("Thesaurus data initialization failure")));
    EXPECT_TRUE(failure->endsWith(QStringLiteral("Please choose other courses.")));
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Course"));
    Key(w, 'f');
    EXPECT_FALSE(w->Clock.ClockRunning);
    Key(w, Qt::Key_F1);
    EXPECT_EQ(m_launched.size(), 1u) << "help opens without a lesson";
    Key(w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(IsLoaded(w)) << "Alt+F4 leaves without a lesson";
    Settle();

    // With a lesson: help leaves a stopped clock stopped and a running one running.
    env->Install().Write(kUserSettings, "[Main]\r\nEnSound=0\r\n");
    w = Open<frmEn_KeyTrain_Basic>();
    w->BtnHelp_Click();
    Settle();
    EXPECT_EQ(m_launched.size(), 2u);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->Engine().KeyCount, 0);
    Key(w, 'f');
    m_now += 2;
    Key(w, Qt::Key_F1);
    EXPECT_TRUE(w->Clock.ClockRunning);
    EXPECT_EQ(w->labPromptMsg.text(), kHintSuggested);
}

TEST_F(KeyDrillWindowTest, PauseAndInputMethodKeysThroughTheWindow)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    Key(w, Qt::Key_Pause);
    EXPECT_TRUE(w->Clock.ClockRunning) << "Pause while stopped starts the clock";
    m_now += 4;
    Key(w, Qt::Key_Pause);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_DOUBLE_EQ(w->Clock.ElapsedTime, 4);
    EXPECT_EQ(w->Engine().KeyCount, 0);

    // An input method's commit: key-down 229, refused with the hint and the error sound.
    m_played.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("发"));
    QCoreApplication::sendEvent(w, &commit);
    Settle();
    EXPECT_EQ(w->labPromptMsg.text(), kHintSwitchInput);
    EXPECT_EQ(m_played, std::vector<QString>{"Error.wav"});
    EXPECT_EQ(w->Engine().KeyCount, 0);
    EXPECT_FALSE(w->Clock.ClockRunning);
}

TEST_F(KeyDrillWindowTest, NumberPadRoundTripLeavesNumLockOffAndSavesOnlyItsSettings)
{
    env->Install().Write(kStandard + "02.txt", "fallible key training\r\nold\r\n");
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        SetNumLock(before);
        env->Install().Write(kUserSettings, "[Main]\r\nEnSound=1\r\n");
        auto* keys = Open<frmEn_KeyTrain_Basic>();
        keys->btnToNumpad_Click();
        Settle();
        ASSERT_TRUE(IsLoaded<frmEn_NumPad>());
        EXPECT_FALSE(IsLoaded(keys));
        auto* pad = FormInstance<frmEn_NumPad>();
        EXPECT_TRUE(NumLockOn()) << "on while the pad is open";
        EXPECT_EQ(pad->Owner(), FormInstance<Frm_Main>());
        EXPECT_EQ(pad->labLessonMsg.text(), QStringLiteral("Keypad home"));
        EXPECT_EQ(pad->XNumBoard1->ExpectedKey(), QStringLiteral("4"));
        const QRect finger = pad->picActivateFinger->geometry();
        EXPECT_EQ(finger.topLeft(), QPoint(pad->HandX + 365 - 320, pad->HandY));

        Key(pad, 'a');  // a letter starts the clock, but is neither judged nor pressed on the pad
        EXPECT_TRUE(pad->Clock.ClockRunning);
        EXPECT_EQ(pad->Engine().KeyCount, 0);
        Key(pad, Qt::Key_4, Qt::KeypadModifier);
        Key(pad, Qt::Key_7, Qt::KeypadModifier);  // wrong on 5
        EXPECT_EQ(pad->Engine().KeyCount, 2);
        EXPECT_EQ(pad->Engine().RightCount, 1);
        EXPECT_EQ(pad->XNumBoard1->ExpectedKey(), QStringLiteral("5"));
        Key(pad, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(pad->Engine().KeyCount, 2) << "the keypad's Enter is swallowed";
        Key(pad, Qt::Key_5, Qt::KeypadModifier);
        EXPECT_EQ(pad->Engine().ItemIndex, 1);
        if (!before) {
            m_now += 3;
            pad->UpdateStatus(false);
            Shot(pad, QStringLiteral("numpad_midlesson.png"));
        }

        pad->btnToStandardKB_Click();
        Settle();
        EXPECT_FALSE(IsLoaded(pad));
        ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
        EXPECT_FALSE(NumLockOn()) << "NumLock off on leaving the pad, whatever it was before";
        EXPECT_EQ(Setting("English", "NumpadTrain_Index"), QStringLiteral("1"));
        EXPECT_TRUE(Setting("English", "NumPadTrain_FileName").endsWith(QStringLiteral("00.txt")));
        Unload(FormInstance<frmEn_KeyTrain_Basic>());
        Settle();
    }
    // The junior drill was left twice without a mistake and the pad books none.
    EXPECT_EQ(env->Install().Read(kStandard + "02.txt"), QByteArray("fallible key training\r\nold\r\n"));
    EXPECT_FALSE(env->Install().Exists(QStringLiteral("Users/Bob/MistakeEN.Dat")));
}

TEST_F(KeyDrillWindowTest, NumberPadLessonEndNoRestartsAndFirstNonKeypadCharacterLightsNothing)
{
    env->Install().Write(kNumpad + "00.txt", "Pad\r\n4\r\n");
    env->Install().Write(kNumpad + "01.txt", "Mixed\r\nx5\r\n");
    auto* pad = Open<frmEn_NumPad>();
    m_now += 1;
    const auto question = AnswerMessage(false);
    Key(pad, Qt::Key_4, Qt::KeypadModifier);
    ASSERT_EQ(pad->Engine().ItemIndex, 0) << "restarted";
    EXPECT_FALSE(question->isEmpty());
    EXPECT_EQ(pad->labTime.text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(pad->Engine().KeyCount, 0);

    WhenModal<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) {
        d->lstLesson.setCurrentRow(1);
        d->BtnOk_Click();
    });
    pad->BtnSelectLesson_Click();
    EXPECT_EQ(pad->labLessonMsg.text(), QStringLiteral("Mixed"));
    EXPECT_EQ(pad->XNumBoard1->ExpectedKey(), QStringLiteral("4")) << "x lights nothing on the pad";
    EXPECT_EQ(pad->picActivateFinger->width(), 0);
}

// The keypad's decimal key as a German or Turkish layout sends it: the keypad's comma. It is
// the lesson's point on the pad, judged right by the drill and by the pad, so a lesson of
// decimals can be passed; the main block's comma key stays off the pad.
TEST_F(KeyDrillWindowTest, NumberPadTakesTheKeypadCommaOfALayoutAsItsPoint)
{
    env->Install().Write(kNumpad + "00.txt", "Point\r\n0.5 .\r\n");
    auto* pad = Open<frmEn_NumPad>();
    std::vector<std::pair<QString, bool>> verdicts;
    const auto handler = pad->XNumBoard1->KeyChecked;
    pad->XNumBoard1->KeyChecked = [&verdicts, handler](const QString& key, bool isRight) {
        verdicts.emplace_back(key, isRight);
        handler(key, isRight);
    };
    const auto keypadComma = [pad] {
        QTest::sendKeyEvent(QTest::Click, pad, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
        Settle();
    };
    Key(pad, Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(pad->XNumBoard1->ExpectedKey(), QStringLiteral("."));
    Key(pad, Qt::Key_Comma);  // the main block's comma never reaches the pad
    keypadComma();
    Key(pad, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(pad->Engine().ItemIndex, 1);
    EXPECT_EQ(pad->XNumBoard1->ExpectedKey(), QStringLiteral("."));
    EXPECT_EQ(pad->Engine().KeyCount, 3);
    EXPECT_EQ(pad->Engine().RightCount, 3);
    const std::vector<std::pair<QString, bool>> expected = {{"0", true}, {",", true}, {"5", true}};
    EXPECT_EQ(verdicts, expected);

    const auto question = AnswerMessage(false);
    keypadComma();
    EXPECT_FALSE(question->isEmpty()) << "the lesson of decimals was passed";
    EXPECT_EQ(pad->Engine().ItemIndex, 0) << "restarted";
}

TEST_F(KeyDrillWindowTest, ModuleTabSavesBeforeTheSeniorDrillLoads)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    Keys(w, "fj");
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(14 + 500, 50 + 20));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(14 + 500, 50 + 20));
    Settle();
    EXPECT_FALSE(IsLoaded(w));
    EXPECT_TRUE(IsLoaded<StandInSeniorDrill>());
    EXPECT_EQ(Setting("English", "KeyTrain_Index"), QStringLiteral("1"));
}

TEST_F(KeyDrillWindowTest, CountsPastTheStoreLimitAreClampedAndOneKeyFillsTheWholeFallibleLesson)
{
    auto* w = Open<frmEn_KeyTrain_Basic>();
    for (int i = 0; i < 40000; ++i)
        w->Engine().MistakeCount.AddMistake(QChar('#'));
    EXPECT_EQ(w->Engine().MistakeCount.Count('#'), 40000) << "counted in full while the window lives";
    w->BtnClose_Click();
    Settle();

    IUserRecord record;
    record.CurrentUser(QStringLiteral("Bob"));
    record.OpenMistakeRecord(0);
    ASSERT_EQ(record.MistakeENRecordAmount(), 1);
    QString word;
    qint16 amount = 0;
    record.GetMistakeENRecord(0, word, amount, 1);
    EXPECT_EQ(word, QStringLiteral("#"));
    EXPECT_EQ(amount, 32767);

    KeyLesson fallible;
    ASSERT_TRUE(fallible.InitKeyData(env->Install().Path(kStandard + "02.txt")));
    ASSERT_EQ(fallible.ItemCount(), 36);
    for (const QString& item : fallible.Items())
        EXPECT_EQ(item, QStringLiteral("######"));
}

// A drill left without a mistake has nothing to add to the learner's mistake file and leaves it
// as it is, also when the store can read little or nothing of it (a length gone wrong); saving
// the list it read would have deleted the file, or cut it to the records before the damage.
// A file of which nothing could be read is left as it is even when mistakes were made: saving
// them would replace every count it holds. That they were not kept is told on leaving.
TEST_F(KeyDrillWindowTest, LeavingWithoutAMistakeLeavesTheMistakeFileAsItIs)
{
    const QString file = QStringLiteral("Users/Bob/MistakeEN.Dat");
    const QByteArray damage("\xFF\xFF", 2);
    const struct {
        QByteArray bytes;
        char key;
    } cases[] = {
        {damage + MistakeBytes("A", 9) + MistakeBytes("B", 5), 'f'},
        {MistakeBytes("A", 9) + damage + MistakeBytes("B", 5), 'f'},
        {damage + MistakeBytes("A", 9) + MistakeBytes("B", 5), 'q'},
    };
    for (const auto& c : cases) {
        env->Install().Write(file, c.bytes);
        auto* w = Open<frmEn_KeyTrain_Basic>();
        Key(w, c.key);
        // Only mistakes that the file kept from being saved are told: none with the right key,
        // and none for the file of the first case, of which the first records could be read.
        const bool told = c.key == 'q' && c.bytes.startsWith(damage);
        const auto failure = told ? AnswerMessage(true) : std::make_shared<QString>();
        Key(w, Qt::Key_F4, Qt::AltModifier);
        ASSERT_FALSE(IsLoaded(w));
        Settle();
        EXPECT_EQ(env->Install().Read(file), c.bytes) << "key " << c.key;
        if (told) {
            EXPECT_TRUE(failure->contains(env->Install().Path(file))) << failure->toStdString();
            EXPECT_TRUE(failure->contains(QStringLiteral("what it holds cannot be read"))) << failure->toStdString();
        }
        EXPECT_TRUE(TakeSaveFailures().empty());
    }
}

TEST_F(KeyDrillWindowTest, KeysOfAnotherLayoutAreJudgedByWhatTheyType)
{
    // The keys as a German and a French keyboard send them: "+" unshifted, "1" shifted. Each
    // is right, so no miss lands on the character due after it; a wrong key is still booked.
    env->Install().Write(kStandard + "00.txt", "Signs\r\n+a 1b c\r\n");
    auto* w = Open<frmEn_KeyTrain_Basic>();
    std::vector<std::pair<QString, bool>> verdicts;
    const auto handler = w->CXKeyBoard1->KeyChecked;
    w->CXKeyBoard1->KeyChecked = [&verdicts, handler](const QString& key, bool isRight) {
        verdicts.emplace_back(key, isRight);
        handler(key, isRight);
    };
    Key(w, Qt::Key_Plus);
    Key(w, 'a');
    Key(w, Qt::Key_1, Qt::ShiftModifier);
    Key(w, 'b');
    Key(w, Qt::Key_Equal);  // wrong on c
    // A key a US keyboard does not have, wrong on c as well.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_ssharp, QStringLiteral("\u00df"), Qt::NoModifier);
    Settle();
    EXPECT_EQ(w->Engine().RightCount, 4);
    EXPECT_EQ(w->Engine().MistakeCount.FallibleKeyPool(), QStringLiteral("cc"));
    const std::vector<std::pair<QString, bool>> expected = {{"+", true},    {"a", true},  {"Shift", true}, {"1", true},
                                                            {"b", true},    {"=", false}, {"\u00df", false}};
    EXPECT_EQ(verdicts, expected);
}
