#include "users/LoginRoad.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/mainroutes.h"
#include "frame/savefailures.h"
#include "platform/formregistry.h"
#include "users/DlgUr_UserLogin.h"
#include "users/IUserRecord.h"

void LoginUser(Form& mainWindow)
{
    QPointer<Form> main(&mainWindow);
    SaveUserSoundSettings();
    ReportFailedSaves();

    DlgUr_UserLogin* dialog = FormInstance<DlgUr_UserLogin>();
    dialog->Show(Modal, nullptr);
    if (IsLoaded(dialog))
        Unload(dialog);
    if (!main)
        return;

    LoadUserSoundSettings();
    LoadUserExamSettings();
    if (auto* home = qobject_cast<Frm_Main*>(main.data()))
        home->ShowUserName();

    bool offer = false;
    {
        IUserRecord record;
        record.CurrentUser(g_strUserName);
        offer = record.IfBeginTest();
    }
    if (offer && Routes().OfferPlacementTest) {
        Routes().OfferPlacementTest(*main);
        ReportFailedSaves();
    }
}
