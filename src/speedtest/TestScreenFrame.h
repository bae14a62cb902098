#pragma once
// The screen frame of the speed-test window and the free-input window: a borderless window
// over the screen with the tiled background, the screen's label and panel, the status icons and
// progress bar, the title and frame, eleven skinned buttons, the status labels and the three
// mode tabs (screen text, printed text, listening). Everything is placed from the origin of a
// 994 x 704 design area centred on the screen; only the title-bar buttons keep to the right
// edge.
//
// The two windows differ only in what the hooks below return: the screen number, the title,
// whether the printed-text buttons and the correct rate show, and which tab is the wide one.
#include "frame/TrainingWindow.h"
#include "frame/skinservices.h"
#include "platform/PictureBox.h"
#include "platform/XBmpStyleButton.h"
#include "platform/XUnRegularButton.h"
#include "platform/form.h"
#include "platform/region.h"

#include <QLabel>
#include <array>
#include <cstdint>

class TestScreenFrame : public Form, public TrainingWindow {
    Q_OBJECT
public:
    TestScreenFrame();
    ~TestScreenFrame() override;

    // ---- screen fields
    int m_nFormType = 17;
    int m_nScreenMode = 2;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    std::int16_t m_nStatusRow = 90;
    QString m_strSkinPath;
    LayoutPoint m_aPos[kLayoutPoints];
    std::array<PolygonRegion, 3> m_hTabRgn;

    // ---- controls
    XUnRegularButton BtnPause;
    XUnRegularButton BtnStop;
    XUnRegularButton BtnSave;
    XUnRegularButton BtnScore;
    XBmpStyleButton BtnSelectLesson;
    XBmpStyleButton BtnSetting;
    XBmpStyleButton BtnOver;
    XBmpStyleButton BtnReturn;
    XBmpStyleButton BtnHelp;
    XBmpStyleButton btnMiniMize;
    XBmpStyleButton BtnClose;
    QLabel labTime;
    QLabel labSpeed;
    QLabel labVeracity;
    PictureBox picProgress;

    // The tab of lowest number whose region holds the point: 0 screen text, 1 printed text,
    // 2 listening; -1 for none.
    int TabAt(double x, double y) const;
    bool TabRegionsCreated() const { return m_bTabsCreated; }
    // Whether the tab regions are the ones with the printed-text tab wide.
    bool PrintedTabWide() const { return m_bPrintedWide; }

    // The design area's origin and the window size for a screen rectangle.
    void InitScreenMode();
    // Screen number, geometry, layout points, skin, title, frame, buttons, labels, tabs.
    void InitForm();
    // The status row of a test not yet begun: its captions as the frame first shows them.
    void ShowStatusAtStart();
    void InitLayoutPoints();
    void DrawScreenSkin(int nFormType, int nMode, KeptImage& hDC, PictureBox& pic, const LayoutPoint aPos[kLayoutPoints]);
    void LoadButtonSkins();
    void LayoutFrame1024();
    // Keeps regions of the wanted shape; builds them when missing or of the other shape.
    void CreateTabRegions1024();
    void DeleteTabRegions();

    // The title as painted, "Quillora -- " in front.
    QString Title() const { return m_strTitle; }

    // Characters of the width of "a" that fit in a typing row.
    static long MaxColsOf(const QWidget& row);

protected:
    // ---- what differs between the two windows
    virtual int ScreenFormType() const = 0;
    virtual QString ScreenTitle() const = 0;     // after "Speed Test \ "
    virtual bool ShowsPrintedButtons() const = 0;  // pause, stop and save
    virtual bool ShowsVeracity() const = 0;
    virtual bool WantsPrintedTabWide() const = 0;
    // The window sizes its first typing rows here.
    virtual void SizeFirstRows() {}

    // Repaint of every activation: skin, title, frame.
    void PaintScreen();

private:
    QString m_strTitle;
    bool m_bTabsCreated = false;
    bool m_bPrintedWide = false;
};
