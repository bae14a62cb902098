#pragma once
// What a key of the standard (US) keyboard types, in virtual-key codes and the Shift mask
// (1 Shift, 2 Ctrl, 4 Alt). The on-screen keyboards use it both ways: to judge a press and
// to find the key that types an expected character.
#include <QChar>

// The character the key types, or a null QChar when it types none (a lone modifier,
// CapsLock, a function or navigation key, Pause, an Alt combination). Letters follow Shift
// and CapsLock; the keypad keys (96 to 111) type their digit or sign whatever Shift says.
// Backspace, Tab, Enter and Esc type their control characters (8, 9, 13, 27), as the
// windows' character handlers receive them.
QChar KeyTypedCharacter(int keyCode, int shift, bool capsLock);

// The key of the main block (keypad keys are never chosen) that types `ch`, and whether Shift
// is needed for it: a capital letter or an upper symbol of its key needs Shift. 0 when no key
// of the standard keyboard types it.
int KeyOfCharacter(QChar ch, bool* needsShift = nullptr);

// The key of the keypad (96 to 111) that types `ch`, one of "0123456789+-*/."; else 0.
int KeypadKeyOfCharacter(QChar ch);

// The keypad's decimal key (Decimal, or Separator where a keyboard reports it so). Many layouts
// make it type "," rather than "."; the number pad still knows it as its point.
bool IsKeypadDecimalKey(int keyCode);
