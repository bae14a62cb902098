#pragma once
// The set-up most skinned dialogs share: the title "Quillora", the size, OK (and Cancel) named
// as the skin looks them up, the controls' font, and Form_Load's skinning.
#include "frame/SkinnedDialog.h"

#include <QFont>

// The title and size, and the buttons named as the skin looks them up; no cancel for OK alone.
void SetUpSkinnedDialog(SkinnedDialog& dialog, int nWidth, int nHeight, XBmpStyleButton& ok,
                        XBmpStyleButton* cancel = nullptr);
// Form_Load's part: the dialog keys reach the dialog first, then the title bar with strCaption
// and the nButtons buttons along the bottom.
void SkinDialogForm(SkinnedDialog& dialog, const QString& strCaption, int nButtons);
// The font of the dialogs' frames, options and lists.
QFont SkinnedDialogFont();
