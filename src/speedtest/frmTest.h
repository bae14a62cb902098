#pragma once
// The speed-test window as far as the home screen needs it today: it opens on the screen-text
// test file, shows that text and waits; its close button returns to the main window and its
// minimise button minimises the main window (and so the test window with it).
#include "frame/TrainingWindow.h"
#include "frame/skinservices.h"

#include "platform/PictureBox.h"
#include "platform/XBmpStyleButton.h"
#include "platform/form.h"

#include <QTextEdit>

class frmTest : public Form, public TrainingWindow {
    Q_OBJECT
public:
    frmTest();

    // The screen-text test file; the default text until one is chosen.
    QString m_strFileName;
    QString Caption;

    QTextEdit RTxtOriginal;
    PictureBox PicProgress;
    XBmpStyleButton XBtn_Sys_Close;
    XBmpStyleButton XBtn_Sys_Min;

    // Nothing is typed yet, so nothing needs saving.
    void RunCloseRoutine() override {}

    // The default screen-text file.
    static QString DefaultTestFile();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void LayoutTestWindow();
    void PaintTestWindow();
    void LoadTestText();
    void XBtn_Sys_Close_Click();
    void XBtn_Sys_Min_Click();

    LayoutPoint m_aPos[kLayoutPoints];
};
