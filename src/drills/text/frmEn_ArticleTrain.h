#pragma once
// The text-drill window, so far only as much of it as the module tabs need: it reads its
// comparison style (3 Line, 4 Text, 5 Coverage) and opens on the drill-window frame with that
// page, its title, status row and tabs (own tab 3), reads its settings after the window it came
// from has saved, and leaves like every drill window, saving the style and sound mode it read.
// The article and the typing are not here yet.
#include "drills/frame/DrillWindow.h"

class frmEn_ArticleTrain : public DrillWindow {
    Q_OBJECT
public:
    frmEn_ArticleTrain();

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    int m_nFormType = 4;
    QString m_strArticleMsg;
    QString m_strFileName;
    int m_nSoundEffect = 1;

    void InitArticleTrain();
    void CloseArticleTrain();

    // "ArticleTrain_FormType" as the window takes it: 3, 4 or 5, anything else 3.
    static int ArticleFormType(int nStored);

protected:
    void Form_Load() override;
    void InitDrill() override { InitArticleTrain(); }
    void CloseDrill() override { CloseArticleTrain(); }

private:
    static DrillFrameConfig Config();
};
