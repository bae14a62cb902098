#include "platform/CXKeyBoard.h"

#include "platform/keychars.h"
#include "platform/keys.h"

namespace {

// Key codes of the left and right Shift, Ctrl and Alt keys; the plain codes 16 to 18 show on
// the left one.
constexpr int kLeftShift = 160;
constexpr int kRightShift = 161;
constexpr int kLeftCtrl = 162;
constexpr int kRightCtrl = 163;
constexpr int kLeftAlt = 164;
constexpr int kRightAlt = 165;

// A run of one-unit character keys: the key codes, their plain and shifted legends, fingers.
struct CharKey {
    int code;
    const char* lower;
    const char* upper;
    int finger;
};

}  // namespace

CXKeyBoard::CXKeyBoard(QWidget* parent) : OnScreenKeys(parent, 22.5, 6.25)
{
    BuildLayout();
    resize(kWidth, kHeight);
    SetDisplayMode(0);
}

void CXKeyBoard::BuildLayout()
{
    auto named = [this](double x, double y, double w, double h, int code, const char* label,
                        int finger = -1) {
        KeyCap cap;
        cap.unitRect = QRectF(x, y, w, h);
        cap.code = code;
        cap.lower = QString::fromUtf8(label);
        cap.finger = finger;
        cap.small = true;
        AddKey(cap);
    };
    auto chars = [this](double x, double y, std::initializer_list<CharKey> keys) {
        for (const CharKey& k : keys) {
            KeyCap cap;
            cap.unitRect = QRectF(x, y, 1, 1);
            cap.code = k.code;
            cap.lower = QString::fromUtf8(k.lower);
            cap.upper = QString::fromUtf8(k.upper);
            cap.finger = k.finger;
            // Home row: the fingers rest on A S D F and J K L ;, the index fingers find F and
            // J by their raised marks; on the keypad the middle finger finds 5.
            cap.home = k.code == 'A' || k.code == 'S' || k.code == 'D' || k.code == 'F' ||
                       k.code == 'J' || k.code == 'K' || k.code == 'L' || k.code == 186 ||
                       k.code == 100 || k.code == 101 || k.code == 102;
            cap.bump = k.code == 'F' || k.code == 'J' || k.code == 101;
            AddKey(cap);
            x += 1;
        }
    };

    // Function row.
    named(0, 0, 1, 1, 27, "Esc");
    for (int i = 0; i < 12; ++i) {
        const double x = 2 + i + (i / 4) * 0.5;
        named(x, 0, 1, 1, 112 + i, QStringLiteral("F%1").arg(i + 1).toUtf8().constData());
    }
    named(15.25, 0, 1, 1, 44, "PrtSc");
    named(16.25, 0, 1, 1, 145, "ScrLk");
    named(17.25, 0, 1, 1, 19, "Pause");

    // Main block, the five typing rows.
    const double y1 = 1.25, y2 = 2.25, y3 = 3.25, y4 = 4.25, y5 = 5.25;
    chars(0, y1, {{192, "`", "~", 0}, {49, "1", "!", 0}, {50, "2", "@", 1}, {51, "3", "#", 2},
                  {52, "4", "$", 3}, {53, "5", "%", 3}, {54, "6", "^", 4}, {55, "7", "&", 4},
                  {56, "8", "*", 5}, {57, "9", "(", 6}, {48, "0", ")", 7}, {189, "-", "_", 7},
                  {187, "=", "+", 7}});
    named(13, y1, 2, 1, 8, "Backspace", 7);

    named(0, y2, 1.5, 1, 9, "Tab", 0);
    chars(1.5, y2, {{'Q', "Q", "", 0}, {'W', "W", "", 1}, {'E', "E", "", 2}, {'R', "R", "", 3},
                    {'T', "T", "", 3}, {'Y', "Y", "", 4}, {'U', "U", "", 4}, {'I', "I", "", 5},
                    {'O', "O", "", 6}, {'P', "P", "", 7}, {219, "[", "{", 7}, {221, "]", "}", 7}});
    {
        KeyCap cap;
        cap.unitRect = QRectF(13.5, y2, 1.5, 1);
        cap.code = 220;
        cap.lower = QStringLiteral("\\");
        cap.upper = QStringLiteral("|");
        cap.finger = 7;
        AddKey(cap);
    }

    named(0, y3, 1.75, 1, 20, "Caps Lock", 0);
    chars(1.75, y3, {{'A', "A", "", 0}, {'S', "S", "", 1}, {'D', "D", "", 2}, {'F', "F", "", 3},
                     {'G', "G", "", 3}, {'H', "H", "", 4}, {'J', "J", "", 4}, {'K', "K", "", 5},
                     {'L', "L", "", 6}, {186, ";", ":", 7}, {222, "'", "\"", 7}});
    named(12.75, y3, 2.25, 1, 13, "Enter", 7);

    named(0, y4, 2.25, 1, kLeftShift, "Shift", 0);
    chars(2.25, y4, {{'Z', "Z", "", 0}, {'X', "X", "", 1}, {'C', "C", "", 2}, {'V', "V", "", 3},
                     {'B', "B", "", 3}, {'N', "N", "", 4}, {'M', "M", "", 4}, {188, ",", "<", 5},
                     {190, ".", ">", 6}, {191, "/", "?", 7}});
    named(12.25, y4, 2.75, 1, kRightShift, "Shift", 7);

    named(0, y5, 1.25, 1, kLeftCtrl, "Ctrl");
    named(1.25, y5, 1.25, 1, 91, "Win");
    named(2.5, y5, 1.25, 1, kLeftAlt, "Alt");
    named(3.75, y5, 6.25, 1, 32, "Space", 8);
    named(10, y5, 1.25, 1, kRightAlt, "Alt");
    named(11.25, y5, 1.25, 1, 92, "Win");
    named(12.5, y5, 1.25, 1, 93, "Menu");
    named(13.75, y5, 1.25, 1, kRightCtrl, "Ctrl");

    // Editing and arrow keys.
    named(15.25, y1, 1, 1, 45, "Ins");
    named(16.25, y1, 1, 1, 36, "Home");
    named(17.25, y1, 1, 1, 33, "PgUp");
    named(15.25, y2, 1, 1, 46, "Del");
    named(16.25, y2, 1, 1, 35, "End");
    named(17.25, y2, 1, 1, 34, "PgDn");
    named(16.25, y4, 1, 1, 38, "\u2191");
    named(15.25, y5, 1, 1, 37, "\u2190");
    named(16.25, y5, 1, 1, 40, "\u2193");
    named(17.25, y5, 1, 1, 39, "\u2192");

    // Keypad, played by the right hand with the index finger on 4.
    const double kx = 18.5;
    named(kx, y1, 1, 1, 144, "Num", 4);
    chars(kx + 1, y1, {{111, "/", "", 5}, {106, "*", "", 6}, {109, "-", "", 7}});
    chars(kx, y2, {{103, "7", "", 4}, {104, "8", "", 5}, {105, "9", "", 6}});
    {
        KeyCap plus;
        plus.unitRect = QRectF(kx + 3, y2, 1, 2);
        plus.code = 107;
        plus.lower = QStringLiteral("+");
        plus.finger = 7;
        AddKey(plus);
    }
    chars(kx, y3, {{100, "4", "", 4}, {101, "5", "", 5}, {102, "6", "", 6}});
    chars(kx, y4, {{97, "1", "", 4}, {98, "2", "", 5}, {99, "3", "", 6}});
    // The keypad's Enter sends the same code as the main one, which is the one shown pressed.
    named(kx + 3, y4, 1, 2, 13, "Enter", 7);
    {
        KeyCap zero;
        zero.unitRect = QRectF(kx, y5, 2, 1);
        zero.code = 96;
        zero.lower = QStringLiteral("0");
        zero.finger = 8;
        AddKey(zero);
    }
    chars(kx + 2, y5, {{110, ".", "", 6}});
}

