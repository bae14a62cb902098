#include "Frm_Main.h"

#include "Dlg_MessageBox.h"
#include "Globals.h"
#include "TrainingWindow.h"
#include "fontsizes.h"
#include "mainroutes.h"
#include "rounding.h"
#include "savefailures.h"
#include "skinservices.h"

#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QApplication>
#include <QScreen>

MainWindowRoutes& Routes()
{
    static MainWindowRoutes routes;
    return routes;
}

Frm_Main::Frm_Main()
    : Lab_User(this), Img_Sys_Menu(this), XBtn_Sys_Close(this), XBtn_Sys_Min(this), XBtn_Sys_Help(this),
      XBtnEnglish(this), XBtnTest(this), XBtnJiaocheng(this), XBtnGameSenior(this), XBtnGameJunior(this),
      XBtn_Gerenjilu(this), XBtn_Tuichudenglu(this)
{
    setWindowIcon(ApplicationIcon());
    // The home screen's surface is no control: a click on it or on a button (which takes the
    // focus only from Tab) leaves the keyboard on the button it was on, so Tab and Space go on
    // working.
    setFocusPolicy(Qt::NoFocus);
    // The home screen stays as drawn while the learner is elsewhere; its full-screen surface is
    // held compressed meanwhile.
    Image().SetParkWhenIdle(1000);
    XBtn_Sys_Close.Click = [this] { XBtn_Sys_Close_Click(); };
    XBtn_Sys_Min.Click = [this] { XBtn_Sys_Min_Click(); };
    XBtn_Sys_Help.Click = [this] { XBtn_Sys_Help_Click(); };
    XBtnEnglish.Click = [this] { XBtnEnglish_Click(); };
    XBtnTest.Click = [this] { XBtnTest_Click(); };
    XBtnJiaocheng.Click = [this] { XBtnJiaocheng_Click(); };
    XBtnGameSenior.Click = [this] { XBtnGameSenior_Click(); };
    XBtnGameJunior.Click = [this] { XBtnGameJunior_Click(); };
    XBtn_Gerenjilu.Click = [this] { XBtn_Gerenjilu_Click(); };
    XBtn_Tuichudenglu.Click = [this] { XBtn_Tuichudenglu_Click(); };
    connect(&Img_Sys_Menu, &PictureBox::Click, this, [this] { Img_Sys_Menu_Click(); });
}

void Frm_Main::Form_Load()
{
    g_strAppPath = InstallationFolder();
    setWindowTitle(QStringLiteral("Quillora"));
    SetHelpFile(g_strAppPath + QStringLiteral("Quillora.chm"));
    SetHelpMissingNotice([] {
        ShowMessage(QStringLiteral("The help file Quillora.chm is not installed."), QStringLiteral("Quillora"),
                    IconInformation, ButtonsOk);
    });
    InitFontSizes(static_cast<float>(TwipsPerPixel()));

    ScreenWidth = ::ScreenWidth();
    ScreenHeight = ::ScreenHeight();
    if (ScreenWidth < 1024) {
        ShowMessage(QStringLiteral("Quillora can't run in 1024*768, Please reset it and sartup again."),
                    QStringLiteral("Quillora"), IconError, ButtonsOk);
        Unload(this);
        return;
    }
    g_rcScreen = {0, 0, ScreenWidth - 1, ScreenHeight};
    FollowScreenChanges();

    SetSkinPath();
    LayoutMainWindow();
    // Drawn by a worker while this thread builds the login dialog; the first paint waits for it.
    Image().DrawAside(MainWindowPicture());
    Set_Taskbar_Icon(*this);
    Show(Modeless, nullptr);
    // The first activity, not the close box, has the keyboard focus at start.
    XBtnEnglish.setFocus();
    LoginUser();
}

void Frm_Main::FollowScreenChanges()
{
    const auto follow = [this](QScreen* screen) {
        if (screen)
            connect(screen, &QScreen::geometryChanged, this, [this] { ScreenChanged(); });
    };
    follow(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this, follow](QScreen* screen) {
        follow(screen);
        ScreenChanged();
    });
}

