#pragma once
// The login dialog: choose a listed user, create one by typing a new name, or delete one.
// There are no passwords: a user is a name. The dialog's only result is the current user name,
// which it sets right before it unloads after a choice; closed any other way it leaves the name
// as it was.
#include "frame/SkinnedDialog.h"
#include "users/UserList.h"
#include "platform/XBmpStyleButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class DlgUr_UserLogin : public SkinnedDialog {
    Q_OBJECT
public:
    DlgUr_UserLogin();

    QLabel LabInfo1;
    QLineEdit TxtUserName;
    QLabel LabInfo2;
    QListWidget LstUser;
    XBmpStyleButton XBtnEnter;
    XBmpStyleButton XBtnDelete;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void DefaultButton_Click() override { XBtnEnter_Click(); }
    void CancelButton_Click() override { XBtn_Sys_Close_Click(); }
    void XBtn_Sys_Close_Click() override;

private:
    void InitSkin();
    void LoadUserList();
    bool IsUserExist(const QString& name) const;
    UserList::AddResult AddUser(const QString& name);
    bool DeleteUser(const QString& name);
    static bool IsInvalidName(const QString& name);

    void LoginAs(const QString& name);
    void RefuseName();
    void NameBoxEnter();
    bool HasSelection() const;

    void LstUser_Click();
    void LstUser_DblClick();
    void LstUser_KeyPress(int& KeyAscii);
    void TxtUserName_KeyPress(int& KeyAscii);
    void XBtnEnter_Click();
    void XBtnDelete_Click();
};
