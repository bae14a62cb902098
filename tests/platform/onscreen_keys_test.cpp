#include "platform/CXKeyBoard.h"
#include "platform/XNumBoard.h"
#include "platform/keychars.h"
#include "platform/keys.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A drill window in miniature: its key handling calls PressKey first, then judges the
// character the key types and advances the expected key, as the key drills do; its
// KeyChecked handler lights the next expected key.
class DrillWindow : public QWidget {
public:
    explicit DrillWindow(QString lesson, bool pumpInCharHandler = false)
        : m_lesson(std::move(lesson)), m_pump(pumpInCharHandler)
    {
        keyboard = new CXKeyBoard(this);
        keyboard->SetExpectedKey(m_lesson.left(1));
        keyboard->KeyChecked = [this](const QString& key, bool isRight) {
            log << QStringLiteral("checked %1 %2 expect=%3")
                       .arg(key, isRight ? "right" : "wrong", Current());
            keyboard->SetExpectedKey(Current());
        };
        setFocusPolicy(Qt::StrongFocus);
    }

    QString Current() const { return m_lesson.mid(m_pos, 1); }

    CXKeyBoard* keyboard;
    QStringList log;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int shift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
        int code = 0;
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            code = 'A' + (event->key() - Qt::Key_A);
        else if (event->key() == Qt::Key_Shift)
            code = 16;
        else if (event->key() == Qt::Key_F1)
            code = 112;
        log << QStringLiteral("down %1").arg(code);
        keyboard->PressKey(0, code, shift);
        if (!event->text().isEmpty()) {
            const QChar ch = event->text().at(0);
            const bool right = ch.toUpper() == Current().at(0).toUpper();
            if (right)
                ++m_pos;
            log << QStringLiteral("char %1 %2").arg(ch).arg(right ? "right" : "wrong");
            if (m_pump) {
                // The finger guide lets queued events run inside the character handler.
                QCoreApplication::processEvents();
                log << QStringLiteral("char end");
            }
        }
    }

private:
    QString m_lesson;
    int m_pos = 0;
    bool m_pump;
};

void RunPostedEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// One key as the window system delivers it: the key event, then the loop runs on.
void Type(QWidget& window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&window, &up);
    RunPostedEvents();
}

TEST(OnScreenKeys, KeyCheckedFollowsTheCharacterHandlerOncePerPress)
{
    DrillWindow window(QStringLiteral("abc"));
    Type(window, Qt::Key_A, Qt::NoModifier, "a");
    Type(window, Qt::Key_X, Qt::NoModifier, "x");  // wrong: nothing advances
    Type(window, Qt::Key_F1, Qt::NoModifier, "");  // types nothing
    Type(window, Qt::Key_Shift, Qt::ShiftModifier, "");
    Type(window, Qt::Key_B, Qt::ShiftModifier, "B");  // a capital where "b" is due

    const QStringList expected = {
        "down 65",  "char a right", "checked a right expect=b",
        "down 88",  "char x wrong", "checked x wrong expect=b",
        "down 112", "checked F1 right expect=b",
        "down 16",  "checked Shift right expect=b",
        "down 66",  "char B right", "checked B right expect=c",
    };
    EXPECT_EQ(window.log, expected) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.keyboard->ExpectedKey(), QStringLiteral("c"));
}

TEST(OnScreenKeys, PumpInsideTheCharacterHandlerDeliversAfterItsJudging)
{
    DrillWindow window(QStringLiteral("ab"), true);
    Type(window, Qt::Key_A, Qt::NoModifier, "a");
    const QStringList expected = {"down 65", "char a right", "checked a right expect=b",
                                  "char end"};
    EXPECT_EQ(window.log, expected);
}

TEST(OnScreenKeys, ManyPressesBeforeTheLoopRunsGiveOneCheckEachInOrder)
{
    CXKeyBoard keyboard;
    keyboard.SetExpectedKey(QStringLiteral("a"));
    QStringList seen;
    keyboard.KeyChecked = [&](const QString& key, bool isRight) {
        seen << key + (isRight ? "+" : "-");
    };
    keyboard.PressKey(0, 'A', 0);
    EXPECT_TRUE(seen.isEmpty()) << "raised inside PressKey, before the window's handling";
    // The window has finished a key once the next one comes: what waits goes out first.
    keyboard.PressKey(0, 'S', 0);
    keyboard.PressKey(0, 16, 0);
    EXPECT_EQ(seen, QStringList({"a+", "s-"}));
    RunPostedEvents();
    EXPECT_EQ(seen, QStringList({"a+", "s-", "Shift+"}));
    RunPostedEvents();
    EXPECT_EQ(seen.size(), 3);
}

