#include "users/DlgUr_UserLogin.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "frame/savefailures.h"
#include "frame/skinservices.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/skin.h"
#include "platform/formregistry.h"

#include <QSignalBlocker>

namespace {

const int kClientWidth = 300;
const int kClientHeight = 297;
const int kNameLength = 16;

QString RefusedText() { return QStringLiteral("The user name is unavailable."); }

} // namespace

DlgUr_UserLogin::DlgUr_UserLogin()
    : LabInfo1(this), TxtUserName(this), LabInfo2(this), LstUser(this), XBtnEnter(this), XBtnDelete(this)
{
    resize(kClientWidth, kClientHeight);
    setFont(MakeFont(QStringLiteral("宋体"), 9));

    LabInfo1.setGeometry(17, 35, 280, 15);
    LabInfo1.setText(QStringLiteral("Please specify a name to create a new user."));
    TxtUserName.setGeometry(24, 55, 249, 23);
    TxtUserName.setMaxLength(kNameLength);
    TxtUserName.setFont(MakeFont(QStringLiteral("宋体"), 10.5));
    LabInfo2.setGeometry(24, 90, 255, 17);
    LabInfo2.setText(QStringLiteral("Please select a user to login or delete."));
    LstUser.setGeometry(24, 114, 249, 116);
    LstUser.setFont(MakeFont(QStringLiteral("宋体"), 10.5));
    LstUser.setSelectionMode(QAbstractItemView::SingleSelection);

    XBtnEnter.Click = [this] { XBtnEnter_Click(); };
    XBtnDelete.Click = [this] { XBtnDelete_Click(); };
    // A click on the entry already selected copies it again, as a change of entry does.
    // Selected, not merely current: focus coming to the list makes an entry current unselected.
    connect(&LstUser, &QListWidget::itemSelectionChanged, this, [this] {
        if (HasSelection())
            LstUser_Click();
    });
    connect(&LstUser, &QListWidget::itemClicked, this, [this] { LstUser_Click(); });
    connect(&LstUser, &QListWidget::itemDoubleClicked, this, [this] { LstUser_DblClick(); });
}

void DlgUr_UserLogin::Form_Load()
{
    InitSkin();
    SkinDialog(*this, QStringLiteral("Login "));
    LoadUserList();
    TxtUserName.setFocus();
}

void DlgUr_UserLogin::InitSkin()
{
    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const int w = SkinBitmapWidth(skin, QStringLiteral("BTN_LOGIN")) / 4;
    const int h = SkinBitmapHeight(skin, QStringLiteral("BTN_LOGIN"));
    XBtnEnter.setGeometry((kClientWidth - 2 * w) / 3, 254, w, h);
    XBtnEnter.SetButton(skin, QStringLiteral("BTN_LOGIN"));
    XBtnDelete.setGeometry(XBtnEnter.Left() + w + 30, XBtnEnter.Top(),
                           SkinBitmapWidth(skin, QStringLiteral("BTN_DELETE")) / 5,
                           SkinBitmapHeight(skin, QStringLiteral("BTN_DELETE")));
    XBtnDelete.SetButtonEx(skin, QStringLiteral("BTN_DELETE"), 5);
    FreeSkinLibrary(skin);

    QPalette palette = LstUser.palette();
    palette.setColor(QPalette::Base, QColor(233, 251, 251));
    LstUser.setPalette(palette);
    XBtnDelete.SetEnabled(false);
}

// ---- the user list file

void DlgUr_UserLogin::LoadUserList()
{
    LstUser.clear();
    LstUser.addItems(UserList(g_strAppPath).Names());
}

bool DlgUr_UserLogin::IsUserExist(const QString& name) const { return UserList(g_strAppPath).IsUserExist(name); }

UserList::AddResult DlgUr_UserLogin::AddUser(const QString& name) { return UserList(g_strAppPath).AddUser(name); }

bool DlgUr_UserLogin::DeleteUser(const QString& name)
{
    QString failure;
    const bool removed = UserList(g_strAppPath).DeleteUser(name, &failure);
    if (!failure.isEmpty())
        ShowMessage(failure, QString(), IconError, ButtonsOk);
    return removed;
}

bool DlgUr_UserLogin::IsInvalidName(const QString& name) { return UserList::IsInvalidName(name); }

// ---- choosing

void DlgUr_UserLogin::LoginAs(const QString& name)
{
    g_strUserName = name;
    UserList(g_strAppPath).EnsureUserFolder(name);
    Unload(this);
}

void DlgUr_UserLogin::RefuseName()
{
    ShowMessage(RefusedText(), QStringLiteral("Create account"), IconError, ButtonsOk);
    if (IsLoaded(this))
        TxtUserName.setFocus();
}

bool DlgUr_UserLogin::HasSelection() const
{
    return LstUser.currentRow() >= 0 && LstUser.currentItem() && LstUser.currentItem()->isSelected();
}

