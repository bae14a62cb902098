/*
 * Checks how Qt key events become key codes, shift masks and typed text, and how the remembered
 * state of keys follows presses. The first test runs a table: each row becomes one QKeyEvent, goes
 * through TranslateKey, and the three parts of the result are compared. The other two tests depend
 * on state that outlives a single call, NumLock and the pressed and toggle bits read by KeyState,
 * so they start with ResetKeyState.
 */
#include "platform/keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    // A plain int, not Qt::Key, so that a row can pass a bare character code such as 0x20ac for
    // the euro sign.
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    QEvent::Type type;
    // The code belongs to the key, not to the character: "!" with Shift expects 49, the same code
    // as the digit 1.
    int code;
    // A sum of bits: 1 for Shift, 2 for Ctrl, 4 for Alt. Shift pressed while Ctrl is held gives 1
    // + 2 = 3; AltGr adds nothing.
    int shift;
    // May differ from the event's own text: Tab arrives with none and types "\t", while Alt+F
    // arrives with "f" and types nothing.
    QString typed;
};

KeyStroke Translate(const KeyCase& c)
{
    QKeyEvent e(c.type, c.key, c.mods, c.text);
    return TranslateKey(e);
}

const auto P = QEvent::KeyPress;
const auto R = QEvent::KeyRelease;
const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Kp = Qt::KeypadModifier;

}  // namespace

TEST(Keys, QtKeysBecomeVirtualKeyCodesShiftMasksAndCharacters)
{
    // For a lone modifier the mask tells the state after the event, whatever the event itself
    // carries: Shift going down comes with no modifier and expects 1, its release comes with
    // ShiftModifier and expects 0. The keypad modifier separates keys that type the same
    // character, so minus is 109 on the pad and 189 in the main row.
    const KeyCase cases[] = {
        {"letter", Qt::Key_A, None, "a", P, 65, 0, "a"},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", P, 65, 1, "A"},
        {"ctrl letter", Qt::Key_C, Qt::ControlModifier, "\x03", P, 67, 2, "\x03"},
        {"alt letter types nothing", Qt::Key_F, Qt::AltModifier, "f", P, 70, 4, ""},
        {"altgr character is typed, no ctrl", Qt::Key_At, Qt::GroupSwitchModifier, "@", P, 50, 0, "@"},
        {"main digit", Qt::Key_5, None, "5", P, 53, 0, "5"},
        {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, "!", P, 49, 1, "!"},
        {"backspace", Qt::Key_Backspace, None, "", P, 8, 0, "\b"},
        {"tab", Qt::Key_Tab, None, "", P, 9, 0, "\t"},
        {"shift tab", Qt::Key_Backtab, Qt::ShiftModifier, "", P, 9, 1, "\t"},
        {"enter", Qt::Key_Return, None, "\r", P, 13, 0, "\r"},
        {"keypad enter", Qt::Key_Enter, Kp, "\r", P, 13, 0, "\r"},
        {"escape", Qt::Key_Escape, None, "\x1b", P, 27, 0, "\x1b"},
        {"space", Qt::Key_Space, None, " ", P, 32, 0, " "},
        {"alt space", Qt::Key_Space, Qt::AltModifier, " ", P, 32, 4, ""},
        {"pause", Qt::Key_Pause, None, "", P, 19, 0, ""},
        {"page up", Qt::Key_PageUp, None, "", P, 33, 0, ""},
        {"page down", Qt::Key_PageDown, None, "", P, 34, 0, ""},
        {"end", Qt::Key_End, None, "", P, 35, 0, ""},
        {"home", Qt::Key_Home, None, "", P, 36, 0, ""},
        {"left", Qt::Key_Left, None, "", P, 37, 0, ""},
        {"up", Qt::Key_Up, None, "", P, 38, 0, ""},
        {"right", Qt::Key_Right, None, "", P, 39, 0, ""},
        {"down", Qt::Key_Down, None, "", P, 40, 0, ""},
        {"insert", Qt::Key_Insert, None, "", P, 45, 0, ""},
        {"delete types nothing", Qt::Key_Delete, None, "\x7f", P, 46, 0, ""},
        {"keypad 0", Qt::Key_0, Kp, "0", P, 96, 0, "0"},
        {"keypad 9", Qt::Key_9, Kp, "9", P, 105, 0, "9"},
        {"keypad multiply", Qt::Key_Asterisk, Kp, "*", P, 106, 0, "*"},
        {"keypad add", Qt::Key_Plus, Kp, "+", P, 107, 0, "+"},
        {"keypad subtract", Qt::Key_Minus, Kp, "-", P, 109, 0, "-"},
        {"keypad decimal", Qt::Key_Period, Kp, ".", P, 110, 0, "."},
        {"keypad divide", Qt::Key_Slash, Kp, "/", P, 111, 0, "/"},
        {"main row minus", Qt::Key_Minus, None, "-", P, 189, 0, "-"},
        {"main row asterisk is shifted 8", Qt::Key_Asterisk, Qt::ShiftModifier, "*", P, 56, 1, "*"},
        {"semicolon", Qt::Key_Semicolon, None, ";", P, 186, 0, ";"},
        {"colon", Qt::Key_Colon, Qt::ShiftModifier, ":", P, 186, 1, ":"},
        {"F1", Qt::Key_F1, None, "", P, 112, 0, ""},
        {"alt F4", Qt::Key_F4, Qt::AltModifier, "", P, 115, 4, ""},
        {"numlock", Qt::Key_NumLock, None, "", P, 144, 0, ""},
        {"lone shift press has its bit", Qt::Key_Shift, None, "", P, 16, 1, ""},
        {"lone shift release has not", Qt::Key_Shift, Qt::ShiftModifier, "", R, 16, 0, ""},
        {"lone ctrl press", Qt::Key_Control, None, "", P, 17, 2, ""},
        {"lone alt press", Qt::Key_Alt, None, "", P, 18, 4, ""},
        {"ctrl+shift: shift pressed with ctrl held", Qt::Key_Shift, Qt::ControlModifier, "", P, 16, 3, ""},
        {"altgr alone is not ctrl", Qt::Key_AltGr, None, "", P, 18, 0, ""},
        {"umlaut of a German keyboard", Qt::Key_Udiaeresis, None, QStringLiteral("ü"), P, 231, 0, QStringLiteral("ü")},
        {"its release", Qt::Key_Udiaeresis, None, QStringLiteral("ü"), R, 231, 0, ""},
        {"accented letter of a French keyboard", Qt::Key_Eacute, None, QStringLiteral("é"), P, 231, 0, QStringLiteral("é")},
        {"euro sign with altgr (keyed by its character)", 0x20ac, Qt::GroupSwitchModifier, QStringLiteral("€"), P, 231, 0, QStringLiteral("€")},
        {"dead key types nothing and has no code", Qt::Key_Dead_Acute, None, "", P, 0, 0, ""},
        {"release types nothing", Qt::Key_A, None, "a", R, 65, 0, ""},
    };
    for (const KeyCase& c : cases) {
        const KeyStroke k = Translate(c);
        // EXPECT lets the remaining rows run after a mismatch, and the name tells which row
        // failed.
        EXPECT_EQ(k.KeyCode, c.code) << c.name;
        EXPECT_EQ(k.Shift, c.shift) << c.name;
        EXPECT_EQ(k.Text, c.typed) << c.name;
    }
}