void Frm_Main::ScreenChanged()
{
    const int W = ::ScreenWidth();
    const int H = ::ScreenHeight();
    // Narrower than the layout, the home screen could not show it either: it stays as it was.
    if (W < 1024 || (W == ScreenWidth && H == ScreenHeight) || !IsLoaded(this))
        return;
    ScreenWidth = W;
    ScreenHeight = H;
    g_rcScreen = {0, 0, W - 1, H};
    LayoutMainWindow();
    Image().Discard();
    PaintMainWindow();
}

void Frm_Main::SetSkinPath() { SkinPath = SkinLibraryPath(); }

void Frm_Main::LayoutMainWindow()
{
    const int W = ScreenWidth;
    const int H = ScreenHeight;
    // Sized first, so that the background fills a surface of the screen's size at once.
    CoverScreen(QRect(::ScreenLeft(), ::ScreenTop(), W, H));
    SetBackColor(QColor(115, 132, 198));

    const SkinHandle skin = LoadSkinLibrary(SkinPath);
    OriginX = RoundHalfEven((W - SkinBitmapWidth(skin, QStringLiteral("MAIN_BACK"))) / 2.0);
    OriginY = RoundHalfEven((H - SkinBitmapHeight(skin, QStringLiteral("MAIN_BACK"))) / 2.0 + 10);
    const int ox = OriginX;
    const int oy = OriginY;

    const auto frameSize = [&](const char* name) {
        const QString face = QString::fromLatin1(name);
        return QSize(SkinBitmapWidth(skin, face) / 4, SkinBitmapHeight(skin, face));
    };
    const QSize sys = frameSize("BTN_CLOSE");
    const QSize main = frameSize("BTN_YINGWEN");
    const QSize records = frameSize("BTN_GERENJILU");
    XBtn_Sys_Close.setGeometry(W - 55, 3, sys.width(), sys.height());
    XBtn_Sys_Min.setGeometry(W - 105, 3, sys.width(), sys.height());
    XBtn_Sys_Help.setGeometry(W - 155, 3, sys.width(), sys.height());
    XBtnEnglish.setGeometry(ox + 680, oy + 220, main.width(), main.height());
    XBtnTest.setGeometry(ox + 680, oy + 270, main.width(), main.height());
    XBtnJiaocheng.setGeometry(ox + 680, oy + 320, main.width(), main.height());
    XBtnGameSenior.setGeometry(ox + 680, oy + 370, main.width(), main.height());
    XBtnGameJunior.setGeometry(ox + 680, oy + 420, main.width(), main.height());
    XBtn_Gerenjilu.setGeometry(ox + 680, oy + 470, records.width(), records.height());
    XBtn_Tuichudenglu.setGeometry(ox + 680, oy + 520, records.width(), records.height());

    Lab_User.setGeometry(ox, oy + 160, 528, 30);
    Lab_User.setAttribute(Qt::WA_TranslucentBackground);
    Lab_User.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 18 points of the 96-dpi design in their pixels: on a dense display the name grew taller
    // than the label and lost its letters' feet.
    Lab_User.setFont(MakeFont(QStringLiteral("黑体"), PrintScaledSize(18, static_cast<float>(TwipsPerPixel())), true));
    QPalette palette = Lab_User.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    Lab_User.setPalette(palette);
    ShowUserName();

    Img_Sys_Menu.setGeometry(9, 9, 16, 16);
    Img_Sys_Menu.Image().EnsureSize();
    Img_Sys_Menu.Image().Copy(0, 0, WindowMenuIcon());

    XBtn_Sys_Close.SetButton(skin, QStringLiteral("BTN_CLOSE"));
    XBtn_Sys_Min.SetButton(skin, QStringLiteral("BTN_MIN"));
    XBtn_Sys_Help.SetButton(skin, QStringLiteral("BTN_HELP"));
    XBtn_Gerenjilu.SetButton(skin, QStringLiteral("BTN_GERENJILU"));
    XBtn_Tuichudenglu.SetButton(skin, QStringLiteral("BTN_TUICHUDENGLU"));
    XBtnEnglish.SetButton(skin, QStringLiteral("BTN_YINGWEN"));
    XBtnTest.SetButton(skin, QStringLiteral("BTN_CESHI"));
    XBtnJiaocheng.SetButton(skin, QStringLiteral("BTN_JIAOCHENG"));
    XBtnGameSenior.SetButton(skin, QStringLiteral("BTN_YOUXI_SENIOR"));
    XBtnGameJunior.SetButton(skin, QStringLiteral("BTN_YOUXI_JUNIOR"));
    FreeSkinLibrary(skin);
}

