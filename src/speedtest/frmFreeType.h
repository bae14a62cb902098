#pragma once
// The free-input window as far as the speed test needs it today: the printed-text screen with
// its buttons and tabs; its screen-text tab opens the speed test again, Close and Return go
// home. Typing from paper without a text comes with the free-input engine.
#include "TestScreenFrame.h"

class frmFreeType : public TestScreenFrame {
    Q_OBJECT
public:
    frmFreeType();

    bool m_bTabDown[3] = {false, false, false};

    void BtnClose_Click();
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseUp(int Button, int Shift, double X, double Y);

    void RunCloseRoutine() override {}

protected:
    int ScreenFormType() const override { return 20; }
    QString ScreenTitle() const override { return QStringLiteral("Printed Text"); }
    bool ShowsPrintedButtons() const override { return true; }
    bool ShowsVeracity() const override { return false; }
    bool WantsPrintedTabWide() const override { return true; }

    void Form_Load() override;
    void Form_Activate() override { PaintScreen(); }
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
