#pragma once
// The on-screen standard keyboard of the key and word drills: function row, main block,
// editing and arrow keys and keypad, drawn by the control itself in the eight finger colours
// with the home row marked. The expected key is lit (with the Shift key of the other hand
// when the character needs it: a symbol's upper sign, and outside the junior drill a capital,
// or with CapsLock on a small letter) and each press is shown briefly, green when right, red
// when wrong. Made for 896 x 276 pixels; it scales to any size.
//
// Judging follows the drill that the display mode serves:
//  - A key that types no character (a lone Shift, Ctrl or Alt, CapsLock, a function or
//    navigation key, Pause, an Alt combination) is always right, so the Shift of a capital
//    letter never counts as a mistake.
//  - Display mode 0 (the junior drill, which takes a letter in either case): right when the
//    typed character equals the expected one without regard to case. Backspace, Enter and Esc
//    type their control characters there and are judged as characters.
//  - Display mode 1 (the senior and word drills, typing into a line): right only when the
//    typed character is exactly the expected one; Backspace and Esc put nothing into the line
//    and are right; Enter counts as the space that closes a line.
// The typed character is the one the key press typed on the learner's keyboard layout
// (KeyTypedText); a press handed over without a key event of its own types what it would on a
// US keyboard: letters type capitals with Shift or CapsLock (not both), CapsLock followed
// through the toggle bit of the key state handed with a CapsLock press and the lock's state
// when the keyboard was built.
//
// KeyChecked runs after the window's handling of the key: see OnScreenKeys.h.
#include "platform/OnScreenKeys.h"

class CXKeyBoard : public OnScreenKeys {
public:
    explicit CXKeyBoard(QWidget* parent = nullptr);

    // 0: keys tinted in their finger's colour, case ignored in judging (junior drill).
    // 1: white keys with a finger stripe, exact judging (senior and word drills). Any other
    // value works as 1.
    void SetDisplayMode(int mode);
    int DisplayMode() const { return m_displayMode; }

    static constexpr int kWidth = 896;
    static constexpr int kHeight = 276;

protected:
    void FindLitKeys(const QString& expected, int& keyIndex, int& shiftIndex) const override;
    bool JudgePress(int keyCode, int shift, QChar typed) const override;
    int CapOfCode(int keyCode) const override;

private:
    void BuildLayout();

    int m_displayMode = 0;
};
