#pragma once
// DrillWindow: the frame every drill, test and placement window stands on. A borderless
// window over the whole screen, owned by the main window, with the skinned background and
// title, the window buttons, a command row, the lesson label, the status row (time, speed,
// progress, accuracy), the hint line, the module tab strip and, for the key drills, the
// on-screen keyboard or number pad with the hands picture.
//
// How a drill window is written on it
//
//     class frmEn_Something : public DrillWindow {
//     public:
//         frmEn_Something() : DrillWindow(Config()) {
//             BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
//         }
//         XBmpStyleButton& BtnSelectLesson = CommandButton("BtnSelectLesson");
//     protected:
//         void InitDrill() override;      // settings, lesson, first prompt (window on screen)
//         void CloseDrill() override;     // saves; run by Close, Return, Alt+F4, the tabs
//         void ResetStatus() override;    // zero labels, progress of the current item
//         void GetProgress(int& nIndex, int& nCount) const override;
//         void Timer1_Timer() override;   // every 500 ms
//         void Form_KeyDown(int& KeyCode, int Shift) override;  // call the frame's for Alt+F4
//     private:
//         static DrillFrameConfig Config();  // title, page, S, buttons, tabs, keyboard, hands
//     };
//
// and it is opened by FormInstance<frmEn_Something>() (the load handler shows it owned by the
// main window). The frame does, in this order:
//  - opening: geometry; first paint (window properties, layout points, background, hands,
//    frame, title, button skins, layout, keyboard, tab regions) while hidden; BeforeShow();
//    show owned by the main window; InitDrill();
//  - every activation among the program's windows: the kept image painted again (background,
//    hands, title, frame); the first time ResetStatus(), later the progress bar from
//    GetProgress() (left as it was while the count is 0); then AfterActivate();
//  - a module tab (left press and release, see ModuleTabStrip.h): CloseDrill(); the target
//    loaded (it shows itself owned by the main window) and shown again; this window unloaded;
//  - Close and Return: CloseDrill(); unload; the main window shown. Alt+F4 acts as Close;
//  - Minimise: the running clock stopped (elapsed time kept), then the main window minimised,
//    which hides this window with it;
//  - Help: F1 sent to the active window, seen first by the window's own key handling;
//  - unload (never cancelled, saves nothing): UnloadBeforeRegions(), the tab regions deleted,
//    UnloadAfterRegions().
#include "DrillClock.h"
#include "ModuleTabStrip.h"

#include "frame/TrainingWindow.h"
#include "frame/labels.h"
#include "frame/skinservices.h"
#include "platform/CXKeyBoard.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "platform/XBmpStyleButton.h"
#include "platform/XNumBoard.h"
#include "platform/form.h"

#include <QLabel>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One button of the command row at T + 55.
struct CommandButtonSpec {
    QString strName;    // the control's name, e.g. "BtnSelectLesson"
    QString strBitmap;  // its face in the skin library, e.g. "BTN_SELECTLESSON"
    int nLeft = 0;      // offset from L
};

struct DrillFrameConfig {
    QString strTitle;                  // shown behind "Quillora -- "
    int nFormType = 0;                 // background page
    int nStatusRowOffset = 192;        // S
    int nTimeIconX = 70;               // layout point 2 (the time icon), from L
    QString strFirstSpeed = QStringLiteral("00KPM");
    bool bSpeedInKeys = true;          // "KPM" (keys) or "WPM" (words) in the status reset

    std::vector<CommandButtonSpec> commands;  // in the order their skins are loaded
    int nReturnLeft = 830;                    // BtnReturn at (L + 830, T + 655)
    int nReturnTop = 655;

    std::vector<TabShape> tabs;  // empty: no tab strip
    int nOwnTab = 0;
    // Loads the window of tab k; by default the English module table (drillmodules.h).
    std::function<Form*(int k)> openTab;

    enum class Keyboard { None, Standard, NumberPad };
    Keyboard keyboard = Keyboard::None;
    int nKeyboardLeft = 46;  // from L and T
    int nKeyboardTop = 260;
    int nDisplayMode = 0;    // the standard keyboard's

    // Hands picture "HAND_CLEAR" at (L + nHandLeft, T + nHandTop), from nHandCropX of the
    // bitmap on (the number pad shows the right hand only). Also sets the key-cap row fields.
    bool bHands = false;
    int nHandLeft = 196;
    int nHandTop = 538;
    int nHandCropX = 0;

    // Frame pieces a window may go without (the placement test has none of them).
    bool bHelpButton = true;
    bool bReturnButton = true;
    bool bLessonLabel = true;
    bool bHintLine = true;
    // The page panel (layout point 1) at T + nPanelTop; minimise and close nMinimizeRight and
    // nCloseRight pixels left of the right edge, at nWindowButtonTop.
    int nPanelTop = 43;
    int nMinimizeRight = 100;
    int nCloseRight = 50;
    int nWindowButtonTop = 3;
};

// A status label of a training window: 66 x 22 at (x, y), "Arial" at the label size in grey
// RGB(80, 80, 80), over the window's image; its text is shown as plain text.
void SetupStatusLabel(QLabel& label, int x, int y, const QString& strText, Qt::Alignment align);

