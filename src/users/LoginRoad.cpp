#include "users/LoginRoad.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/mainroutes.h"
#include "frame/savefailures.h"
#include "platform/files.h"
#include "platform/formregistry.h"
#include "users/DlgUr_UserLogin.h"
#include "users/IUserRecord.h"

void LoginUser(Form& mainWindow)
{
    QPointer<Form> main(&mainWindow);
    const bool bUserBefore = !g_strUserName.isEmpty();
    SaveUserSoundSettings();
    ReportFailedSaves();

    DlgUr_UserLogin* dialog = FormInstance<DlgUr_UserLogin>();
    dialog->Show(Modal, nullptr);
    if (IsLoaded(dialog))
        Unload(dialog);
    // The home screen unloaded meanwhile (the session ended while the dialog waited): the
    // program is ending, and nobody is logged in or offered a test on its way out.
    if (!IsLoaded(main))
        return;
    // With nobody logged in the settings live directly in "Users", which a fresh installation
    // does not have yet; a user's folder is made at their login, this one here. A folder that
    // cannot be made shows in the first save that needs it.
    if (g_strUserName.isEmpty()) {
        const QString users = g_strAppPath + QStringLiteral("Users");
        if (!FolderExists(users))
            MakeFolder(users);
    }

    // The user being left deleted themselves and closed the dialog: nobody is logged in now,
    // and the copies of their sound settings must not sound on for the next person at the
    // keyboard. Nobody logged in has the sounds of a start-up without a login.
    if (bUserBefore && g_strUserName.isEmpty()) {
        g_nEnSound = 0;
        g_nChSound = 0;
    }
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
