#pragma once
// The on-screen number pad of the number-pad drill: the seventeen keypad keys in the right
// hand's finger colours, 5 marked as the home key, the expected key lit and each press shown
// briefly (green right, red wrong). Made for 240 x 276 pixels; it scales to any size.
//
// Only "0123456789+-*/." light a key. A press is right when the key types the expected
// character exactly, and always right when it types none (NumLock, a key off the pad); the
// decimal key is right for "." whatever separator the layout gives it.
// KeyChecked runs after the window's handling of the key: see OnScreenKeys.h.
#include "platform/OnScreenKeys.h"

class XNumBoard : public OnScreenKeys {
public:
    explicit XNumBoard(QWidget* parent = nullptr);

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 276;

protected:
    void FindLitKeys(const QString& expected, int& keyIndex, int& shiftIndex) const override;
    bool JudgePress(int keyCode, int shift, QChar typed) const override;
};
