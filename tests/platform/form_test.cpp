#include "platform/Timer.h"
#include "platform/XBmpStyleButton.h"
#include "platform/events.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/processes.h"
#include "counted_help.h"
#include "heap_in_use.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleHints>
#include <QTest>
#include <QThreadPool>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Flushes what the event loop would do between user actions, deletions included.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class KeyForm : public Form {
public:
    std::vector<std::string> log;
    int swallowDown = -1;
    int swallowPress = -1;
    int replacePress = -1;
    int replaceWith = 0;
    int unloadOnDown = -1;
    int pumpOnDown = -1;
    int activations = 0;
    int loads = 0;
    bool cancelUnload = false;
    int value = 0;
    QLineEdit* edit;

    KeyForm()
    {
        resize(320, 200);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 200, 24);
    }

    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_Unload(int& Cancel) override
    {
        log.push_back("unload");
        if (cancelUnload)
            Cancel = 1;
    }
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        log.push_back("down " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (KeyCode == pumpOnDown) {
            DoEvents();
            log.push_back("pumped " + std::to_string(KeyCode));
        }
        if (KeyCode == unloadOnDown) {
            Unload(this);
            value = 99;  // the object is still there until the handler has returned
            return;
        }
        if (KeyCode == swallowDown)
            KeyCode = 0;
    }
    void Form_KeyPress(int& KeyAscii) override
    {
        log.push_back("press " + std::to_string(KeyAscii));
        if (KeyAscii == swallowPress)
            KeyAscii = 0;
        else if (KeyAscii == replacePress)
            KeyAscii = replaceWith;
    }
    void Form_KeyUp(int& KeyCode, int Shift) override
    {
        log.push_back("up " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
};

class OtherForm : public Form {
public:
    int activations = 0;
    void Form_Activate() override { ++activations; }
};

class DialogForm : public Form {
public:
    QString result;
};

// A form with one bitmap button, counting its clicks; N tells two such forms apart.
template <int N>
class ButtonForm : public Form {
public:
    XBmpStyleButton button{this};
    int clicks = 0;
    std::function<void()> onClick;

    ButtonForm()
    {
        resize(320, 200);
        button.setGeometry(20, 20, 100, 30);
        button.Click = [this] {
            ++clicks;
            if (onClick)
                onClick();
        };
    }
};

// A left press and release at a point of a widget, at a moment of the window system's clock, by
// the mouse or as the toolkit gives a tap of another pointing device.
void ClickAt(QWidget* widget, QPoint at, ulong moment,
             const QPointingDevice* device = QPointingDevice::primaryPointingDevice())
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      device);
    press.setTimestamp(moment);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier, device);
    release.setTimestamp(moment + 10);
    QApplication::sendEvent(widget, &release);
}

// A fresh, shown KeyForm with the text box focused; unloaded when the test ends.
struct ShownKeyForm {
    KeyForm* form;
    ShownKeyForm()
    {
        form = FormInstance<KeyForm>();
        form->Show();
        form->edit->setFocus();
        Settle();
    }
    ~ShownKeyForm()
    {
        if (IsLoaded(form))
            Unload(form);
        Settle();
    }
    KeyForm* operator->() const { return form; }
};

}  // namespace

