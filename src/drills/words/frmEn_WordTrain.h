#pragma once
// The word-drill window, so far only as much of it as the module tabs need: it opens on the
// drill-window frame with its own page, title, status row, keyboard and tabs (own tab 2),
// reads its settings after the window it came from has saved, and leaves through Close,
// Return, Alt+F4 or a tab like every drill window, saving the sound mode it read. The word list
// and the typing are not here yet.
#include "drills/frame/DrillWindow.h"

class frmEn_WordTrain : public DrillWindow {
    Q_OBJECT
public:
    frmEn_WordTrain();

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    // The settings as read when the window opened.
    QString m_strDictionaryName;
    QString m_strPath;
    QString m_strFileName;
    int m_nWordIndex = 0;
    int m_nShowExplanation = 0;
    int m_nSoundEffect = 1;

    void InitWordTrain();
    void CloseWordTrain();

protected:
    void InitDrill() override { InitWordTrain(); }
    void CloseDrill() override { CloseWordTrain(); }

private:
    static DrillFrameConfig Config();
};
