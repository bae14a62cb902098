// The finger guide and the on-screen keyboard tell the learner the same thing for every
// character a key lesson can hold: the key lit on the keyboard is the one that types it, its
// finger is the finger the hands picture lights, and the Shift lit with it is the other hand's,
// shown exactly when the learner's keyboard needs Shift for that character (CapsLock included);
// the key caps over the keyboard show each character on a cap of its own.
#include "drills/keys/fingergroups.h"
#include "drills/keys/promptkeys.h"

#include "platform/CXKeyBoard.h"
#include "platform/XNumBoard.h"
#include "platform/keychars.h"
#include "platform/keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The fingers of the keyboard's caps, 0 to 3 the left little to index, 4 to 7 the right index to
// little, 8 the thumbs, by the strip of the hands picture that lights the same finger.
int FingerOfStrip(const FingerStrip& strip)
{
    struct Column {
        int x;
        int finger;
    };
    const Column columns[] = {{0, 0},   {37, 1},  {73, 2},  {115, 3}, {160, 8},
                              {365, 4}, {410, 5}, {455, 6}, {488, 7}, {320, 8}};
    if (strip.width == 0)
        return -1;
    for (const Column& c : columns)
        if (c.x == strip.x)
            return c.finger;
    // A keypad strip starts a few pixels off the main one for the same finger.
    return strip.x == 452 ? 6 : -2;
}

// The keyboard's caps as the tests read them.
template <class Board>
class OpenBoard : public Board {
public:
    int FingerOfCode(int code) const
    {
        for (const auto& cap : this->Caps())
            if (cap.code == code)
                return cap.finger;
        return -1;
    }
};

// CapsLock as the layer follows it where no keyboard lock can be asked (a press of its key).
void SetCapsLock(bool on)
{
    ResetKeyState();
    if (!on)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    NoteKeyEvent(press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    NoteKeyEvent(release);
}

constexpr int kLeftShift = 160;
constexpr int kRightShift = 161;

const QString kPrintable = QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                          "abcdefghijklmnopqrstuvwxyz{|}~");

class FingerGuideTest : public ::testing::Test {
protected:
    void TearDown() override { ResetKeyState(); }
};

}  // namespace

// Every printable character of a US keyboard, in both display modes, with CapsLock off and on.
TEST_F(FingerGuideTest, KeyboardAndHandsAgreeOnKeyFingerAndShiftForEveryCharacter)
{
    // Characters whose key needs Shift on a US keyboard (CapsLock off).
    const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const bool capsLock : {false, true}) {
        SetCapsLock(capsLock);
        for (const int mode : {0, 1}) {
            OpenBoard<CXKeyBoard> board;
            board.SetDisplayMode(mode);
            for (const QChar ch : kPrintable) {
                const std::string what = QStringLiteral("'%1' mode %2 CapsLock %3")
                                             .arg(ch)
                                             .arg(mode)
                                             .arg(capsLock ? "on" : "off")
                                             .toStdString();
                board.SetExpectedKey(QString(ch));
                const int code = board.LitKeyCode();
                ASSERT_NE(code, 0) << what;
                EXPECT_EQ(code, KeyOfCharacter(ch)) << what;

                // The finger of the lit key is the one the hands light.
                const int finger = FingerOfStrip(StandardFingerStrip(QString(ch)));
                EXPECT_EQ(board.FingerOfCode(code), finger) << what;

                // Shift where the keyboard needs it: never for a letter in the junior drill,
                // which takes either case; CapsLock turns a letter's need round.
                bool needsShift = shifted.contains(ch);
                if (ch.isLetter())
                    needsShift = mode != 0 && needsShift != capsLock;
                if (!needsShift) {
                    EXPECT_EQ(board.LitShiftCode(), 0) << what;
                } else {
                    // Held with the little finger of the other hand.
                    EXPECT_EQ(board.LitShiftCode(), finger <= 3 ? kRightShift : kLeftShift) << what;
                }
            }
        }
    }
}