TEST(FormKeys, KeyPreviewSeesKeysFirstAndCanSwallowThem)
{
    ShownKeyForm f;
    QTest::keyClick(f->edit, Qt::Key_X);
    EXPECT_EQ(f->edit->text(), QStringLiteral("x"));
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 88 0", "press 120", "up 88 0"}));

    // Swallowed at key-down: no character for the form, nothing for the text box.
    f->log.clear();
    f->swallowDown = 65;
    QTest::keyClick(f->edit, Qt::Key_A);
    EXPECT_EQ(f->edit->text(), QStringLiteral("x"));
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 65 0", "up 65 0"}));

    // Swallowed at key-press: the text box types nothing either.
    f->log.clear();
    f->swallowPress = 'b';
    QTest::keyClick(f->edit, Qt::Key_B);
    EXPECT_EQ(f->edit->text(), QStringLiteral("x"));
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 66 0", "press 98", "up 66 0"}));

    // A character the form replaces is what the text box types.
    f->replacePress = 'c';
    f->replaceWith = 'C';
    QTest::keyClick(f->edit, Qt::Key_C);
    EXPECT_EQ(f->edit->text(), QStringLiteral("xC"));

    // A swallowed Backspace does not delete either.
    f->swallowPress = 8;
    QTest::keyClick(f->edit, Qt::Key_Backspace);
    EXPECT_EQ(f->edit->text(), QStringLiteral("xC"));

    // Alt+letter types no character; the Alt key itself comes with its own bit on its press.
    f->log.clear();
    QTest::keyClick(f->edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 18 4", "down 70 4", "up 70 4", "up 18 0"}));
    EXPECT_EQ(f->edit->text(), QStringLiteral("xC"));
}

TEST(FormKeys, AKeyNoUsKeyboardHasTypesItsCharacterAndCanBeSwallowed)
{
    ShownKeyForm f;
    QTest::sendKeyEvent(QTest::Click, f->edit, Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f->edit, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    EXPECT_EQ(f->edit->text(), QStringLiteral("üé"));
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 231 0", "press 252", "up 231 0", "down 231 0", "press 233", "up 231 0"}));

    f->swallowDown = 231;
    QTest::sendKeyEvent(QTest::Click, f->edit, Qt::Key_ssharp, QStringLiteral("ß"), Qt::NoModifier);
    EXPECT_EQ(f->edit->text(), QStringLiteral("üé"));
}

// Each key event the window system brings is built afresh in the same place of the toolkit's
// stack, one after the other: every one of them counts in the key state, not only the first.
TEST(FormKeys, TheKeyStateFollowsEveryPressAndReleaseTheWindowSystemBrings)
{
    ShownKeyForm f;
    ResetKeyState();
    QWindow* window = f->windowHandle();
    ASSERT_NE(window, nullptr);
    // Sent to the window, the keys take the window system's road through the toolkit.
    const auto send = [window](QEvent::Type type, Qt::Key key, const QString&) {
        if (type == QEvent::KeyPress)
            QTest::keyPress(window, key);
        else
            QTest::keyRelease(window, key);
    };
    for (int round = 1; round <= 3; ++round) {
        send(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
        EXPECT_LT(KeyState(65), 0) << "A is down in round " << round;
        EXPECT_EQ(KeyState(65) & 1, round % 2) << "each press toggles, round " << round;
        send(QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a"));
        EXPECT_GE(KeyState(65), 0) << "A is up again in round " << round;
    }
    send(QEvent::KeyPress, Qt::Key_B, QStringLiteral("b"));
    EXPECT_LT(KeyState(66), 0);
    send(QEvent::KeyRelease, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(KeyState(66), 1);
    ResetKeyState();
}

TEST(FormKeys, AHeldSpaceClicksAFocusedButtonOnce)
{
    auto* form = FormInstance<ButtonForm<1>>();
    form->Show();
    form->button.setFocus();
    Settle();
    const auto send = [&](QEvent::Type type, ulong moment, bool marked) {
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), marked);
        key.setTimestamp(moment);
        QApplication::sendEvent(&form->button, &key);
    };
    send(QEvent::KeyPress, 1000, false);
    // Repeats: marked, and as a busy machine gives them, unmarked with the moment of the release
    // before them.
    send(QEvent::KeyRelease, 1500, true);
    send(QEvent::KeyPress, 1500, true);
    for (const ulong moment : {1540UL, 1580UL}) {
        send(QEvent::KeyRelease, moment, false);
        send(QEvent::KeyPress, moment, false);
    }
    send(QEvent::KeyRelease, 1700, false);
    EXPECT_EQ(form->clicks, 1) << "a held Space clicked the button again as it repeated";
    send(QEvent::KeyPress, 3000, false);
    send(QEvent::KeyRelease, 3100, false);
    EXPECT_EQ(form->clicks, 2) << "a new press of Space is a new click";
    Unload(form);
    Settle();
}

TEST(FormKeys, WithoutKeyPreviewTheFocusedControlHasTheKeysAlone)
{
    ShownKeyForm f;
    f->SetKeyPreview(false);
    QTest::keyClick(f->edit, Qt::Key_Z);
    EXPECT_EQ(f->edit->text(), QStringLiteral("z"));
    EXPECT_TRUE(f->log.empty());
}

TEST(FormKeys, InputMethodTextArrivesAs229ThenOneCharacterPerCodePoint)
{
    ShownKeyForm f;
    // Composition only: the input method took a key, nothing is typed yet.
    QInputMethodEvent compose(QStringLiteral("zhong"), {});
    QCoreApplication::sendEvent(f->edit, &compose);
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 229 0"}));

    f->log.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文𠀀"));  // the last one lies outside the BMP
    QCoreApplication::sendEvent(f->edit, &commit);
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 229 0", "press 20013", "press 25991", "press 131072"}));
    EXPECT_EQ(f->edit->text(), QStringLiteral("中文𠀀"));

    // Swallowing the 229 drops the committed text for everyone.
    f->log.clear();
    f->swallowDown = Vk::ProcessKey;
    QInputMethodEvent refused;
    refused.setCommitString(QStringLiteral("字"));
    QCoreApplication::sendEvent(f->edit, &refused);
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 229 0"}));
    EXPECT_EQ(f->edit->text(), QStringLiteral("中文𠀀"));
}

TEST(FormKeys, ADeadKeysCharacterComesAsTheKeyThatTypesIt)
{
    // The keyboard's compose step commits what a dead key and the next key make, with nothing
    // composed before it. One character of the standard keyboard is that key's; anything else
    // (a composed accent, text an input method composed) stays input-method text.
    struct Case {
        QString commit;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {QStringLiteral("'"), {"down 222 0", "press 39"}},
        {QStringLiteral("\""), {"down 222 1", "press 34"}},
        {QStringLiteral("~"), {"down 192 1", "press 126"}},
        {QStringLiteral("é"), {"down 229 0", "press 233"}},
        {QStringLiteral("''"), {"down 229 0", "press 39", "press 39"}},
    };
    ShownKeyForm f;
    for (const Case& c : cases) {
        f->log.clear();
        QInputMethodEvent commit;
        commit.setCommitString(c.commit);
        QCoreApplication::sendEvent(f->edit, &commit);
        EXPECT_EQ(f->log, c.log) << c.commit.toStdString();
    }
    EXPECT_EQ(f->edit->text(), QStringLiteral("'\"~é''"));
}

// A composition left behind with its window (closed before the input method was done) is no
// composition of the next window: a dead key's character there is the key that types it, as in
// a window that never saw a composition.
TEST(FormKeys, ACompositionLeftWithItsWindowDoesNotFollowIntoTheNext)
{
    {
        ShownKeyForm first;
        QInputMethodEvent compose(QStringLiteral("zhong"), {});
        QCoreApplication::sendEvent(first->edit, &compose);
        ASSERT_EQ(first->log, (std::vector<std::string>{"down 229 0"}));
        Unload(first.form);
        // What the input method may still tell the window gone reaches nobody's handler.
        QInputMethodEvent dropped;
        QCoreApplication::sendEvent(first->edit, &dropped);
        Settle();
    }
    ShownKeyForm next;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("'"));
    QCoreApplication::sendEvent(next->edit, &commit);
    EXPECT_EQ(next->log, (std::vector<std::string>{"down 222 0", "press 39"}));
}

TEST(FormKeys, AFormWithoutControlsGetsKeysAndInputMethodTextItself)
{
    ShownKeyForm f;
    delete f->edit;
    f->edit = nullptr;
    f->setFocus();
    QTest::keyClick(f.form, Qt::Key_1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("好"));
    QCoreApplication::sendEvent(f.form, &commit);
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 49 0", "press 49", "up 49 0", "down 229 0", "press 22909"}));
    f->edit = new QLineEdit(f.form);  // the fixture's form keeps its shape
}

TEST(FormKeys, KeysArrivingWhileAKeyHandlerPumpsAreHandledAfterIt)
{
    ShownKeyForm f;
    f->pumpOnDown = 65;
    // The second key is already queued when the first one's handler pumps the event loop.
    QCoreApplication::postEvent(f->edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(f->edit, &a);
    Settle();
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 65 0", "pumped 65", "press 97", "down 66 0", "press 98"}));
    EXPECT_EQ(f->edit->text(), QStringLiteral("ab"));
}

TEST(FormKeys, UnloadingFromItsOwnKeyHandlerIsSafe)
{
    KeyForm* form = FormInstance<KeyForm>();
    form->Show();
    Settle();
    QPointer<KeyForm> watch(form);
    form->unloadOnDown = 81;
    QTest::keyClick(form->edit, Qt::Key_Q);
    EXPECT_FALSE(IsLoaded<KeyForm>());
    EXPECT_FALSE(IsLoaded(form));
    ASSERT_TRUE(watch) << "deleted only once the handler has returned";
    EXPECT_EQ(watch->value, 99);
    EXPECT_EQ(watch->log, (std::vector<std::string>{"down 81 0", "unload"})) << "no character after unload";
    Settle();
    EXPECT_FALSE(watch);
}

TEST(FormLife, RegistryLoadsOnceAndUnloadGivesAFreshInstanceNextTime)
{
    EXPECT_FALSE(IsLoaded<KeyForm>());
    KeyForm* first = FormInstance<KeyForm>();
    EXPECT_TRUE(IsLoaded<KeyForm>());
    EXPECT_EQ(FormInstance<KeyForm>(), first);
    EXPECT_EQ(first->loads, 1);
    first->value = 7;

    first->cancelUnload = true;
    EXPECT_FALSE(Unload(first));
    EXPECT_TRUE(IsLoaded<KeyForm>());
    first->cancelUnload = false;
    EXPECT_TRUE(Unload(first));
    EXPECT_FALSE(IsLoaded<KeyForm>());
    EXPECT_FALSE(Unload(first)) << "a second unload does nothing";
    Settle();

    KeyForm* second = FormInstance<KeyForm>();
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(second->loads, 1);
    Unload(second);
    Settle();
}

TEST(FormLife, NoFormIsLoadedAnewWhenTheProgramEnds)
{
    // The program's end cannot be undone in this process: the test runs in one of its own.
    if (qEnvironmentVariable("QUILLORA_PROGRAM_ENDS") != QLatin1String("1"))
        GTEST_SKIP() << "ends the program; run alone as test_platform_program_ends";
    OtherForm* open = FormInstance<OtherForm>();
    RunProgram([] { return false; });  // running, as the program's start-up leaves it
    EndProgram();
    ASSERT_TRUE(ProgramEnding());
    EXPECT_EQ(FormInstance<OtherForm>(), open) << "a form still loaded is the one its callers get";

    // A handler going on after its dialog ended with the program asks for a form not loaded.
    QPointer<KeyForm> made = FormInstance<KeyForm>();
    EXPECT_EQ(made->loads, 0);
    EXPECT_FALSE(IsLoaded<KeyForm>());
    made->Show();
    EXPECT_FALSE(made->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(made.isNull()) << "the form made on the way out is kept";
}

TEST(FormLife, CloseRequestTakesTheAltF4Road)
{
    ShownKeyForm f;
    f->close();
    EXPECT_EQ(f->log, (std::vector<std::string>{"down 115 4", "up 115 4"}));
    EXPECT_TRUE(IsLoaded(f.form)) << "a form that does nothing on Alt+F4 stays";

    f->unloadOnDown = 115;
    f->close();
    EXPECT_FALSE(IsLoaded(f.form));
    Settle();
}

TEST(FormLife, ActivateRunsEachTimeTheFormBecomesTheActiveOne)
{
    KeyForm* a = FormInstance<KeyForm>();
    a->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    Settle();
    EXPECT_EQ(a->activations, 1) << "the first show activates";

    OtherForm* b = FormInstance<OtherForm>();
    b->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    Settle();
    EXPECT_EQ(b->activations, 1);

    // Focus going to another program and coming back is no activation among our windows.
    QEvent away(QEvent::WindowDeactivate);
    QEvent back(QEvent::WindowActivate);
    QCoreApplication::sendEvent(b, &away);
    QCoreApplication::sendEvent(b, &back);
    EXPECT_EQ(b->activations, 1);

    a->Show();  // already shown: raised and activated only
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    Settle();
    EXPECT_EQ(a->activations, 2);
    EXPECT_EQ(a->loads, 1);

    Unload(b);
    Unload(a);
    Settle();
}

TEST(FormModal, ModalShowReturnsWhenTheFormHidesAndTimersKeepTicking)
{
    DialogForm* dialog = FormInstance<DialogForm>();
    int ticks = 0;
    Timer timer;
    timer.SetInterval(5);
    timer.SetHandler([&] { ++ticks; });
    bool ranInside = false;
    QueueAction(
        [&] {
            ranInside = dialog->ShowingModal() && dialog->isVisible() &&
                        (dialog->windowFlags() & Qt::WindowStaysOnTopHint) &&
                        dialog->windowModality() == Qt::ApplicationModal;
            dialog->result = QStringLiteral("ok");
            dialog->Hide();
        },
        150);
    dialog->Show(Modal);
    EXPECT_TRUE(ranInside);
    EXPECT_GT(ticks, 3) << "the timer ticked while the dialog was up";
    EXPECT_FALSE(dialog->ShowingModal());
    EXPECT_TRUE(IsLoaded<DialogForm>()) << "hidden only: the caller reads the result, then unloads";
    EXPECT_EQ(dialog->result, QStringLiteral("ok"));
    Unload(dialog);
    Settle();
}

TEST(FormModal, UnloadInsideTheModalLoopEndsItAndDeletesTheFormAfterwards)
{
    KeyForm* owner = FormInstance<KeyForm>();
    owner->Show();
    Settle();
    DialogForm* dialog = FormInstance<DialogForm>();
    QPointer<DialogForm> watch(dialog);
    QueueAction([dialog] { Unload(dialog); }, 20);
    dialog->Show(Modal, owner);
    EXPECT_FALSE(IsLoaded<DialogForm>());
    Settle();
    EXPECT_FALSE(watch);
    Unload(owner);
    Settle();
}

TEST(FormModal, KeysTypedIntoAModalDialogOpenedFromAKeyHandlerReachIt)
{
    // The dialog is opened from inside a key handler; its own keys must not wait for that one.
    struct Opener : public Form {
        Form* dialog = nullptr;
        void Form_KeyDown(int& KeyCode, int) override
        {
            if (KeyCode == 13)
                dialog->Show(Modal, this);
        }
    };
    struct Answer : public Form {
        bool gotEsc = false;
        void Form_KeyDown(int& KeyCode, int) override
        {
            if (KeyCode == 27) {
                gotEsc = true;
                Unload(this);
            }
        }
    };
    Opener* opener = FormInstance<Opener>();
    Answer* answer = FormInstance<Answer>();
    opener->dialog = answer;
    opener->Show();
    Settle();
    QueueAction([answer] { QTest::keyClick(answer, Qt::Key_Escape); }, 30);
    QTest::keyClick(opener, Qt::Key_Return);
    EXPECT_FALSE(IsLoaded<Answer>());
    Unload(opener);
    Settle();
}

TEST(FormModal, TheKeyThatClosesADialogDoesNotComeUpOrRepeatInItsOwner)
{
    // The window system hands the focus back to the owner while the key is still down, so its
    // release and its repeats arrive there; they belong to the dialog.
    struct Closer : public Form {
        void Form_KeyDown(int& KeyCode, int) override
        {
            if (KeyCode == 13)
                Unload(this);
        }
    };
    ShownKeyForm owner;
    Closer* dialog = FormInstance<Closer>();
    QueueAction([dialog] { QTest::keyPress(dialog, Qt::Key_Return); }, 20);
    dialog->Show(Modal, owner.form);
    Settle();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(owner->edit, &repeat);
    QTest::keyRelease(owner->edit, Qt::Key_Return);
    EXPECT_EQ(owner->log, std::vector<std::string>{}) << "the dialog's Enter reached its owner";

    // The next Enter is the owner's own, down and up.
    QTest::keyClick(owner->edit, Qt::Key_Return);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"down 13 0", "press 13", "up 13 0"}));

    // A key whose press an input method took still comes up where it is released.
    owner->log.clear();
    QTest::keyRelease(owner->edit, Qt::Key_N);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"up 78 0"}));
}