TEST(OnScreenKeys, ControlGoneBeforeDeliveryRaisesNothing)
{
    int calls = 0;
    {
        auto keyboard = std::make_unique<XNumBoard>();
        keyboard->KeyChecked = [&](const QString&, bool) { ++calls; };
        keyboard->PressKey(0, 101, 0);
    }
    RunPostedEvents();
    EXPECT_EQ(calls, 0);
}

namespace {

struct JudgeCase {
    const char* what;
    int mode;  // display mode; -1 for the number pad
    const char* expected;
    bool capsLock;
    int keyCode;
    int shift;
    bool isRight;
    const char* key;  // the text KeyChecked carries
};

const JudgeCase kJudgeCases[] = {
    {"right letter", 0, "a", false, 'A', 0, true, "a"},
    {"wrong letter", 0, "a", false, 'S', 0, false, "s"},
    {"junior: capital for small", 0, "a", false, 'A', 1, true, "A"},
    {"junior: small for capital", 0, "A", false, 'A', 0, true, "a"},
    {"senior: capital for small", 1, "a", false, 'A', 1, false, "A"},
    {"senior: small for capital", 1, "A", false, 'A', 0, false, "a"},
    {"senior: capital with Shift", 1, "A", false, 'A', 1, true, "A"},
    {"senior: capital by CapsLock", 1, "A", true, 'A', 0, true, "A"},
    {"senior: CapsLock and Shift give small", 1, "A", true, 'A', 1, false, "a"},
    {"symbol needs Shift", 0, "!", false, '1', 1, true, "!"},
    {"symbol without Shift", 0, "!", false, '1', 0, false, "1"},
    {"digit from the keypad", 0, "7", false, 103, 0, true, "7"},
    {"punctuation", 1, "?", false, 191, 1, true, "?"},
    {"space", 1, " ", false, 32, 0, true, " "},
    {"space expected, letter typed", 1, " ", false, 'A', 0, false, "a"},
    {"lone Shift", 0, "A", false, 16, 1, true, "Shift"},
    {"lone Shift, senior", 1, "A", false, 16, 1, true, "Shift"},
    {"right Shift", 1, "a", false, 161, 1, true, "Shift"},
    {"lone Ctrl", 0, "a", false, 17, 2, true, "Ctrl"},
    {"lone Alt", 0, "a", false, 18, 4, true, "Alt"},
    {"Alt combination", 0, "a", false, 'A', 4, true, "A"},
    {"CapsLock", 1, "a", false, 20, 0, true, "Caps Lock"},
    {"function key", 0, "a", false, 112, 0, true, "F1"},
    {"Pause", 1, "a", false, 19, 0, true, "Pause"},
    {"arrow", 0, "a", false, 37, 0, true, "\u2190"},
    {"junior: Backspace is a character", 0, "a", false, 8, 0, false, "\b"},
    {"junior: Enter is a character", 0, " ", false, 13, 0, false, "\r"},
    {"senior: Backspace edits the line", 1, "a", false, 8, 0, true, "\b"},
    {"senior: Enter closes the line as a space", 1, " ", false, 13, 0, true, "\r"},
    {"senior: Enter where a letter is due", 1, "a", false, 13, 0, false, "\r"},
    {"pad: right digit", -1, "5", false, 101, 0, true, "5"},
    {"pad: wrong digit", -1, "5", false, 102, 0, false, "6"},
    {"pad: sign", -1, "+", false, 107, 0, true, "+"},
    {"pad: point", -1, ".", false, 110, 0, true, "."},
    {"pad: NumLock", -1, "5", false, 144, 0, true, "Num"},
    {"pad: Enter", -1, "5", false, 13, 0, false, "\r"},
};

}  // namespace