std::function<void(KeptImage&)> Frm_Main::MainWindowPicture() const
{
    const SkinHandle skin = LoadSkinLibrary(SkinPath);
    const QImage tile = LoadSkinBitmap(skin, QStringLiteral("MAIN_BG"));
    const QImage back = LoadSkinBitmap(skin, QStringLiteral("MAIN_BACK"));
    FreeSkinLibrary(skin);
    return [tile, back, W = ScreenWidth, H = ScreenHeight, laidOut = LayoutSize(), width = width(), ox = OriginX,
            oy = OriginY](KeptImage& image) {
        TileBitmap(image, tile, W, H);
        DrawFormFrame(image, laidOut, width);
        image.Copy(ox, oy, back);
        image.CurrentX = 30;
        image.CurrentY = 10;
        image.ForeColor = Qt::white;
        image.FontBold = true;
        image.FontSize = 13;
        PrintScaled(image, QStringLiteral("Quillora"));
    };
}

void Frm_Main::PaintMainWindow() { MainWindowPicture()(Image()); }

void Frm_Main::Set_Taskbar_Icon(Form& myForm)
{
    myForm.EnableWindowMenu();
    myForm.AddWindowMenuItem(QStringLiteral("Quillora"), [] {});
}

void Frm_Main::ShowUserName() { Lab_User.setText(QStringLiteral("Username:") + g_strUserName); }

void Frm_Main::LoginUser()
{
    if (Routes().LoginUser)
        Routes().LoginUser(*this);
}

void Frm_Main::Form_Activate()
{
    Image().Discard();
    PaintMainWindow();
}

void Frm_Main::Form_Resize() { Image().Refresh(); }

void Frm_Main::LeaveTrainingWindows(bool bUnload)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (!form || form == this || !IsLoaded(form))
            continue;
        if (auto* training = dynamic_cast<TrainingWindow*>(form)) {
            training->RunCloseRoutine();
            if (bUnload && IsLoaded(form))
                Unload(form);
        }
    }
}

void Frm_Main::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Ending the program must not lose what an open training window holds: each runs its own
    // close routine (which saves) first.
    LeaveTrainingWindows(false);
    SaveUserSoundSettings();
    // A desktop that is ending the session does not wait for an answer.
    if (!m_bSessionEnding)
        ReportFailedSaves();
    EndProgram();
}

void Frm_Main::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::F4 && (Shift & AltMask))
        Unload(this);
}

void Frm_Main::XBtn_Sys_Close_Click() { Unload(this); }
void Frm_Main::XBtn_Sys_Min_Click() { Minimize(); }
void Frm_Main::XBtn_Sys_Help_Click() { SendF1ToActiveWindow(); }
void Frm_Main::Img_Sys_Menu_Click() { SendAltSpaceToActiveWindow(); }

void Frm_Main::XBtnEnglish_Click()
{
    if (Routes().ShowKeyDrill)
        Routes().ShowKeyDrill(*this);
}

void Frm_Main::XBtnTest_Click()
{
    g_nTestMode = 0;
    if (Routes().ShowSpeedTest)
        Routes().ShowSpeedTest(*this);
}

void Frm_Main::StartCompanionProgram(const QString& strProgram, const QString& strName)
{
    const QString program = ResolvePath(g_strAppPath + strProgram);
    if (!FileExists(program)) {
        ShowMessage(strName + QStringLiteral(" is not installed."), QStringLiteral("Quillora"),
                    IconInformation, ButtonsOk);
        return;
    }
    // An installed program that will not start is an error, not a missing program.
    if (!StartProgram(program))
        ShowMessage(strName + QStringLiteral(" cannot be started."), QStringLiteral("Quillora"), IconError, ButtonsOk);
}

