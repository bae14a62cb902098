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

class QWidget;

// The current input method's name, "" when there is none.
QString GetCurrentImeName();
// The name of the input method active for a window, "" without a window or input method.
QString GetImeName(QWidget* hWnd);
// Whether that input method is the Pinyin one that places its own composition window; the
// answer is kept in g_bMsPinyin.
bool IsMsPinyinIme(QWidget* hWnd);
extern bool g_bMsPinyin;

// Keeps the composition window of the hooked text box at CompositionWindowPosition of its
// caret, unless the input method places its own. One box at a time: a caller hooks its box when
// it gets the focus and unhooks it when the focus goes or the window unloads. Hooking 0 hooks
// nothing; hooking a second box first unhooks the first, so hooks never stack.
void HookImeWindow(QWidget* hWnd);
void UnhookImeWindow();
// The box hooked now (0 when none).
QWidget* HookedImeWindow();