TEST(OnScreenKeys, JudgesEachPressByTheRuleOfItsDrill)
{
    for (const JudgeCase& c : kJudgeCases) {
        std::unique_ptr<OnScreenKeys> control;
        if (c.mode < 0) {
            control = std::make_unique<XNumBoard>();
        } else {
            auto keyboard = std::make_unique<CXKeyBoard>();
            keyboard->SetDisplayMode(c.mode);
            control = std::move(keyboard);
        }
        control->SetExpectedKey(QString::fromUtf8(c.expected));
        control->PressKey(c.capsLock ? 1 : 0, 20, 0);  // CapsLock as wanted
        RunPostedEvents();

        int calls = 0;
        bool right = !c.isRight;
        QString key;
        control->KeyChecked = [&](const QString& k, bool isRight) {
            ++calls;
            right = isRight;
            key = k;
        };
        control->PressKey(-128, c.keyCode, c.shift);
        RunPostedEvents();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(right, c.isRight) << c.what;
        EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.what;
    }
}

TEST(KeyChars, EveryCharacterOfTheBoardTypesBack)
{
    const QString printable = QStringLiteral(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~");
    for (const QChar ch : printable) {
        bool shift = false;
        const int code = KeyOfCharacter(ch, &shift);
        ASSERT_NE(code, 0) << ch.toLatin1();
        EXPECT_EQ(KeyTypedCharacter(code, shift ? 1 : 0, false), ch) << ch.toLatin1();
    }
    EXPECT_EQ(KeyOfCharacter(QChar(0xE9)), 0);
    for (const QChar ch : QStringLiteral("0123456789+-*/.")) {
        const int code = KeypadKeyOfCharacter(ch);
        EXPECT_GE(code, 96);
        EXPECT_EQ(KeyTypedCharacter(code, 0, false), ch);
    }
    EXPECT_EQ(KeypadKeyOfCharacter(QLatin1Char('a')), 0);
}

namespace {

// How many pixels carry the lit key's face colour.
int LitPixels(QWidget& control)
{
    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(236, 84, 28))
                ++n;
        }
    }
    return n;
}

void SaveShot(QWidget& control, const char* name)
{
    const QByteArray folder = qgetenv("QUILLORA_SHOTS");
    if (!folder.isEmpty())
        control.grab().save(QString::fromLocal8Bit(folder) + '/' + name);
}

}  // namespace

TEST(OnScreenKeys, LightsTheExpectedKeyAndOnlyAKeyOfTheBoard)
{
    CXKeyBoard keyboard;
    keyboard.SetLargeKeys(true);
    keyboard.SetExpectedKey(QStringLiteral("j"));
    const int one = LitPixels(keyboard);
    EXPECT_GT(one, 600);  // a whole key face
    keyboard.PressKey(0, 'K', 0);
    SaveShot(keyboard, "keyboard_mode0.png");

    // The junior drill takes either case, so a capital lights no Shift there; a symbol does.
    keyboard.SetExpectedKey(QStringLiteral("Q"));
    EXPECT_LT(LitPixels(keyboard), one * 5 / 4);
    keyboard.SetExpectedKey(QStringLiteral("!"));
    EXPECT_GT(LitPixels(keyboard), one * 3 / 2);

    keyboard.SetDisplayMode(1);
    keyboard.SetExpectedKey(QStringLiteral("Q"));  // Q and the right Shift
    keyboard.PressKey(0, 'J', 0);
    EXPECT_GT(LitPixels(keyboard), one * 3 / 2);
    SaveShot(keyboard, "keyboard_mode1.png");

    keyboard.SetExpectedKey(QString(QChar(0xE9)));
    EXPECT_EQ(LitPixels(keyboard), 0);

    XNumBoard pad;
    pad.SetLargeKeys(true);
    pad.SetExpectedKey(QStringLiteral("8"));
    EXPECT_GT(LitPixels(pad), 600);
    pad.PressKey(0, 102, 0);
    SaveShot(pad, "numpad.png");
    pad.SetExpectedKey(QStringLiteral("a"));
    EXPECT_EQ(LitPixels(pad), 0);
}