// The long command row of the junior key drill and the short one of most windows.
std::vector<CommandButtonSpec> LongCommandRow();
std::vector<CommandButtonSpec> ShortCommandRow(const QString& strSecondName, const QString& strSecondBitmap);

class DrillWindow : public Form, public TrainingWindow {
    Q_OBJECT
public:
    explicit DrillWindow(DrillFrameConfig config);
    ~DrillWindow() override;

    // ---- frame fields
    int ScreenMode = 2;
    int ScreenWidth = 0;   // W
    int ScreenHeight = 0;  // H
    int OriginX = 0;       // L
    int OriginY = 0;       // T
    std::int16_t StatusRowOffset = 0;  // S
    QString SkinPath;
    ::LayoutPoint LayoutPoint[kLayoutPoints];
    std::int16_t Progress = 0;
    bool FrameActivated = false;
    // Key-cap row and hands of the key drills (set with the hands picture).
    std::int16_t PromptTop = 0;
    std::int16_t PromptCenterX = 0;
    std::int16_t PromptPitch = 0;
    int PromptLetterX = 0;
    int PromptLetterY = 0;
    std::int16_t KeyFontSize = 0;
    int HandX = 0;
    int HandY = 0;
    int HandCropX = 0;

    // The drill's clock; Minimise stops it.
    DrillClock Clock;

    // ---- controls
    XBmpStyleButton BtnHelp;
    XBmpStyleButton btnMiniMize;
    XBmpStyleButton BtnClose;
    XBmpStyleButton BtnReturn;
    QLabel labLessonMsg;
    QLabel labTime;
    QLabel labSpeed;
    QLabel labVeracity;
    QLabel labPromptMsg;
    PictureBox picProgress;
    PictureBox* picActivateFinger = nullptr;  // key drills only
    CXKeyBoard* CXKeyBoard1 = nullptr;        // standard keyboard windows only
    XNumBoard* XNumBoard1 = nullptr;          // the number-pad window only
    Timer Timer1;

    // A command-row button by its name (there is one for each entry of the configuration).
    XBmpStyleButton& CommandButton(const QString& strName);
    const std::vector<std::unique_ptr<XBmpStyleButton>>& CommandButtons() const { return m_commands; }

    const ModuleTabStrip& TabStrip() const { return m_tabs; }
    const DrillFrameConfig& FrameConfig() const { return m_config; }
    QString Title() const { return m_strTitle; }

    // The hint line, widened to its text.
    void SetPromptMsg(const QString& strText);

    // ---- window buttons and tab strip
    void BtnClose_Click();
    void BtnReturn_Click();
    void btnMiniMize_Click();
    void BtnHelp_Click();
    // Button 1 left, 2 right, 4 middle; positions in pixels of the window.
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;
    // Close routine, target loaded and shown owned by the main window, this window unloaded.
    void SwitchToTab(int k);

    // The main window's shutdown runs the close routine of a window still open, unless the
    // window has already run it on its way to another one.
    void RunCloseRoutine() override
    {
        if (!m_bLeaving)
            CloseDrill();
    }

    // Repaint of every activation; also callable after the window changed its page.
    void RefreshWindow();

protected:
    // ---- hooks the drill supplies
    virtual void InitDrill() {}
    virtual void CloseDrill() {}
    // Default: zero time, speed and accuracy, progress bar from GetProgress().
    virtual void ResetStatus();
    virtual void GetProgress(int& nIndex, int& nCount) const
    {
        nIndex = 0;
        nCount = 0;
    }
    // Default: the hands picture when the configuration has one.
    virtual void PaintHands();
    virtual void AfterActivate() {}
    virtual void BeforeShow() {}
    virtual void UnloadBeforeRegions() {}
    virtual void UnloadAfterRegions() {}
    virtual void Timer1_Timer() {}

    // "HAND_CLEAR" from HandCropX on, at (HandX, HandY).
    void DrawHandClear();
    // Progress from GetProgress() (kept when there is nothing to count) onto the progress bar.
    void ShowProgress();

    // The configuration may still change until the frame is built (a window that picks its
    // page from a setting does so in its own Form_Load before calling the frame's).
    DrillFrameConfig& MutableConfig() { return m_config; }

    // The close routine of a window that goes on to another one and is unloaded after it has
    // opened. That window's load may wait for the answer to a message; the program ending
    // meanwhile must not save this one a second time (its key mistakes would count twice).
    void CloseBeforeLeaving();

    // ---- frame steps
    void InitScreenMode();
    void InitForm();
    void InitLayoutPoints();
    void LayoutFrame1024();
    void LoadButtonSkins();
    void LayoutKeyboard1024();
    void CreateTabRegions1024();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    // Alt+F4 acts as Close; drills that handle keys call this for it.
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void PaintBackground();

    DrillFrameConfig m_config;
    // The window's own load of its skin, so its painting calls (a key cap at every key) find
    // the library ready and touch no file.
    std::optional<SkinScope> m_heldSkin;
    QString m_strTitle;
    std::vector<std::unique_ptr<XBmpStyleButton>> m_commands;
    ModuleTabStrip m_tabs;
    bool m_bLeaving = false;
};
