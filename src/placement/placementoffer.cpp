#include "placement/placementoffer.h"

#include "placement/DlgUr_IfBeginTest.h"
#include "placement/Frm_BeginTest.h"
#include "platform/formregistry.h"

void OfferPlacementTest(Form& mainWindow)
{
    QPointer<Form> main(&mainWindow);
    DlgUr_IfBeginTest* offer = FormInstance<DlgUr_IfBeginTest>();
    offer->Show(Modal, nullptr);
    // The dialog has unloaded itself, but it goes only when the event loop runs again.
    const int result = offer->m_nResultVal;
    const bool english = offer->m_bEnglishTest;
    if (IsLoaded(offer))
        Unload(offer);
    if (result != 6 || !main)
        return;
    Frm_BeginTest* test = FormInstance<Frm_BeginTest>();
    test->Show(Modeless, main);
    if (IsLoaded(test))
        test->BeforeHandTest_Start(english);
}
