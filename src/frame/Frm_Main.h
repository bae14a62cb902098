#pragma once
// The main window: the home screen with the column of main buttons and the current user's name.
// It fixes the installation folder, the screen rectangle, the help file and the font sizes at
// start-up, refuses screens narrower than 1024 pixels, and stays loaded for the whole run.
#include "platform/PictureBox.h"
#include "platform/XBmpStyleButton.h"
#include "platform/XUnRegularButton.h"
#include "platform/form.h"

#include <QLabel>

class Frm_Main : public Form {
    Q_OBJECT
public:
    Frm_Main();

    // Gives a borderless window a window menu without Close and a minimise ability.
    static void Set_Taskbar_Icon(Form& myForm);

    // The user label, refreshed by the login road.
    void ShowUserName();

    // Set when the desktop ends the session: the way out then asks nothing of the learner.
    bool m_bSessionEnding = false;

    // Starts a program beside Quillora (the tutorial, a typing game) from its path under the
    // installation folder, without waiting; says so, by its name, when it is not installed.
    void StartCompanionProgram(const QString& strProgram, const QString& strName);

    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int OriginX = 0;
    int OriginY = 0;
    QString SkinPath;

    QLabel Lab_User;
    PictureBox Img_Sys_Menu;
    XBmpStyleButton XBtn_Sys_Close;
    XBmpStyleButton XBtn_Sys_Min;
    XBmpStyleButton XBtn_Sys_Help;
    XUnRegularButton XBtnEnglish;
    XUnRegularButton XBtnTest;
    XUnRegularButton XBtnJiaocheng;
    XUnRegularButton XBtnGameSenior;
    XUnRegularButton XBtnGameJunior;
    XUnRegularButton XBtn_Gerenjilu;
    XUnRegularButton XBtn_Tuichudenglu;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void SetSkinPath();
    // A screen that takes another size while the program runs (a new resolution, another
    // monitor): the home screen is laid out and painted for it, and the windows opened from
    // then on take its rectangle. Only what start-up measures is measured again.
    void FollowScreenChanges();
    void ScreenChanged();
    void LayoutMainWindow();
    // The home screen's picture, as a drawing that needs nothing of this thread.
    std::function<void(KeptImage&)> MainWindowPicture() const;
    void PaintMainWindow();
    void LoginUser();
    // Runs the close routine of every open drill, test and placement window; unloads them too
    // when asked.
    void LeaveTrainingWindows(bool bUnload);

    void XBtn_Sys_Close_Click();
    void XBtn_Sys_Min_Click();
    void XBtn_Sys_Help_Click();
    void XBtnEnglish_Click();
    void XBtnTest_Click();
    void XBtnJiaocheng_Click();
    void XBtnGameSenior_Click();
    void XBtnGameJunior_Click();
    void XBtn_Gerenjilu_Click();
    void XBtn_Tuichudenglu_Click();
    void Img_Sys_Menu_Click();
};

// The login road's settings of the current user, kept by the main window.
void SaveUserSoundSettings();
void LoadUserSoundSettings();
void LoadUserExamSettings();
// A key-sound mode the learner changed in an English drill's settings dialog. The drills keep
// their mode in the settings file, over which SaveUserSoundSettings writes the main window's
// copy, so the copy takes the new mode too (only while a user is logged in).
void KeepChosenEnglishSound(int nBefore, int nAfter);
// The settings file of the current user (the one directly in "Users\" with nobody logged in).
QString UserSettingsFile();