TEST(FormClicks, TheClicksOfADoubleClickThatOpensAWindowDoNotPressItsControls)
{
    // The first click opens (or, with `opens` false, stays in) a window whose button lies under
    // the pointer; the clicks after it come `gap` ms apart, `offset` pixels to the right, from
    // the mouse or a touch screen.
    struct Case {
        const char* what;
        bool opens;
        int more;
        ulong gap;
        int offset;
        int openerClicks;
        int openedClicks;
        bool touch = false;
    };
    static const QPointingDevice* const screen = QTest::createTouchDevice();
    // A finger's second tap lands farther off than a mouse's second click.
    const int tapReach = QGuiApplication::styleHints()->touchDoubleTapDistance();
    ASSERT_GT(tapReach, QGuiApplication::styleHints()->mouseDoubleClickDistance());
    const Case cases[] = {
        {"double-click", true, 1, 30, 0, 1, 0},
        {"triple-click", true, 2, 30, 0, 1, 0},
        {"a new click after a pause", true, 1, 900, 0, 1, 1},
        {"a quick click elsewhere", true, 1, 30, 40, 1, 1},
        {"double-click in the same window", false, 1, 30, 0, 2, 0},
        {"double tap a little apart", true, 1, 30, tapReach, 1, 0, true},
        {"a quick tap elsewhere", true, 1, 30, 40, 1, 1, true},
    };
    ulong moment = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moment += 100000;
        auto* opener = FormInstance<ButtonForm<1>>();
        opener->move(40, 40);
        opener->Show();
        Settle();
        auto* opened = FormInstance<ButtonForm<2>>();
        opened->move(40, 40);
        if (c.opens)
            opener->onClick = [opened] { opened->Show(); };
        const QPointingDevice* device = c.touch ? screen : QPointingDevice::primaryPointingDevice();
        ClickAt(&opener->button, QPoint(30, 10), moment, device);
        Settle();
        QWidget* target = c.opens ? &opened->button : &opener->button;
        for (int i = 1; i <= c.more; ++i)
            ClickAt(target, QPoint(30 + c.offset, 10), moment + ulong(i) * c.gap, device);
        EXPECT_EQ(opener->clicks, c.openerClicks);
        EXPECT_EQ(opened->clicks, c.openedClicks);
        // The new window's own clicks go through once the burst is over.
        const int before = opened->clicks;
        ClickAt(&opened->button, QPoint(30, 10), moment + 5000);
        EXPECT_EQ(opened->clicks, before + 1) << "a click of its own after the burst was lost";
        Unload(opened);
        Unload(opener);
        Settle();
    }
}