void DlgUr_UserLogin::NameBoxEnter()
{
    const QString name = TxtUserName.text();
    if (name.isEmpty())
        return;
    if (IsUserExist(name)) {
        LoginAs(name);
        return;
    }
    if (IsInvalidName(name)) {
        RefuseName();
        return;
    }
    // A name whose folder cannot be made would lose every later save: refused like a bad name.
    // When the installation cannot be written at all, the learner is told so instead.
    switch (AddUser(name)) {
    case UserList::AddResult::Failed:
        RefuseName();
        return;
    case UserList::AddResult::NotWritten:
        ShowMessage(QStringLiteral("The user could not be created, because this could not be written:\n") +
                        DescribeSaveFailures(TakeSaveFailures()),
                    QStringLiteral("Create account"), IconError, ButtonsOk);
        if (IsLoaded(this))
            TxtUserName.setFocus();
        return;
    default:
        break;
    }
    LoginAs(name);
}

void DlgUr_UserLogin::XBtnEnter_Click()
{
    if (HasSelection())
        LoginAs(LstUser.currentItem()->text());
    else
        NameBoxEnter();
}

void DlgUr_UserLogin::LstUser_Click()
{
    if (!LstUser.currentItem())
        return;
    TxtUserName.setText(LstUser.currentItem()->text());
    XBtnDelete.SetEnabled(true);
}

void DlgUr_UserLogin::LstUser_DblClick() { XBtnEnter_Click(); }

void DlgUr_UserLogin::XBtnDelete_Click()
{
    QListWidgetItem* item = HasSelection() ? LstUser.currentItem() : nullptr;
    if (item && TxtUserName.text() == item->text())
        TxtUserName.clear();
    if (!item)
        return;
    const QString name = item->text();
    if (ShowMessage(QStringLiteral("Are you sure you want to delete this user?"), QStringLiteral("Confirm"),
                    IconQuestion, ButtonsYesNo) != 6 ||
        !IsLoaded(this))
        return;
    const bool removed = DeleteUser(name);
    if (!IsLoaded(this))
        return;
    // A list that could not be read or rewritten is told of now, not at some later log-out; the
    // user is then still there, and so stays on screen.
    if (!removed && ReportFailedSaves() && !IsLoaded(this))
        return;
    if (!removed && IsUserExist(name))
        return;
    // Later saves of a deleted current user would have no folder to go to.
    if (removed && g_strUserName.toLower() == name.toLower())
        g_strUserName.clear();
    {
        // The list would select a neighbour of the removed entry; no entry is chosen by that.
        const QSignalBlocker quiet(&LstUser);
        // Every line of that name left the file, in whatever case; so do their entries.
        for (int row = LstUser.count() - 1; row >= 0; --row)
            if (LstUser.item(row)->text().toLower() == name.toLower())
                delete LstUser.takeItem(row);
        LstUser.setCurrentRow(-1);
        LstUser.clearSelection();
    }
    XBtnDelete.SetEnabled(false);
}

void DlgUr_UserLogin::XBtn_Sys_Close_Click() { Unload(this); }

// ---- keys

void DlgUr_UserLogin::Form_KeyDown(int& KeyCode, int Shift)
{
    // The keys coming to the list mark its first entry without selecting it; the first arrow
    // key (or Home or Page Up, which would stay on it) selects the marked entry. The list's own
    // step would go past it or nowhere, and with one user listed nowhere at all, so Enter then
    // logged nobody in.
    const bool step = KeyCode == Vk::Up || KeyCode == Vk::Down || KeyCode == Vk::Home || KeyCode == Vk::PageUp;
    if (step && !(Shift & (CtrlMask | AltMask)) && focusWidget() == &LstUser && LstUser.currentItem() &&
        !HasSelection()) {
        KeyCode = 0;
        LstUser.currentItem()->setSelected(true);
        return;
    }
    // Enter and Esc act here only; the name box must not see an Enter a second time.
    const bool dialogKey = KeyCode == Vk::Return || KeyCode == Vk::Escape || (KeyCode == Vk::F4 && (Shift & AltMask));
    SkinnedDialog::Form_KeyDown(KeyCode, Shift);
    if (dialogKey)
        KeyCode = 0;
}

void DlgUr_UserLogin::Form_KeyPress(int& KeyAscii)
{
    if (focusWidget() == &TxtUserName)
        TxtUserName_KeyPress(KeyAscii);
    else if (focusWidget() == &LstUser)
        LstUser_KeyPress(KeyAscii);
}

void DlgUr_UserLogin::TxtUserName_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ' ')
        KeyAscii = 0;
    else if (KeyAscii == Vk::Return) {
        KeyAscii = 0;
        NameBoxEnter();
    }
}

void DlgUr_UserLogin::LstUser_KeyPress(int& KeyAscii)
{
    if (KeyAscii != '.')
        return;
    // The full stop deletes; it is not also a search key of the list.
    KeyAscii = 0;
    XBtnDelete_Click();
}