void CXKeyBoard::SetDisplayMode(int mode)
{
    m_displayMode = mode;
    SetTinted(mode == 0);
    RefreshLitKeys();
}

int CXKeyBoard::CapOfCode(int keyCode) const
{
    // One code for both hands' key: the press itself tells which was pressed.
    const bool right = RightHandModifier(keyCode);
    switch (keyCode) {
    case 16:
        keyCode = right ? kRightShift : kLeftShift;
        break;
    case 17:
        keyCode = right ? kRightCtrl : kLeftCtrl;
        break;
    case 18:
        keyCode = right ? kRightAlt : kLeftAlt;
        break;
    default:
        break;
    }
    return OnScreenKeys::CapOfCode(keyCode);
}

void CXKeyBoard::FindLitKeys(const QString& expected, int& keyIndex, int& shiftIndex) const
{
    bool needsShift = false;
    const QChar ch = expected.at(0);
    const int code = KeyOfCharacter(ch, &needsShift);
    if (code == 0)
        return;
    keyIndex = OnScreenKeys::CapOfCode(code);
    if (keyIndex < 0)
        return;
    // The junior drill takes a letter in either case, so Shift is shown only for symbols there.
    // Elsewhere CapsLock makes the letter keys type capitals, and Shift then the small letter.
    if (ch.isLetter())
        needsShift = m_displayMode != 0 && needsShift != CapsLockOn();
    if (needsShift) {
        // Touch typists hold Shift with the little finger of the other hand.
        const bool leftHand = Caps()[keyIndex].finger <= 3;
        shiftIndex = OnScreenKeys::CapOfCode(leftHand ? kRightShift : kLeftShift);
    }
}

bool CXKeyBoard::JudgePress(int keyCode, int /*shift*/, QChar typed) const
{
    if (typed.isNull())
        return true;
    const QString expected = ExpectedKey();
    if (expected.size() != 1)
        return true;
    const QChar want = expected.at(0);
    if (m_displayMode != 0) {
        if (keyCode == 8 || keyCode == 27)
            return true;
        if (keyCode == 13)
            typed = QLatin1Char(' ');
        return typed == want;
    }
    return typed.toUpper() == want.toUpper();
}