namespace {

// What the window shows of the control, as its own repaints left it, against the same window
// painted whole; the pixels that differ, or -1 when the screen copy does not hold the control.
int PixelsLeftBehind(QWidget& window, const QWidget& control)
{
    const qreal ratio = window.devicePixelRatioF();
    // The offscreen screen's copy of a window keeps to the window's size in pixels of the
    // desktop; the window is made big enough that the control lies inside that.
    const QImage shown = window.windowHandle()
                             ->screen()
                             ->grabWindow(window.winId(), 0, 0, window.width(), window.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(QPoint(qFloor(control.x() * ratio), qFloor(control.y() * ratio)),
                     QPoint(qCeil((control.geometry().right() + 1) * ratio) - 1,
                            qCeil((control.geometry().bottom() + 1) * ratio) - 1));
    if (!shown.rect().contains(area) || !whole.rect().contains(area))
        return -1;
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y))
                ++differ;
        }
    }
    return differ;
}

}  // namespace

// On a desktop scaled by a ratio that is not whole, only the caps that change are repainted,
// and their edges fall inside screen pixels: nothing of a lit or pressed key stays behind, and
// no row of the window's background shows through, wherever the keyboard stands in its window.
// (Run also with the desktop scaled, see tests/CMakeLists.txt.)
TEST(OnScreenKeys, RepaintsOfChangedKeysOnAScaledDesktopMatchTheWholeBoard)
{
    const QPoint placements[] = {{0, 0}, {3, 2}, {14, 18}, {13, 17}};
    for (const QPoint at : placements) {
        SCOPED_TRACE(QStringLiteral("keyboard at %1,%2, ratio %3")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(qApp->devicePixelRatio())
                         .toStdString());
        QWidget window;
        window.resize(1900, 700);
        auto* keyboard = new CXKeyBoard(&window);
        keyboard->setGeometry(at.x(), at.y(), 887, 281);
        keyboard->SetLargeKeys(true);
        keyboard->SetExpectedKey(QStringLiteral("f"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        // Right and wrong presses across the rows, each lighting the next key as a drill does.
        const QString lesson = QStringLiteral("fjdksla;ghrueiwoqp");
        for (int i = 0; i < lesson.size(); ++i) {
            const QChar ch = lesson.at(i);
            keyboard->PressKey(0, ch == QLatin1Char(';') ? 186 : ch.toUpper().unicode(), 0);
            keyboard->SetExpectedKey(lesson.mid((i + 3) % lesson.size(), 1));
            QTest::qWait(10);
        }
        EXPECT_EQ(PixelsLeftBehind(window, *keyboard), 0) << "with the last press shown";
        QTest::qWait(OnScreenKeys::kPressShownMs + 150);
        EXPECT_EQ(PixelsLeftBehind(window, *keyboard), 0) << "once the press has faded";
    }
}

// Shift, Ctrl and Alt send one code for both hands' keys: the key pressed is the one shown
// pressed, so the learner who holds the right Shift for a left-hand capital sees that Shift go
// down, not the other one.
TEST(OnScreenKeys, TheModifierOfTheHandThatPressedItIsShownPressed)
{
    struct Case {
        const char* what;
        int qtKey;
        quint32 keysym;  // X11's name of the key
        int shownCode;   // the cap shown pressed
    };
    const Case cases[] = {
        {"left Shift", Qt::Key_Shift, 0xffe1, 160},   {"right Shift", Qt::Key_Shift, 0xffe2, 161},
        {"left Ctrl", Qt::Key_Control, 0xffe3, 162},  {"right Ctrl", Qt::Key_Control, 0xffe4, 163},
        {"left Alt", Qt::Key_Alt, 0xffe9, 164},       {"right Alt", Qt::Key_Alt, 0xffea, 165},
        {"AltGr", Qt::Key_AltGr, 0xfe03, 165},        {"Shift of no known side", Qt::Key_Shift, 0, 160},
    };
    for (const Case& c : cases) {
        CXKeyBoard keyboard;
        keyboard.SetDisplayMode(1);
        keyboard.SetExpectedKey(QStringLiteral("A"));
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier, 50, c.keysym, 0);
        const KeyStroke stroke = TranslateKey(event);
        {
            const KeyPressInHand inHand(stroke);
            keyboard.PressKey(-128, stroke.KeyCode, stroke.Shift);
        }
        EXPECT_EQ(keyboard.PressedKeyCode(), c.shownCode) << c.what;
    }
    // A code handed over with no key press of its own shows the left-hand key.
    CXKeyBoard keyboard;
    keyboard.PressKey(-128, 16, 1);
    EXPECT_EQ(keyboard.PressedKeyCode(), 160);
}