TEST(FormClicks, AWindowUnloadedTakesNoClicksOrKeysWhileItIsStillThere)
{
    // Two clicks made in a row while the program was busy: the first one leaves the window (a
    // module tab), the second comes to it after it was unloaded and before it is deleted.
    auto* gone = FormInstance<ButtonForm<1>>();
    gone->Show();
    Settle();
    QPointer<ButtonForm<1>> watch(gone);
    ClickAt(&gone->button, QPoint(30, 10), 900000);
    ASSERT_EQ(gone->clicks, 1);
    Unload(gone);
    ASSERT_TRUE(watch);
    ClickAt(&watch->button, QPoint(30, 10), 905000);
    watch->button.setFocus();
    QTest::keyClick(&watch->button, Qt::Key_Space);
    QTest::keyClick(&watch->button, Qt::Key_Return);
    EXPECT_EQ(watch->clicks, 1) << "a window already unloaded acted on a click or key";
    Settle();
    EXPECT_FALSE(watch);

    // A window loaded again takes its clicks as ever.
    auto* fresh = FormInstance<ButtonForm<1>>();
    fresh->Show();
    Settle();
    ClickAt(&fresh->button, QPoint(30, 10), 910000);
    EXPECT_EQ(fresh->clicks, 1);
    Unload(fresh);
    Settle();
}

