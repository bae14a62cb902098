#pragma once
// Keys as the windows see them: Windows-style virtual-key codes and a Shift mask, whatever the
// toolkit calls them. Forms get these through their key handlers (form.h); the functions here
// are the translation and the keyboard state behind it.
#include <QString>

class QKeyEvent;

// Shift mask bits.
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;

// Virtual-key codes the windows name (Windows numbering).
namespace Vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Clear = 12;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Numpad0 = 96;  // 96..105 keypad digits
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Separator = 108;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;  // 112..135 F1..F24
constexpr int F4 = 115;
constexpr int NumLock = 144;
constexpr int ScrollLock = 145;
constexpr int ProcessKey = 229;  // the key went to an input method
constexpr int Packet = 231;      // a character that no key of a US keyboard types (an umlaut)
}  // namespace Vk

// One key event as the windows see it.
struct KeyStroke {
    int KeyCode = 0;   // virtual-key code, 0 when the key has none
    int Shift = 0;     // Shift mask
    QString Text;      // the characters it types (empty: none); one key-press per code point
    quint32 NativeKey = 0;  // the window system's own name of the key (its keysym), 0 when none
};

// Translates a Qt key press or release. Alt+key types nothing (AltGr is neither Alt nor Ctrl),
// Enter, Esc, Backspace and Tab type their control characters, Delete types nothing. A lone
// modifier key carries its own bit on its press and not on its release. While NumLock is kept
// by the layer itself (no XKB), the keypad's navigation keys become keypad digits when it is on.
KeyStroke TranslateKey(const QKeyEvent& event);

// The state of one virtual key, as the system's 16-bit key state: bit 15 (0x8000, negative
// when sign-extended) while the key is down, bit 0 toggled by each press (for NumLock and
// CapsLock their lock state).
short KeyState(int virtualKey);

// What the key press being handled typed, as the keyboard layout gives it ('+' from the
// unshifted key of a layout that has it there, '1' from the shifted one of a layout that puts
// digits above): the virtual-key code names the key as a US keyboard would, this says what it
// typed; a key that types what no US key does (Vk::Packet) is known by this alone. Empty for
// any other key, and when no key press is being handled.
QString KeyTypedText(int virtualKey);
// Whether the key press being handled is the right-hand one of Shift, Ctrl or Alt (AltGr as the
// right Alt), which share their code with the left-hand one: told by the key's own name, so
// false for any other press and when no key press is being handled.
bool RightHandModifier(int virtualKey);
// Marks a key press as being handled for as long as it lives; the form's key routing holds
// one around each press it hands to a window. A press handled inside another (a dialog opened
// from a key handler) is in hand until it is done, then the outer one again.
class KeyPressInHand {
public:
    explicit KeyPressInHand(const KeyStroke& stroke);
    ~KeyPressInHand();
    KeyPressInHand(const KeyPressInHand&) = delete;
    KeyPressInHand& operator=(const KeyPressInHand&) = delete;

private:
    const KeyStroke* m_outer;
    KeyStroke m_stroke;
};

// NumLock. On X11 with XKB the keyboard's own lock; otherwise a state of the layer's own that
// the keypad translation above obeys, so the number-pad drill still gets keypad digits.
bool NumLockOn();
void SetNumLock(bool on);
// True when NumLock is the keyboard's own (XKB), false when it is the layer's.
bool NumLockIsReal();

// The key router feeds the layer's own key state; tests may too.
void NoteKeyEvent(const QKeyEvent& event);
// Forgets every pressed key and the layer's lock states (tests).
void ResetKeyState();