void Frm_Main::XBtnJiaocheng_Click()
{
    StartCompanionProgram(QStringLiteral("Tutorial\\tutorial"), QStringLiteral("The tutorial"));
}

void Frm_Main::XBtnGameSenior_Click()
{
    StartCompanionProgram(QStringLiteral("GameSenior\\gamesenior"), QStringLiteral("The senior typing game"));
}

void Frm_Main::XBtnGameJunior_Click()
{
    StartCompanionProgram(QStringLiteral("GameJunior\\gamejunior"), QStringLiteral("The junior typing game"));
}

void Frm_Main::XBtn_Gerenjilu_Click()
{
    if (!Routes().ShowPersonalRecords)
        return;
    const int nRetVal = Routes().ShowPersonalRecords(*this);
    ReportFailedSaves();
    if (nRetVal == 4 && Routes().OfferPlacementTest) {
        Routes().OfferPlacementTest(*this);
        // The offer's "Don't display" box writes the settings file; told as after a login.
        ReportFailedSaves();
    }
}

void Frm_Main::XBtn_Tuichudenglu_Click()
{
    // A training window still open behind the home screen belongs to the user who is leaving:
    // it is left as its Close leaves it, so its results and places are saved for that user and
    // the next one never types on in it.
    LeaveTrainingWindows(true);
    LoginUser();
}

QString UserSettingsFile()
{
    return g_strAppPath + QStringLiteral("Users\\") + g_strUserName + QStringLiteral("\\setting.ini");
}

void SaveUserSoundSettings()
{
    if (g_strUserName.isEmpty())
        return;
    const QString file = UserSettingsFile();
    ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("EnSound"), QString::number(g_nEnSound));
    ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("ChSound"), QString::number(g_nChSound));
}

void LoadUserSoundSettings()
{
    if (g_strUserName.isEmpty())
        return;
    const QString file = UserSettingsFile();
    g_nEnSound = ProfileReadInt(file, QStringLiteral("Main"), QStringLiteral("EnSound"), 1);
    g_nChSound = ProfileReadInt(file, QStringLiteral("Main"), QStringLiteral("ChSound"), 0);
}

void KeepChosenEnglishSound(int nBefore, int nAfter)
{
    // A mode left as it was is no choice: the copy may hold what the speed test set since.
    if (nAfter != nBefore && !g_strUserName.isEmpty())
        g_nEnSound = nAfter;
}

void LoadUserExamSettings()
{
    const QString file = UserSettingsFile();
    const QString exam = QStringLiteral("Exam");
    // A value outside what the test can run with reads as the default: another layout number
    // has no rows to page by, another line mode would never continue a line, and a limit of
    // no minutes would end a test at its first tick.
    const auto readIn = [&](const QString& section, const char* key, int def, int low, int high) {
        const int value = ProfileReadInt(file, section, QString::fromLatin1(key), def);
        return value >= low && value <= high ? value : def;
    };
    g_nTestMode = 0;
    g_nCompMode[0] = readIn(exam, "InComp", 0, 0, 2);
    g_nCompMode[1] = ProfileReadInt(file, exam, QStringLiteral("OutComp"), 3);
    g_nCompMode[2] = ProfileReadInt(file, exam, QStringLiteral("AuditionComp"), 0);
    g_bShowOrg = ProfileReadInt(file, exam, QStringLiteral("ShowOrg"), 1) != 0;
    g_nFrequency = ProfileReadInt(file, exam, QStringLiteral("Frequency"), 0);
    g_nOverType = readIn(exam, "OverType", 0, 0, 1);
    g_nLimitTime = static_cast<std::int16_t>(readIn(exam, "LimitTime", 10, 1, 999));
    g_nNewLine = readIn(QStringLiteral("Main"), "NewLine", 0, 0, 2);
}