TEST(FormClicks, AWindowHiddenByItsAnswerTakesNoClicksOrKeysTypedOn)
{
    // A question answered with No is hidden at once; the keys typed on in the same batch still
    // came to it, and the Space of the next word pressed its Yes.
    auto* box = FormInstance<ButtonForm<1>>();
    box->Show();
    Settle();
    box->button.setFocus();
    box->Hide();
    QTest::keyClick(&box->button, Qt::Key_Space);
    ClickAt(&box->button, QPoint(30, 10), 920000);
    EXPECT_EQ(box->clicks, 0) << "a hidden window acted on a click or key";

    // Shown again, it takes them as ever.
    box->Show();
    Settle();
    box->button.setFocus();
    QTest::keyClick(&box->button, Qt::Key_Space);
    ClickAt(&box->button, QPoint(30, 10), 925000);
    EXPECT_EQ(box->clicks, 2);
    Unload(box);
    Settle();
}

TEST(FormOwner, OwnedFormsMinimiseAndRestoreWithTheirOwner)
{
    KeyForm* main = FormInstance<KeyForm>();
    main->Show();
    OtherForm* drill = FormInstance<OtherForm>();
    drill->Show(Modeless, main);
    DialogForm* loose = FormInstance<DialogForm>();
    loose->Show();
    Settle();
    EXPECT_EQ(drill->Owner(), main);

    main->Minimize();
    Settle();
    EXPECT_TRUE(main->Minimized());
    EXPECT_FALSE(drill->isVisible());
    EXPECT_TRUE(loose->isVisible()) << "a form without this owner stays";
    EXPECT_TRUE(IsLoaded(drill));

    main->Restore();
    Settle();
    EXPECT_FALSE(main->Minimized());
    EXPECT_TRUE(drill->isVisible());

    // A window manager minimises the owner's transients with it, on its own; restored, the
    // owned form comes back as a window, not as an icon.
    main->Minimize();
    drill->setWindowState(drill->windowState() | Qt::WindowMinimized);
    Settle();
    main->Restore();
    Settle();
    EXPECT_TRUE(drill->isVisible());
    EXPECT_FALSE(drill->Minimized());

    // Showing a shown owned form again with no owner keeps the owner it appeared with.
    drill->Show();
    EXPECT_EQ(drill->Owner(), main);

    Unload(drill);
    Unload(loose);
    Unload(main);
    Settle();
}

