#pragma once
// The placement speed-test window. For now it finds and reads a placement text of the chosen
// language and shows it; when there is none it says so and goes back to the main window. The
// caller shows it modeless, owned by the main window, then calls BeforeHandTest_Start.
#include "platform/form.h"

#include <QLabel>
#include <QStringList>

class Frm_BeginTest : public Form {
    Q_OBJECT
public:
    Frm_BeginTest();

    void BeforeHandTest_Start(bool bEnglishTest);

    // The placement texts of a language: every "*.txt" in the sub-folders of its two article
    // folders, as program paths.
    static QStringList PlacementTexts(bool bEnglishTest);

    bool m_bEnglishTest = true;
    int m_nSound = 0;
    QString m_strFileName;
    QString m_strText;

    QLabel LabText;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void ReturnToMainWindow();
};
