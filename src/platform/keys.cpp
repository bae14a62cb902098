#include "keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

#include <array>

namespace {

// ---- the layer's own key state -------------------------------------------------------------

struct OwnKeyState {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    // The event noted last, and what it said: the toolkit builds each key event in the same
    // place of its stack, so the place alone does not tell a new key from one seen before.
    struct Seen {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint32 scanCode = 0;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat = false;
        quint64 timestamp = 0;
        QString text;

        static Seen Of(const QKeyEvent& e)
        {
            return {&e, e.type(), e.key(), e.nativeScanCode(), e.modifiers(), e.isAutoRepeat(), e.timestamp(), e.text()};
        }
        bool operator==(const Seen&) const = default;
    };
    Seen lastSeen;
    // CapsLock as the press of its key being handled leaves it, until that key comes up: 1 on,
    // 0 off, -1 when no such press is in hand (the keyboard's own lock tells then).
    int capsLockAfterPress = -1;
};

OwnKeyState& State()
{
    static OwnKeyState s;
    return s;
}

// ---- XKB, looked up at run time so that the program needs no X library to build or to run
// headless. Only the few calls NumLock needs; the state record is laid out as XKB defines it.

struct XkbStateRecord {
    unsigned char group;
    unsigned char locked_group;
    unsigned short base_group;
    unsigned short latched_group;
    unsigned char mods;
    unsigned char base_mods;
    unsigned char latched_mods;
    unsigned char locked_mods;
    unsigned char compat_state;
    unsigned char grab_mods;
    unsigned char compat_grab_mods;
    unsigned char lookup_mods;
    unsigned char compat_lookup_mods;
    unsigned short ptr_buttons;
};

constexpr unsigned kUseCoreKeyboard = 0x0100;
constexpr unsigned long kKeysymNumLock = 0xff7f;
constexpr unsigned long kKeysymCapsLock = 0xffe5;

struct Xkb {
    using GetStateFn = int (*)(void*, unsigned, XkbStateRecord*);
    using LockModifiersFn = int (*)(void*, unsigned, unsigned, unsigned);
    using KeysymToModifiersFn = unsigned (*)(void*, unsigned long);
    using FlushFn = int (*)(void*);

    void* display = nullptr;
    GetStateFn getState = nullptr;
    LockModifiersFn lockModifiers = nullptr;
    KeysymToModifiersFn keysymToModifiers = nullptr;
    FlushFn flush = nullptr;

    bool Usable() const { return display && getState && lockModifiers && keysymToModifiers && flush; }
};

const Xkb& XkbApi()
{
    static const Xkb api = [] {
        Xkb x;
        auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!app || !app->display())
            return x;
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return x;
        x.display = app->display();
        x.getState = reinterpret_cast<Xkb::GetStateFn>(dlsym(lib, "XkbGetState"));
        x.lockModifiers = reinterpret_cast<Xkb::LockModifiersFn>(dlsym(lib, "XkbLockModifiers"));
        x.keysymToModifiers = reinterpret_cast<Xkb::KeysymToModifiersFn>(dlsym(lib, "XkbKeysymToModifiers"));
        x.flush = reinterpret_cast<Xkb::FlushFn>(dlsym(lib, "XFlush"));
        return x;
    }();
    return api;
}

// The lock state of a lock key from XKB; -1 when XKB cannot tell.
int RealLock(unsigned long keysym)
{
    const Xkb& x = XkbApi();
    if (!x.Usable())
        return -1;
    const unsigned mask = x.keysymToModifiers(x.display, keysym);
    XkbStateRecord st{};
    if (mask == 0 || x.getState(x.display, kUseCoreKeyboard, &st) != 0)
        return -1;
    return (st.locked_mods & mask) ? 1 : 0;
}

bool LayerNumLock() { return State().toggled[Vk::NumLock]; }

// The X11 Lock modifier in a key event's state.
constexpr quint32 kX11LockMask = 0x02;

// Whether a key event came from the X11 keyboard, so that its native state is the server's.
bool FromX11Keyboard(const QKeyEvent& event)
{
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11 && event.nativeScanCode() != 0;
}

// The server turns CapsLock off only when its key comes up, so asking it for the lock while the
// press that turns it off is handled still says on. Each X11 key event carries the state from
// before it: the press leaves the lock the other way round. The lock key never repeats, so a
// press marked as a repeat (its release was heard elsewhere) is a press all the same.
void NoteCapsLockKey(OwnKeyState& s, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_CapsLock || !FromX11Keyboard(event)) {
        s.capsLockAfterPress = -1;
        return;
    }
    if (event.type() == QEvent::KeyPress)
        s.capsLockAfterPress = (event.nativeModifiers() & kX11LockMask) ? 0 : 1;
    else if (event.type() == QEvent::KeyRelease)
        s.capsLockAfterPress = -1;
}