TEST(FormOwner, AModalDialogOwnedByAMinimisedOwnerKeepsItsLoopAndComesBack)
{
    KeyForm* main = FormInstance<KeyForm>();
    main->Show();
    Settle();
    DialogForm* dialog = FormInstance<DialogForm>();
    bool hiddenWhileMinimised = false;
    bool backAfterRestore = false;
    QueueAction([&] {
        main->Minimize();
        hiddenWhileMinimised = !dialog->isVisible() && dialog->ShowingModal();
        main->Restore();
        backAfterRestore = dialog->isVisible();
        dialog->Hide();
    }, 20);
    dialog->Show(Modal, main);
    EXPECT_TRUE(hiddenWhileMinimised);
    EXPECT_TRUE(backAfterRestore);
    Unload(dialog);
    Unload(main);
    Settle();
}

TEST(FormMenu, WindowMenuHasRestoreMinimiseAndTheCallersItemButNoClose)
{
    ShownKeyForm f;
    int chosen = 0;
    f->AddWindowMenuItem(QStringLiteral("Quillora"), [&] { ++chosen; });
    QStringList texts;
    for (QAction* a : f->WindowMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Restore"), QStringLiteral("Minimize"), QStringLiteral("Quillora")}));
    f->WindowMenu()->actions().last()->trigger();
    EXPECT_EQ(chosen, 1);

    // Alt+Space opens it (and types nothing).
    QTest::keyClick(f->edit, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(f->WindowMenu()->isVisible());
    EXPECT_EQ(f->edit->text(), QString());
    f->WindowMenu()->hide();
}

// F1 held while the help viewer comes up goes up in the viewer, which has the keyboard by then:
// Quillora never hears the release, and the toolkit marks each later press of F1 as a repeat.
// Such a press is a new one, and opens the help.
TEST(FormSyntheticKeys, F1ThatWentUpInAnotherProgramOpensTheHelpAgain)
{
    CountedHelp help;
    int& opened = help.opened;
    KeyForm* form = FormInstance<KeyForm>();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto press = [&](bool markedRepeat) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), markedRepeat);
        QApplication::sendEvent(form, &down);
    };
    press(false);
    press(true);
    press(true);
    EXPECT_EQ(opened, 1) << "held: one help";
    // The viewer takes the keyboard; F1 goes up there.
    QEvent away(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &away);
    press(true);
    EXPECT_EQ(opened, 2) << "F1 pressed anew, marked as a repeat by the toolkit";
    press(true);
    EXPECT_EQ(opened, 2) << "and held";
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form, &up);
    Unload(form);
    Settle();
}

// Keys held back while a key handler pumps are replayed after it as they came: the repeats of
// a held F1 stay repeats even when F1 went up before they were replayed, and open no help.
TEST(FormSyntheticKeys, RepeatsHeldBackDuringAKeyHandlerStayRepeats)
{
    CountedHelp help;
    int& opened = help.opened;
    KeyForm* form = FormInstance<KeyForm>();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form, &down);
    EXPECT_EQ(opened, 1);
    // F1 goes on repeating and comes up while the handler of A pumps the event loop.
    form->pumpOnDown = 65;
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::postEvent(form, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true));
        QCoreApplication::postEvent(form, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true));
    }
    QCoreApplication::postEvent(form, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(form, &a);
    Settle();
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), std::string("down 112 0")), 3) << "every repeat heard";
    EXPECT_EQ(opened, 1) << "the repeats replayed after the handler opened the help again";
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(form, &up);
    Unload(form);
    Settle();
}

