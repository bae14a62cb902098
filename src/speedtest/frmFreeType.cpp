#include "frmFreeType.h"

#include "frmTest.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/keys.h"

#include <QMouseEvent>

frmFreeType::frmFreeType()
{
    BtnClose.Click = [this] { BtnClose_Click(); };
    BtnReturn.Click = [this] { BtnClose_Click(); };
    btnMiniMize.Click = [] { FormInstance<Frm_Main>()->Minimize(); };
    BtnHelp.Click = [] { SendF1ToActiveWindow(); };
}

void frmFreeType::Form_Load()
{
    InitScreenMode();
    InitForm();
    BtnPause.SetEnabled(false);
    BtnStop.SetEnabled(false);
    BtnSave.SetEnabled(false);
    picProgress.hide();
}

void frmFreeType::Form_Unload(int& Cancel)
{
    (void)Cancel;
    DeleteTabRegions();
}

void frmFreeType::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        KeyCode = 0;
        BtnClose_Click();
    }
}

void frmFreeType::BtnClose_Click()
{
    FormInstance<Frm_Main>()->Show(Modeless, nullptr);
    Unload(this);
}

void frmFreeType::mousePressEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        Form_MouseDown(MouseButtonCode(event->button()), 0, event->position().x(), event->position().y());
    TestScreenFrame::mousePressEvent(event);
}

void frmFreeType::mouseReleaseEvent(QMouseEvent* event)
{
    const bool onSurface = !childAt(event->position().toPoint());
    const int button = MouseButtonCode(event->button());
    const QPointF at = event->position();
    TestScreenFrame::mouseReleaseEvent(event);
    if (onSurface)
        Form_MouseUp(button, 0, at.x(), at.y());
}

// Only the screen-text tab and the listening tab are tested, in that order.
void frmFreeType::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    if (m_hTabRgn[0].Contains(X, Y))
        m_bTabDown[0] = true;
    else if (m_hTabRgn[2].Contains(X, Y))
        m_bTabDown[2] = true;
}

void frmFreeType::Form_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    const bool screenText = m_bTabDown[0] && m_hTabRgn[0].Contains(X, Y);
    m_bTabDown[0] = m_bTabDown[1] = m_bTabDown[2] = false;
    if (!screenText)
        return;
    g_nTestMode = 0;
    frmTest* test = FormInstance<frmTest>();
    if (IsLoaded(test))
        test->Show(Modeless, FormInstance<Frm_Main>());
    Unload(this);
}