// ---- translation tables ---------------------------------------------------------------------

int KeypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return Vk::Numpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return Vk::Multiply;
    case Qt::Key_Plus: return Vk::Add;
    case Qt::Key_Minus: return Vk::Subtract;
    case Qt::Key_Period: return Vk::Decimal;
    case Qt::Key_Comma: return Vk::Decimal;  // the keypad's decimal key in comma locales
    case Qt::Key_Slash: return Vk::Divide;
    case Qt::Key_Enter: return Vk::Return;
    default: return 0;
    }
}

// The keypad's navigation meaning (NumLock off) back to its digit, for the layer's own NumLock.
QChar KeypadDigitOf(int key)
{
    switch (key) {
    case Qt::Key_Insert: return u'0';
    case Qt::Key_End: return u'1';
    case Qt::Key_Down: return u'2';
    case Qt::Key_PageDown: return u'3';
    case Qt::Key_Left: return u'4';
    case Qt::Key_Clear: return u'5';
    case Qt::Key_Right: return u'6';
    case Qt::Key_Home: return u'7';
    case Qt::Key_Up: return u'8';
    case Qt::Key_PageUp: return u'9';
    case Qt::Key_Delete: return u'.';
    default: return QChar();
    }
}

int MainCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return Vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Vk::Tab;
    case Qt::Key_Clear: return Vk::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Vk::Return;
    case Qt::Key_Shift: return Vk::Shift;
    case Qt::Key_Control: return Vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Vk::Alt;
    case Qt::Key_Pause: return Vk::Pause;
    case Qt::Key_CapsLock: return Vk::CapsLock;
    case Qt::Key_Escape: return Vk::Escape;
    case Qt::Key_Space: return Vk::Space;
    case Qt::Key_PageUp: return Vk::PageUp;
    case Qt::Key_PageDown: return Vk::PageDown;
    case Qt::Key_End: return Vk::End;
    case Qt::Key_Home: return Vk::Home;
    case Qt::Key_Left: return Vk::Left;
    case Qt::Key_Up: return Vk::Up;
    case Qt::Key_Right: return Vk::Right;
    case Qt::Key_Down: return Vk::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return Vk::Insert;
    case Qt::Key_Delete: return Vk::Delete;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return Vk::NumLock;
    case Qt::Key_ScrollLock: return Vk::ScrollLock;
    // Shifted main-row digits name the digit key.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    // Punctuation keys of a US keyboard, either shift level.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int ModifierBit(int key)
{
    switch (key) {
    case Qt::Key_Shift: return ShiftMask;
    case Qt::Key_Control: return CtrlMask;
    case Qt::Key_Alt: return AltMask;
    default: return 0;
    }
}

}  // namespace

KeyStroke TranslateKey(const QKeyEvent& event)
{
    KeyStroke k;
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool press = event.type() == QEvent::KeyPress;

    if (mods & Qt::ShiftModifier)
        k.Shift |= ShiftMask;
    if (mods & Qt::ControlModifier)
        k.Shift |= CtrlMask;
    if (mods & Qt::AltModifier)
        k.Shift |= AltMask;
    // A lone modifier: its own bit on its press, not on its release, as the windows expect
    // whatever state the window system reports with the event.
    if (const int bit = ModifierBit(key))
        k.Shift = press ? (k.Shift | bit) : (k.Shift & ~bit);

    QString text = event.text();
    if (mods & Qt::KeypadModifier) {
        k.KeyCode = KeypadCode(key);
        const QChar digit = KeypadDigitOf(key);
        if (!k.KeyCode && !digit.isNull()) {
            // NumLock off as the keyboard sees it. With the layer's own NumLock on, the key is
            // the digit the drill expects.
            if (!NumLockIsReal() && LayerNumLock()) {
                k.KeyCode = digit == u'.' ? Vk::Decimal : Vk::Numpad0 + digit.digitValue();
                text = QString(digit);
            } else {
                k.KeyCode = MainCode(key);
            }
        }
        if (!k.KeyCode)
            k.KeyCode = MainCode(key);
    } else {
        k.KeyCode = MainCode(key);
    }
    // A key of another layout that types what no US key types (an umlaut, an accented letter, the
    // euro sign) comes with the code of a character without a key of its own: without a code the
    // key would count as swallowed and its character would be lost.
    if (k.KeyCode == 0 && !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f)
        k.KeyCode = Vk::Packet;

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: text = QStringLiteral("\r"); break;
    case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
    case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: text = QStringLiteral("\t"); break;
    case Qt::Key_Delete:
        if (k.KeyCode == Vk::Delete)
            text.clear();
        break;
    default: break;
    }
    if (text == QStringLiteral("\x7f"))
        text.clear();
    // Alt with a key types nothing; AltGr reports no Alt modifier, so its characters stay.
    if (k.Shift & AltMask)
        text.clear();
    if (press)
        k.Text = text;
    k.NativeKey = event.nativeVirtualKey();
    return k;
}

