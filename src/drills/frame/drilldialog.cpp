#include "drilldialog.h"

#include "frame/skinservices.h"
#include "platform/fonts.h"

void SetUpDrillDialog(SkinnedDialog& dialog, int nHeight, XBmpStyleButton& ok, XBmpStyleButton& cancel)
{
    dialog.setWindowTitle(QStringLiteral("Quillora"));
    dialog.resize(300, nHeight);
    ok.setObjectName(QStringLiteral("BtnOk"));
    cancel.setObjectName(QStringLiteral("BtnCancel"));
}

void SkinDrillDialog(SkinnedDialog& dialog)
{
    dialog.SetKeyPreview(true);
    SkinDialog(dialog, QStringLiteral("Quillora"));
    SkinDialogButtons(dialog, 2);
}

QFont DrillDialogFont() { return MakeFont(QStringLiteral("宋体"), 9); }