TEST(FormSyntheticKeys, F1AndAltSpaceArePostedToTheActiveWindow)
{
    TempInstall install({{QStringLiteral("Quillora.chm"), QByteArray("help")}});
    QStringList opened;
    SetTestLauncher([&](const QString& target, const QStringList&, bool document) {
        if (document)
            opened << target;
        return true;
    });
    SetHelpFile(install.Path(QStringLiteral("Quillora.chm")));

    KeyForm* form = FormInstance<KeyForm>();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->log.clear();
    SendF1ToActiveWindow();
    EXPECT_TRUE(form->log.empty()) << "posted: the sender returns first";
    Settle();
    EXPECT_EQ(form->log, (std::vector<std::string>{"down 112 0", "up 112 0"}));
    EXPECT_EQ(opened.size(), 1);

    // A held F1 repeats; its window still hears every repeat, but the help opens once.
    form->log.clear();
    QTest::keyPress(form, Qt::Key_F1);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form, &repeat);
    }
    EXPECT_EQ(form->log.size(), 4U);
    EXPECT_EQ(opened.size(), 2);
    // On a busy machine the press of a repeat can come unmarked; it has the moment of the
    // release before it, which a new press never has.
    for (const ulong moment : {5000UL, 5040UL}) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        up.setTimestamp(moment);
        QApplication::sendEvent(form, &up);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        down.setTimestamp(moment);
        QApplication::sendEvent(form, &down);
    }
    EXPECT_EQ(opened.size(), 2);
    QTest::keyRelease(form, Qt::Key_F1);

    // A window that swallows F1 opens no help.
    form->swallowDown = 112;
    SendF1ToActiveWindow();
    Settle();
    EXPECT_EQ(opened.size(), 2);

    form->EnableWindowMenu();
    SendAltSpaceToActiveWindow();
    Settle();
    EXPECT_TRUE(form->WindowMenu()->isVisible());
    form->WindowMenu()->hide();

    SetTestLauncher({});
    SetHelpFile(QString());
    Unload(form);
    Settle();
}

TEST(FormDrag, ALeftPressOnTheTitleImageMovesTheForm)
{
    ShownKeyForm f;
    auto* title = new QLabel(f.form);
    title->setGeometry(0, 0, 320, 30);
    title->show();
    f->DragByTitle(title);
    f->move(100, 100);

    QTest::mousePress(title, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f->Dragging());
    QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(5, 5));

    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
    if (!f->Dragging())
        GTEST_SKIP() << "the window manager moves the window here";
    const QPoint start = title->mapToGlobal(QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(start + QPoint(40, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.form, &move);
    EXPECT_EQ(f->pos(), QPoint(140, 125));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), QPointF(start + QPoint(40, 25)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.form, &up);
    EXPECT_FALSE(f->Dragging());
}

TEST(FormDrag, APressOnAnotherWatchedControlReachesTheControl)
{
    // A form that watches a control for its own reasons (a list's double-click) must not take
    // that control's presses for a drag of the title.
    struct Watching : public KeyForm {
        QListWidget* list = nullptr;
        int seen = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (list && o == list->viewport() && e->type() == QEvent::MouseButtonPress)
                ++seen;
            return KeyForm::eventFilter(o, e);
        }
    };
    auto* form = FormInstance<Watching>();
    auto* title = new QLabel(form);
    title->setGeometry(0, 0, 320, 30);
    form->DragByTitle(title);
    form->list = new QListWidget(form);
    form->list->setGeometry(10, 40, 200, 120);
    form->list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    form->list->setCurrentRow(0);
    form->list->viewport()->installEventFilter(form);
    form->Show();
    Settle();

    const QRect row = form->list->visualItemRect(form->list->item(2));
    QTest::mouseClick(form->list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(form->seen, 1);
    EXPECT_EQ(form->list->currentRow(), 2);
    EXPECT_FALSE(form->Dragging());
    form->list->viewport()->removeEventFilter(form);
    Unload(form);
    Settle();
}

TEST(FormDrawing, TheFormShowsItsKeptImageAndResizeReachesTheHandler)
{
    struct Painted : public Form {
        int resizes = 0;
        void Form_Resize() override { ++resizes; }
    };
    Painted* form = FormInstance<Painted>();
    form->resize(50, 40);
    form->SetBackColor(QColor(115, 132, 198));
    form->Image().FillRect(10, 10, 5, 5, Qt::white);
    form->Show();
    Settle();
    EXPECT_GT(form->resizes, 0);
    const QImage shown = form->grab().toImage();
    EXPECT_EQ(shown.pixel(12, 12), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.pixel(30, 30), QColor(115, 132, 198).rgb());

    // A label without a background of its own shows the image under it.
    auto* label = new QLabel(QString(), form);
    label->setGeometry(8, 8, 20, 20);
    label->show();
    EXPECT_EQ(form->grab().toImage().pixel(12, 12), QColor(Qt::white).rgb());

    const int before = form->resizes;
    form->resize(200, 100);
    EXPECT_GT(form->resizes, before);
    EXPECT_GE(form->Image().Image().width(), 200);
    EXPECT_EQ(form->Image().Pixel(12, 12), QColor(Qt::white).rgb());
    Unload(form);
    Settle();
}