void NoteKeyEvent(const QKeyEvent& event)
{
    OwnKeyState& s = State();
    // A key event that travels up to parent widgets passes the router more than once.
    OwnKeyState::Seen seen = OwnKeyState::Seen::Of(event);
    if (s.lastSeen == seen)
        return;
    s.lastSeen = std::move(seen);
    NoteCapsLockKey(s, event);
    const int code = TranslateKey(event).KeyCode;
    if (code <= 0 || code > 255)
        return;
    if (event.type() == QEvent::KeyPress) {
        if (!event.isAutoRepeat())
            s.toggled[code] = !s.toggled[code];
        s.down[code] = true;
    } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
        s.down[code] = false;
    }
}

namespace {
const KeyStroke* g_pressInHand = nullptr;
}

KeyPressInHand::KeyPressInHand(const KeyStroke& stroke) : m_outer(g_pressInHand), m_stroke(stroke)
{
    g_pressInHand = &m_stroke;
}

KeyPressInHand::~KeyPressInHand() { g_pressInHand = m_outer; }

QString KeyTypedText(int virtualKey)
{
    // A key a US keyboard does not have (sharp s, an umlaut) has no code of its own: only what it
    // typed tells.
    if (!g_pressInHand || virtualKey < 0 || g_pressInHand->KeyCode != virtualKey)
        return {};
    return g_pressInHand->Text;
}

bool RightHandModifier(int virtualKey)
{
    if (!g_pressInHand || virtualKey < 0 || g_pressInHand->KeyCode != virtualKey)
        return false;
    // X11 keysyms of the right-hand modifiers.
    constexpr quint32 kShiftR = 0xffe2, kControlR = 0xffe4, kAltR = 0xffea, kAltGr = 0xfe03;
    const quint32 key = g_pressInHand->NativeKey;
    switch (virtualKey) {
    case Vk::Shift: return key == kShiftR;
    case Vk::Control: return key == kControlR;
    case Vk::Alt: return key == kAltR || key == kAltGr;
    default: return false;
    }
}

void ResetKeyState()
{
    OwnKeyState& s = State();
    s.down.fill(false);
    s.toggled.fill(false);
    s.lastSeen = {};
    s.capsLockAfterPress = -1;
}

short KeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return 0;
    const OwnKeyState& s = State();
    int toggled = s.toggled[virtualKey] ? 1 : 0;
    if (virtualKey == Vk::NumLock)
        toggled = NumLockOn() ? 1 : 0;
    else if (virtualKey == Vk::CapsLock) {
        const int real = s.capsLockAfterPress >= 0 ? s.capsLockAfterPress : RealLock(kKeysymCapsLock);
        if (real >= 0)
            toggled = real;
    }
    const unsigned short bits = static_cast<unsigned short>((s.down[virtualKey] ? 0x8000 : 0) | toggled);
    return static_cast<short>(bits);
}

bool NumLockIsReal() { return RealLock(kKeysymNumLock) >= 0; }

bool NumLockOn()
{
    const int real = RealLock(kKeysymNumLock);
    return real >= 0 ? real == 1 : LayerNumLock();
}

void SetNumLock(bool on)
{
    const Xkb& x = XkbApi();
    if (x.Usable()) {
        const unsigned mask = x.keysymToModifiers(x.display, kKeysymNumLock);
        if (mask != 0) {
            x.lockModifiers(x.display, kUseCoreKeyboard, mask, on ? mask : 0);
            x.flush(x.display);
        }
    }
    // The layer's own state follows, so the keypad translation agrees with what was asked for
    // even where the keyboard's lock could not be set.
    State().toggled[Vk::NumLock] = on;
}
