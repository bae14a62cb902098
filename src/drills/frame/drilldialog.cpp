/*
 * Fixes the width, title and skin arguments in one place, so a drill dialog supplies only its
 * height and buttons.
 */
#include "drilldialog.h"

#include "frame/dialogsetup.h"

void SetUpDrillDialog(SkinnedDialog& dialog, int nHeight, XBmpStyleButton& ok, XBmpStyleButton& cancel)
{
    SetUpSkinnedDialog(dialog, 300, nHeight, ok, &cancel);
}

void SkinDrillDialog(SkinnedDialog& dialog) { SkinDialogForm(dialog, QStringLiteral("Quillora"), 2); }

QFont DrillDialogFont() { return SkinnedDialogFont(); }