namespace {

// How many of the pages under an image are backed by memory.
std::size_t BackedPages(const QImage& image, std::size_t& pages)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image.constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image.constBits()) + std::uintptr_t(image.sizeInBytes());
    pages = (end - first + page - 1) / page;
    std::vector<unsigned char> backed(pages);
    if (::mincore(reinterpret_cast<void*>(first), end - first, backed.data()) != 0)
        return 0;
    return static_cast<std::size_t>(std::count_if(backed.begin(), backed.end(), [](unsigned char b) { return b & 1; }));
}

} // namespace

// A window of the screen's size has its drawing surface backed before its first picture is
// drawn into it, and that picture goes into the same surface.
TEST(FormDrawing, AScreenSizedWindowsSurfaceIsBackedBeforeItsFirstPaint)
{
    struct Large : public Form {};
    Large* form = FormInstance<Large>();
    form->resize(1280, 1024);
    form->Show();
    QThreadPool::globalInstance()->waitForDone();
    const auto* surface = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
    ASSERT_NE(surface, nullptr);
    ASSERT_GE(surface->sizeInBytes(), qsizetype(1280) * 1024 * 4);
    std::size_t pages = 0;
    EXPECT_EQ(BackedPages(*surface, pages), pages);
    const uchar* bits = surface->constBits();
    Settle();
    const auto* painted = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->constBits(), bits);
    Unload(form);
    Settle();
}

namespace {

// Notes the presses and releases that reach the form's surface handlers.
class SurfaceForm : public Form {
public:
    SurfaceForm() : child(this) { child.setGeometry(50, 50, 40, 40); }
    QWidget child;
    std::vector<std::string> seen;

protected:
    void Form_MouseDown(int Button, int Shift, double X, double Y) override
    {
        seen.push_back("down " + std::to_string(Button) + " " + std::to_string(Shift) + " " + std::to_string(int(X)) + "," + std::to_string(int(Y)));
    }
    void Form_MouseUp(int Button, int Shift, double X, double Y) override
    {
        seen.push_back("up " + std::to_string(Button) + " " + std::to_string(Shift) + " " + std::to_string(int(X)) + "," + std::to_string(int(Y)));
    }
};

} // namespace

TEST(Form, PressesOnTheSurfaceReachItsHandlersAndThoseOnAControlDoNot)
{
    SurfaceForm* form = FormInstance<SurfaceForm>();
    form->resize(200, 200);
    form->Show();
    QTest::mouseClick(form, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseClick(form, Qt::RightButton, {}, QPoint(150, 160));
    QTest::mouseClick(&form->child, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->seen, (std::vector<std::string>{"down 1 1 10,20", "up 1 1 10,20", "down 2 0 150,160", "up 2 0 150,160"}));
    Unload(form);
}

namespace {

// A dialog as the skin lays one out: a frame in the dialog colour holding the controls the
// style draws from pictures it keeps (a drop-down list, enabled and not, and a slider).
class ControlsForm : public Form {
public:
    ControlsForm() : frame(this), list(&frame), unused(&frame), slider(Qt::Horizontal, &frame), outside(this)
    {
        resize(420, 300);
        frame.setGeometry(10, 10, 400, 200);
        QPalette palette = frame.palette();
        palette.setColor(QPalette::Window, QColor(233, 233, 233));
        frame.setPalette(palette);
        list.setGeometry(10, 20, 380, 30);
        list.addItems({QStringLiteral("General"), QStringLiteral("Professional")});
        unused.setGeometry(10, 60, 380, 30);
        unused.setEnabled(false);
        slider.setGeometry(10, 110, 380, 30);
        outside.setGeometry(10, 220, 380, 30);
    }
    QGroupBox frame;
    QComboBox list;
    QComboBox unused;
    QSlider slider;
    QComboBox outside;
};

}  // namespace

// Every opening makes the window anew, with palettes of its own. The pictures the style keeps
// of its controls are kept by palette, so without care each opening left its own behind, and
// memory grew with every dialog a learner opened in a session.
TEST(FormLife, OpeningAWindowAgainAndAgainLeavesNoDrawingsOfItsControlsBehind)
{
    const auto openAndClose = [] {
        ControlsForm* form = FormInstance<ControlsForm>();
        form->Show();
        (void)form->grab();  // painted as the screen would show it
        Unload(form);
        Settle();
    };
    for (int i = 0; i < 10; ++i)
        openAndClose();
    const std::size_t settled = HeapInUse();
    constexpr int kOpenings = 60;
    for (int i = 0; i < kOpenings; ++i)
        openAndClose();
    const double grownPerOpening = (double(HeapInUse()) - double(settled)) / kOpenings;
    // Each opening left over 140 kB of pictures; what the toolkit keeps besides is a few kB.
    EXPECT_LT(grownPerOpening, 16384.0) << "bytes kept per opening";
}
