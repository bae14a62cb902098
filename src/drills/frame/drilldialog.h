#pragma once
// What every drill's dialog shares: 300 pixels wide under the title "Quillora", its controls in
// one font, and OK and Cancel skinned along the bottom.
#include "frame/SkinnedDialog.h"

#include <QFont>

// The title and size, and the buttons named as the skin looks them up.
void SetUpDrillDialog(SkinnedDialog& dialog, int nHeight, XBmpStyleButton& ok, XBmpStyleButton& cancel);
// Form_Load's part: the dialog keys reach the dialog first, then the title bar and both buttons.
void SkinDrillDialog(SkinnedDialog& dialog);
// The font of the dialog's frames, options and lists.
QFont DrillDialogFont();