TEST(Keys, LayerNumLockTurnsKeypadNavigationIntoDigitsWhenTheKeyboardCannotBeSet)
{
    ResetKeyState();
    // The expectations below hold only where SetNumLock decides the state, so this check comes
    // before the first call to it.
    if (NumLockIsReal())
        GTEST_SKIP() << "the keyboard's own NumLock decides here";
    // Differs from mainHome only in KeypadModifier, the one sign of which Home key was pressed.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, QString());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::KeypadModifier, QString());
    QKeyEvent mainHome(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier, QString());

    SetNumLock(false);
    EXPECT_FALSE(NumLockOn());
    EXPECT_EQ(TranslateKey(home).KeyCode, Vk::Home);
    // Bit 0 is the toggle; the mask keeps a pressed bit from disturbing the comparison.
    EXPECT_EQ(KeyState(Vk::NumLock) & 1, 0);

    SetNumLock(true);
    EXPECT_TRUE(NumLockOn());
    EXPECT_EQ(KeyState(Vk::NumLock) & 1, 1);
    // Home shares its pad key with 7, and pad digits count up from 96: 96 + 7 = 103.
    EXPECT_EQ(TranslateKey(home).KeyCode, 103);
    EXPECT_EQ(TranslateKey(home).Text, QStringLiteral("7"));
    EXPECT_EQ(TranslateKey(del).KeyCode, Vk::Decimal);
    EXPECT_EQ(TranslateKey(del).Text, QStringLiteral("."));
    // The Home key of the main block stays Home.
    EXPECT_EQ(TranslateKey(mainHome).KeyCode, Vk::Home);
    SetNumLock(false);
}

TEST(Keys, KeyStateHasThePressedBitWhileDownAndTogglesOnEachPress)
{
    ResetKeyState();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The last argument marks the event as auto-repeat, which is how a held key is told from a new
    // press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(KeyState(65), 0);
    NoteKeyEvent(press);
    EXPECT_LT(KeyState(65), 0) << "pressed: bit 15, negative as a 16-bit value";
    EXPECT_EQ(KeyState(65) & 1, 1);
    NoteKeyEvent(repeat);
    EXPECT_EQ(KeyState(65) & 1, 1) << "a held key does not toggle again";
    NoteKeyEvent(release);
    // Exactly 1: the release clears the pressed bit and leaves the toggle as the press set it.
    EXPECT_EQ(KeyState(65), 1);
    // The same event passing again (on its way to a parent widget) counts once.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The toggle stands at 1 here. One counted press brings it to 0; counting the second call as
    // well would bring it back to 1.
    NoteKeyEvent(again);
    NoteKeyEvent(again);
    EXPECT_EQ(KeyState(65) & 1, 0);
    // Codes that stand for no key, below and above the usual range, read as neither pressed nor
    // toggled.
    EXPECT_EQ(KeyState(0), 0);
    EXPECT_EQ(KeyState(300), 0);
    // The last press had no release, so the key would otherwise stay down for whatever runs next.
    ResetKeyState();
}