// CapsLock pressed in the drill changes the Shift shown for the letter due at once, and the
// letter keys then judge by the capitals they type.
TEST_F(FingerGuideTest, CapsLockPressedInTheDrillTurnsTheLetterShiftRound)
{
    struct Case {
        const char* expected;
        int capsState;  // the toggle bit handed with the CapsLock press
        int litShift;
        int shift;      // then the key of the letter pressed with this Shift mask
        bool isRight;
    };
    const Case cases[] = {
        {"a", 1, kRightShift, 1, true},  // CapsLock on: Shift for the small letter
        {"a", 1, kRightShift, 0, false},
        {"A", 1, 0, 0, true},
        {"A", 1, 0, 1, false},
        {"a", 0, 0, 0, true},  // off again
        {"A", 0, kRightShift, 1, true},
        {"j", 1, kLeftShift, 1, true},
    };
    for (const Case& c : cases) {
        SetCapsLock(false);
        CXKeyBoard board;
        board.SetDisplayMode(1);
        board.SetExpectedKey(QString::fromLatin1(c.expected));
        board.PressKey(c.capsState ? 1 : 0, Vk::CapsLock, 0);
        EXPECT_EQ(board.LitShiftCode(), c.litShift) << c.expected << " caps " << c.capsState;
        bool right = !c.isRight;
        board.KeyChecked = [&](const QString&, bool isRight) { right = isRight; };
        board.PressKey(-128, QChar::fromLatin1(c.expected[0]).toUpper().unicode(), c.shift);
        board.PressKey(-128, 16, 0);  // hands the verdict over
        EXPECT_EQ(right, c.isRight) << c.expected << " caps " << c.capsState << " shift " << c.shift;
    }
}

// The number pad lights the key of each keypad character on the finger the right hand's picture
// lights for it, and nothing for what the pad does not have.
TEST_F(FingerGuideTest, NumberPadKeysAndFingersAgree)
{
    OpenBoard<XNumBoard> pad;
    // The standard keyboard's keypad is coloured for the same fingers.
    OpenBoard<CXKeyBoard> board;
    for (const QChar ch : QStringLiteral("0123456789+-*/.")) {
        pad.SetExpectedKey(QString(ch));
        const int code = pad.LitKeyCode();
        EXPECT_EQ(code, KeypadKeyOfCharacter(ch)) << ch.toLatin1();
        EXPECT_EQ(pad.LitShiftCode(), 0) << ch.toLatin1();
        const int finger = FingerOfStrip(KeypadFingerStrip(QString(ch)));
        EXPECT_EQ(pad.FingerOfCode(code), finger) << ch.toLatin1();
        EXPECT_EQ(board.FingerOfCode(code), finger) << ch.toLatin1();
    }
    for (const QString& other : {QStringLiteral("a"), QStringLiteral("="), QStringLiteral(","), QStringLiteral(" ")}) {
        pad.SetExpectedKey(other);
        EXPECT_EQ(pad.LitKeyCode(), 0) << other.toStdString();
        EXPECT_EQ(KeypadFingerStrip(other).width, 0) << other.toStdString();
    }
}

// What a lesson can hold that no key of the board types lights neither a key nor a finger.
TEST_F(FingerGuideTest, CharactersWithoutAKeyLightNothing)
{
    CXKeyBoard board;
    for (const int mode : {0, 1}) {
        board.SetDisplayMode(mode);
        for (const QString& key : {QStringLiteral("\u00e4"), QStringLiteral("\u00df"),
                                   QStringLiteral("\u00e9"), QStringLiteral("\t"), QStringLiteral("\u4e2d"),
                                   QStringLiteral("ab"), QString()}) {
            board.SetExpectedKey(key);
            EXPECT_EQ(board.LitKeyCode(), 0) << key.toStdString();
            EXPECT_EQ(board.LitShiftCode(), 0) << key.toStdString();
            EXPECT_EQ(StandardFingerStrip(key).width, 0) << key.toStdString();
        }
    }
}

// One character, one cap, in capitals: a letter whose capital is two letters keeps its form, or
// the learner would read two keys on the cap of one.
TEST_F(FingerGuideTest, EachKeyCapShowsItsOneCharacterInCapitals)
{
    struct Case {
        const char* item;
        int index;
        const char* legend;
    };
    const Case cases[] = {
        {"fj", 0, "F"},       {"fj", 1, "J"},           {"a;", 1, ";"},  {"~1", 0, "~"},
        {"\xc3\x9f", 0, "\xc3\x9f"},  // sharp s
        {"m\xc3\xa4", 1, "\xc3\x84"},   // a umlaut
        {"\xc3\xbf", 0, "\xc5\xb8"},    // y diaeresis
        {"ab", 2, ""},        {"ab", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromptKeyLegend(QString::fromUtf8(c.item), c.index), QString::fromUtf8(c.legend))
            << c.item << " " << c.index;
}
