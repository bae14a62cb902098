/*
 * Set-up comes in two steps: SetUpSkinnedDialog gives the buttons their object names, and
 * SkinDialogForm later skins the dialog. The names must be set first, because the skin finds the
 * buttons by them.
 */
#include "dialogsetup.h"

#include "frame/skinservices.h"
#include "platform/fonts.h"

void SetUpSkinnedDialog(SkinnedDialog& dialog, int nWidth, int nHeight, XBmpStyleButton& ok, XBmpStyleButton* cancel)
{
    dialog.setWindowTitle(QStringLiteral("Quillora"));
    dialog.resize(nWidth, nHeight);
    ok.setObjectName(QStringLiteral("BtnOk"));
    if (cancel)
        cancel->setObjectName(QStringLiteral("BtnCancel"));
}

void SkinDialogForm(SkinnedDialog& dialog, const QString& strCaption, int nButtons)
{
    dialog.SetKeyPreview(true);
    SkinDialog(dialog, strCaption);
    SkinDialogButtons(dialog, nButtons);
}

QFont SkinnedDialogFont() { return MakeFont(QStringLiteral("宋体"), 9); }
