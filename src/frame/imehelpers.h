#pragma once
// The parts of the input-method helpers that need no window: recognising the Pinyin input
// method that places its own composition window, and where the composition window of any
// other input method goes next to a text box's caret.
#include <QPoint>
#include <QString>

// True when an input method of this name places its own composition window: its name holds
// "微软拼音" (exact, case-sensitive).
bool IsMsPinyinName(const QString& strImeName);

// Top left of the composition window for a caret at (nCaretX, nCaretY) in client
// coordinates and a text of nTextHeight pixels: 2 pixels right of the caret, two text heights
// below its top, so the window never covers the line being typed.
QPoint CompositionWindowPosition(int nCaretX, int nCaretY, int nTextHeight);
