#include "form.h"

#include "besidemain.h"
#include "events.h"
#include "formregistry.h"
#include "PictureBox.h"
#include "keychars.h"
#include "keys.h"
#include "processes.h"
#include "taskbar.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPointingDevice>
#include <QScreen>
#include <QStyleHints>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A window of the screen's size draws its first picture into a fresh surface of several
// megabytes, shared with the display server, and the system backs such memory a page at a
// time: a fault per 4 kB (over a thousand for 1280 x 1024) taken by the drawing thread. Made
// as the window is shown and backed by a pool thread while the window waits to be mapped, the
// surface is ready when the first picture is drawn. This is only advice to the system: the
// surface's contents are not touched, and a surface dropped meanwhile was backed in vain.
// A surface is only promised between the start and the end of a paint; the X11 platform's
// (and the headless one's) is made by the resize and kept, while a Wayland surface is not made
// before the first paint, and asking for it crashed the program there.
void PrepareSurface(QWidget& window)
{
#ifdef MADV_POPULATE_WRITE
    constexpr qsizetype kWorthBacking = qsizetype(2) << 20;
    static const bool keptSurface = QGuiApplication::platformName() == QLatin1String("xcb") ||
                                    QGuiApplication::platformName() == QLatin1String("offscreen");
    QBackingStore* store = window.backingStore();
    if (!store || !keptSurface)
        return;
    store->resize(window.size());  // what the first paint would do; the paint then finds it sized
    const auto* surface = dynamic_cast<const QImage*>(store->paintDevice());
    if (!surface || surface->sizeInBytes() < kWorthBacking)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(surface->constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(surface->constBits()) + std::uintptr_t(surface->sizeInBytes());
    QThreadPool::globalInstance()->start([first, end, core = CurrentCore()] {
        LeaveCore(core);
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    });
#else
    (void)window;
#endif
}

std::vector<Form*>& AllForms()
{
    static std::vector<Form*> forms;
    return forms;
}

std::unordered_map<std::type_index, Form*>& Registry()
{
    static std::unordered_map<std::type_index, Form*> registry;
    return registry;
}

void Forget(Form* form)
{
    auto& reg = Registry();
    for (auto it = reg.begin(); it != reg.end();)
        it = it->second == form ? reg.erase(it) : std::next(it);
}

QPointer<Form> g_activeForm;
// The form brought up last, bar the modal ones without an owner: the window such a modal form
// is shown over.
QPointer<Form> g_broughtUpLast;

// Headless platforms have no stacking or grabs and say so on every call; skip the calls there.
bool HasWindowSystem()
{
    static const bool has = [] {
        const QString name = QGuiApplication::platformName();
        return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
    }();
    return has;
}

// The window the program itself asked to be made active last, until the next activation comes:
// an activation of any other window came from the window manager, at the learner's request.
QPointer<QWidget> g_askedActive;

void BringUp(QWidget* w)
{
    if (HasWindowSystem())
        w->raise();
    g_askedActive = w;
    w->activateWindow();
}

}  // namespace

// ---- clicks in quick succession ------------------------------------------------------------

// The clicks of a double or triple click come faster than a window comes up: a button that opens
// a window (or closes one) under the pointer, clicked twice, had its second click press whatever
// the new window has at that place (the number-pad drill's Select Lesson under the key drill's
// number-pad switch). A press that follows the one before it as a double-click does (within the
// toolkit's interval and distance, the same button) belongs to the window the first press went
// to; in another window it is dropped, with its release, and so are the presses of the same
// burst after it. A press of its own, after a pause or elsewhere, goes through as ever.
class ClickBursts {
public:
    // True when the event is a press or release to drop.
    bool Drops(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const auto* me = static_cast<const QMouseEvent*>(event);
        const Press now{me->timestamp(), me->button(), me->globalPosition().toPoint()};
        if (type == QEvent::MouseButtonRelease) {
            // A release passed on to the parents of a control comes here once for each.
            if (m_droppedRelease.valid && m_droppedRelease.SameAs(now))
                return true;
            if (!(m_releasesToDrop & now.button))
                return false;
            m_releasesToDrop.setFlag(now.button, false);
            m_droppedRelease = now;
            m_droppedRelease.valid = true;
            return true;
        }
        // The same press again: passed on to a parent, or its double-click event.
        if (m_last.valid && m_last.SameAs(now))
            return m_lastDropped;
        QWidget* window = widget->window();
        const bool burst = m_last.valid && now.timestamp != 0 && m_last.FollowedBy(now, DoubleClickDistance(*me));
        const bool drop = burst && (m_lastDropped || m_lastWindow != window);
        m_last = now;
        m_last.valid = true;
        m_lastWindow = window;
        m_lastDropped = drop;
        // A release that never came (its window went first) keeps no later release back.
        m_releasesToDrop.setFlag(now.button, drop);
        return drop;
    }

private:
    // A finger or a pen lands less exactly than a mouse: the toolkit allows their double tap
    // a wider distance, and so does this.
    static int DoubleClickDistance(const QMouseEvent& event)
    {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const QPointingDevice* device = event.pointingDevice();
        return device && device->type() != QInputDevice::DeviceType::Mouse ? hints->touchDoubleTapDistance()
                                                                            : hints->mouseDoubleClickDistance();
    }

    struct Press {
        ulong timestamp = 0;
        Qt::MouseButton button = Qt::NoButton;
        QPoint at;
        bool valid = false;

        bool SameAs(const Press& other) const
        {
            return timestamp == other.timestamp && button == other.button && at == other.at;
        }
        bool FollowedBy(const Press& next, int distance) const
        {
            return next.button == button && next.timestamp >= timestamp &&
                   next.timestamp - timestamp < ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                   (next.at - at).manhattanLength() <= distance;
        }
    };
    Press m_last;
    QPointer<QWidget> m_lastWindow;
    bool m_lastDropped = false;
    Qt::MouseButtons m_releasesToDrop;
    Press m_droppedRelease;
};

// ---- key routing ---------------------------------------------------------------------------

// One application-wide filter gives forms their keys before the focused control, turns input
// method text into 229 and characters, and holds back keys that arrive while another key is
// being handled inside DoEvents.
class KeyRouter : public QObject {
public:
    static KeyRouter& Instance()
    {
        static KeyRouter* router = [] {
            auto* r = new KeyRouter;
            qApp->installEventFilter(r);
            return r;
        }();
        return *router;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // A window that has been unloaded is still there until control is back in the event
        // loop, and one hidden by its answer still has the focus it had: the window system had
        // given them the clicks and keys made while the program was busy. The second of two
        // clicks in a row (a module tab, then where the learner sees a button) opened a chooser
        // of the window already gone, over the next.
        if (ToFormNoLongerShown(watched, type))
            return true;
        if (m_clicks.Drops(watched, event))
            return true;
        // Keys going up while another program has the keyboard are never heard of here.
        if (type == QEvent::ApplicationDeactivate)
            m_keyWindows.clear();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
            return false;
        if (event == m_passThrough)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        // A key held back and replayed was counted in the key state when it first came.
        // It is the repeat it was then: its key may have gone up before it is replayed. Events
        // posted to a window gone since were dropped with it.
        std::erase_if(m_replayed, [](const auto& entry) { return !entry.second.widget; });
        const auto replay = m_replayed.find(event);
        const bool replayed = replay != m_replayed.end();
        const bool repeats = replayed ? replay->second.repeats
                                      : type == QEvent::KeyPress && Repeats(*static_cast<QKeyEvent*>(event));
        if (replayed)
            m_replayed.erase(replay);
        if (type != QEvent::InputMethod && !replayed) {
            NoteKeyEvent(*static_cast<QKeyEvent*>(event));
            if (type == QEvent::KeyRelease)
                m_releasedAt[KeyOf(*static_cast<QKeyEvent*>(event))] = static_cast<QKeyEvent*>(event)->timestamp();
        }
        Form* form = qobject_cast<Form*>(widget->window());
        if (type != QEvent::InputMethod && !replayed && !BelongsHere(form, *static_cast<QKeyEvent*>(event), repeats))
            return true;
        if (!form || !form->Loaded())
            return false;
        if (!form->m_bKeyPreview && widget != form)
            return false;
        if (m_nDepth > 0 && InDoEvents()) {
            Defer(widget, event, repeats);
            return true;
        }
        ++m_nDepth;
        if (type == QEvent::InputMethod)
            RouteInputMethod(form, widget, static_cast<QInputMethodEvent*>(event));
        else
            RouteKey(form, widget, static_cast<QKeyEvent*>(event), repeats);
        if (--m_nDepth == 0)
            ReplayDeferred();
        return true;
    }

private:
    static bool ToFormNoLongerShown(QObject* watched, QEvent::Type type)
    {
        bool press = true;
        switch (type) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            press = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        const Form* form = widget ? qobject_cast<Form*>(widget->window()) : nullptr;
        if (!form)
            return false;
        // A dialog that has been answered is hidden at once, but the keys typed on after the
        // answer in the same batch were still given to it: the Space of a word typed on after
        // No pressed its Yes, and the speed test started again. Nothing done on a hidden window
        // is the learner's; a release only ends what a press began and is left to its control.
        return !form->Loaded() || (press && form->WasShown() && !form->isVisible());
    }

    // A key belongs to the window it went down in. The Enter that closes a dialog comes up, and
    // a held key goes on repeating, in the owner the dialog hands the focus back to: there they
    // are no keys of the owner's (the Enter would go on to the test's next line). Releases of
    // keys not seen going down (an input method took the press) are let through as before.
    static quint32 KeyOf(const QKeyEvent& event)
    {
        return event.nativeScanCode() ? event.nativeScanCode() : quint32(event.key());
    }

    // A held key repeats as a release and a press of the same moment. Qt marks the press only
    // when both had come in when it looked: on a busy machine the press can come later and is
    // then given as a key pressed anew. The moment tells them apart whenever they come.
    // Qt's mark alone is not enough either: a key held while another program took the keyboard
    // (the help viewer that F1 brought up) goes up there, and Qt, which never saw it go up, marks
    // every later press of that key here as a repeat. A press is a repeat only of a key this
    // program saw go down and not up since it last had the keyboard; asked before the press
    // itself is noted.
    bool Repeats(const QKeyEvent& event) const
    {
        if (event.isAutoRepeat())
            return m_keyWindows.count(KeyOf(event)) > 0;
        if (event.type() != QEvent::KeyPress || event.timestamp() == 0)
            return false;
        const auto it = m_releasedAt.find(KeyOf(event));
        return it != m_releasedAt.end() && it->second == event.timestamp();
    }

    bool BelongsHere(Form* form, const QKeyEvent& event, bool repeats)
    {
        const quint32 key = KeyOf(event);
        const auto it = m_keyWindows.find(key);
        if (event.type() == QEvent::KeyPress) {
            if (repeats && it != m_keyWindows.end() && it->second.form != form && form)
                return false;
            m_keyWindows[key] = KeyWindow{form};
            return true;
        }
        if (it == m_keyWindows.end())
            return true;
        const bool here = it->second.form == form;
        // A repeated release is followed by the next repeated press; the real one ends the key.
        if (!event.isAutoRepeat())
            m_keyWindows.erase(it);
        return here || !form;
    }

    void RouteKey(Form* formIn, QWidget* widgetIn, QKeyEvent* event, bool repeats)
    {
        QPointer<Form> form(formIn);
        QPointer<QWidget> widget(widgetIn);
        KeyStroke k = TranslateKey(*event);
        if (event->type() == QEvent::KeyPress) {
            // The on-screen keyboard judges the press by what it typed on the learner's layout.
            const KeyPressInHand inHand(k);
            if (!form->KeyDown(k.KeyCode, k.Shift, repeats) || !form)
                return;
            const bool typesSomething = !k.Text.isEmpty();
            QString typed;
            if (!DeliverCharacters(form, k.Text, typed))
                return;
            // A key whose every character was swallowed does not reach the control either
            // (its own handling of Backspace or Enter would act on it).
            if (typesSomething && typed.isEmpty())
                return;
            if (widget && widget != form.data()) {
                // Marked as a repeat when it is one, however it came: a button takes Space on its
                // press only, and an unmarked repeat clicked it again and again.
                QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->nativeScanCode(),
                               event->nativeVirtualKey(), event->nativeModifiers(), typed,
                               repeats, static_cast<quint16>(event->count()));
                PassOn(widget, &copy);
            }
        } else {
            // The window system repeats a held key as press and release pairs; key-up is for
            // the real release only.
            if (!event->isAutoRepeat()) {
                form->Form_KeyUp(k.KeyCode, k.Shift);
                if (!form || !form->Loaded() || k.KeyCode == 0)
                    return;
            }
            if (widget && widget != form.data()) {
                QKeyEvent copy(QEvent::KeyRelease, event->key(), event->modifiers(), event->nativeScanCode(),
                               event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                               event->isAutoRepeat(), static_cast<quint16>(event->count()));
                PassOn(widget, &copy);
            }
        }
    }

    void RouteInputMethod(Form* formIn, QWidget* widgetIn, QInputMethodEvent* event)
    {
        QPointer<Form> form(formIn);
        QPointer<QWidget> widget(widgetIn);
        const bool taken = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
        // Whether this text follows a composition shown (what a dead key makes never does).
        // A composition goes with the window it was shown in once that window unloads.
        const bool composed = m_composingIn && m_composingIn->Loaded();
        const bool composing = !event->preeditString().isEmpty();
        m_composingIn = composing ? form.data() : nullptr;
        QString typed;
        if (taken) {
            // The input method took a key: key-down 229. Its composition stays with the text
            // box; only committed text becomes characters, one per code point.
            int code = Vk::ProcessKey;
            int shift = 0;
            // A dead key's character (the apostrophe of a dead key and Space on an international
            // layout) is committed by the keyboard's compose step with nothing composed before
            // it; it comes as the key of the standard keyboard that types it, as the layout's own
            // keys do, so drills that refuse input-method text take it as typed. What follows a
            // composition shown is an input method's, whatever it is.
            const QString commit = event->commitString();
            if (!composed && !composing && commit.size() == 1) {
                bool needsShift = false;
                if (const int key = KeyOfCharacter(commit[0], &needsShift); key != 0 && commit[0] >= QLatin1Char(' ')) {
                    code = key;
                    shift = needsShift ? ShiftMask : 0;
                }
            }
            const bool kept = form->KeyDown(code, shift);
            if (!form)
                return;
            if (kept && !DeliverCharacters(form, event->commitString(), typed))
                return;
        }
        if (widget && widget != form.data()) {
            QInputMethodEvent copy(event->preeditString(), event->attributes());
            copy.setCommitString(typed, event->replacementStart(), event->replacementLength());
            PassOn(widget, &copy);
        }
    }

    // Each character of a text goes to Form_KeyPress, one per code point; `typed` collects what
    // the handler let through (or replaced). False when the form went away meanwhile.
    static bool DeliverCharacters(const QPointer<Form>& form, const QString& text, QString& typed)
    {
        for (const char32_t cp : text.toUcs4()) {
            int ascii = static_cast<int>(cp);
            form->Form_KeyPress(ascii);
            if (!form || !form->Loaded())
                return false;
            if (ascii > 0)
                typed += QString::fromUcs4(reinterpret_cast<const char32_t*>(&ascii), 1);
        }
        return true;
    }

    void PassOn(QWidget* widget, QEvent* event)
    {
        QEvent* saved = m_passThrough;
        m_passThrough = event;
        QCoreApplication::sendEvent(widget, event);
        m_passThrough = saved;
    }

    void Defer(QWidget* widget, QEvent* event, bool repeats)
    {
        m_deferred.push_back({QPointer<QWidget>(widget), std::unique_ptr<QEvent>(event->clone()), repeats});
    }

    void ReplayDeferred()
    {
        // The replay of one event ends here too: the rest of its batch is still on its way.
        if (m_deferred.empty())
            return;
        auto pending = std::move(m_deferred);
        m_deferred.clear();
        for (auto& [widget, event, repeats] : pending) {
            if (!widget)
                continue;
            m_replayed[event.get()] = Replay{widget, repeats};
            QCoreApplication::postEvent(widget, event.release());
        }
    }

public:
    // A modal loop is a level of its own: its keys are not held back for the handler that
    // opened it.
    int SwapDepth(int depth)
    {
        const int old = m_nDepth;
        m_nDepth = depth;
        return old;
    }

private:
    struct Deferred {
        QPointer<QWidget> widget;
        std::unique_ptr<QEvent> event;
        bool repeats = false;  // a press: whether it was a repeat when it came
    };
    // The form a key went down in; null for another window, or a form gone since.
    struct KeyWindow {
        QPointer<Form> form;
    };
    std::unordered_map<quint32, KeyWindow> m_keyWindows;
    std::unordered_map<quint32, ulong> m_releasedAt;  // each key's last release, in event time
    std::vector<Deferred> m_deferred;
    struct Replay {
        QPointer<QWidget> widget;
        bool repeats = false;
    };
    std::unordered_map<const QEvent*, Replay> m_replayed;  // posted again, not yet seen
    QEvent* m_passThrough = nullptr;
    int m_nDepth = 0;
    QPointer<Form> m_composingIn;  // the form an input method's composition is shown in
    ClickBursts m_clicks;
};

// ---- Form ----------------------------------------------------------------------------------

Form::Form() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_image(this)
{
    KeyRouter::Instance();
    AllForms().push_back(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
}

Form::~Form()
{
    auto& forms = AllForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    Forget(this);
    for (Form* f : forms)
        if (f->m_owner == this && f->windowHandle())
            f->windowHandle()->setTransientParent(nullptr);
    // The style keeps pictures of drop-down lists, sliders and buttons by the palette they were
    // drawn in, and every form made anew has palettes of its own: what it kept can never be
    // drawn again, yet stayed, so each opening of a dialog left its pictures behind. The windows
    // still open draw theirs again at their next paint.
    if (QCoreApplication::instance())
        QPixmapCache::clear();
}

void Form::RunLoad() { Form_Load(); }

void Form::SetOwner(Form* owner)
{
    if (owner == this)
        owner = nullptr;
    m_owner = owner;
    MarkOwned(owner != nullptr);
    winId();  // the native window must exist to be given a parent
    if (owner)
        owner->winId();
    if (QWindow* w = windowHandle())
        w->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

// An owned form is a dialog to the window manager: only for dialogs does the toolkit name the
// owner as the window's transient parent on the screen (WM_TRANSIENT_FOR), and by that window
// managers keep it above its owner and minimise it with it. The taskbar mark is given at show.
void Form::MarkOwned(bool owned)
{
    const Qt::WindowType type = owned ? Qt::Dialog : Qt::Window;
    if (windowType() != type)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | type);
}

void Form::Show(ShowMode mode, Form* owner)
{
    // Once the program ends no window comes up, and no modal loop waits for an answer.
    if (m_bUnloaded || ProgramEnding())
        return;
    if (mode == Modeless) {
        // The owner is fixed when the form appears; showing a shown form only raises it.
        if (!isVisible() && !m_bHiddenByOwner)
            SetOwner(owner);
        m_bHiddenByOwner = false;
        if (!isVisible()) {
            MarkFullScreen();
            show();
        }
        BringUp(this);
        g_broughtUpLast = this;
        return;
    }
    if (m_modalLoop) {  // already showing modally
        BringUp(this);
        return;
    }
    // Modality and stacking flags take effect only on a hidden window.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint, owner == nullptr);
    SetOwner(owner);  // a change of flags can make a new native window
    m_bHiddenByOwner = false;
    if (owner)
        g_broughtUpLast = this;
    else if (g_broughtUpLast != this)
        m_shownOver = g_broughtUpLast;
    // A dialog is drawn for its one size: the window manager's Maximize or Resize (its window
    // menu, a drag of a corner) would leave its picture in a corner of a grey field. Its size is
    // fixed while it is up, which the window manager reads as a window that cannot be resized.
    // (Headless platforms have no window manager, and complain of every size hint.)
    const QSize minimum = minimumSize(), maximum = maximumSize();
    const bool fixedForShowing = m_coverArea.isNull() && HasWindowSystem();
    if (fixedForShowing)
        setFixedSize(size());
    MarkFullScreen();
    show();
    BringUp(this);

    QPointer<Form> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    {
        DoEventsSuspender notPumping;
        const int depth = KeyRouter::Instance().SwapDepth(0);
        loop.exec(QEventLoop::DialogExec);
        KeyRouter::Instance().SwapDepth(depth);
    }
    if (!self)
        return;
    m_modalLoop = nullptr;
    m_shownOver = nullptr;
    if (!isVisible()) {
        setWindowModality(Qt::NonModal);
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        // Its caller may lay it out anew before it shows it again.
        if (fixedForShowing) {
            setMinimumSize(minimum);
            setMaximumSize(maximum);
        }
    }
    if (m_bDeletePending)
        deleteLater();
}

void Form::Hide() { hide(); }

void Form::setVisible(bool visible)
{
    const bool was = isVisible();
    QWidget::setVisible(visible);
    if (visible)
        m_bWasShown = true;
    // The mark given before the map, asked for again now that the window manager has the window.
    if (visible && !was && isVisible() && m_owner && isWindow())
        AskToLeaveOutOfTaskbar(*this);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && isWindow()) {
        PrepareSurface(*this);
        if (m_owner)
            LeaveOutOfTaskbar(*this);
    }
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window hidden with its minimised owner is still showing as far as its caller knows.
    if (m_modalLoop && !event->spontaneous() && !m_bHiddenByOwner)
        m_modalLoop->quit();
}

void Form::Minimize()
{
    // The full-screen state goes first, and a window manager may tell of the plain window it
    // leaves before it minimises it; until the window is taken off the screen, or a moment has
    // passed, such a report is that step and not a restore. Had it brought the owned windows
    // back, it would have undone the minimise (openbox under load, 1 in 20).
    m_bMinimizing = true;
    if (QWindow* w = windowHandle())
        w->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] {
        if (!m_bMinimizing) {
            ResumeDeferredRestore();
            return;
        }
        m_bMinimizing = false;
        // Not minimised after all: what went with it comes back.
        if (!Minimized() && !m_bUnloaded)
            FinishRestore();
    });
    setWindowState((windowState() & ~(Qt::WindowActive | Qt::WindowFullScreen)) | Qt::WindowMinimized);
}

void Form::Restore()
{
    m_bMinimizing = false;
    m_bRestoreDeferred = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    MarkFullScreen();
    if (isVisible()) {
        BringUp(this);
        g_broughtUpLast = this;
    }
}

void Form::CoverScreen(const QRect& area)
{
    m_coverArea = area;
    // Headless platforms have no window manager to tell; there the full-screen state would
    // only move the form onto the platform's own screen.
    if (!HasWindowSystem()) {
        setGeometry(area);
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Sized as the window manager will size it, so the first picture is drawn at that size.
    // The state itself goes with the showing: set now, it would make the native window long
    // before the form is shown.
    setGeometry(screen ? screen->geometry() : area);
}

void Form::MarkFullScreen()
{
    if (!m_coverArea.isNull() && HasWindowSystem() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)))
        setWindowState(windowState() | Qt::WindowFullScreen);
}

bool Form::Minimized() const { return windowState() & Qt::WindowMinimized; }

void Form::HideOwnedForms()
{
    for (Form* f : std::vector<Form*>(AllForms())) {
        if (f->m_owner != this || !f->isVisible() || f->m_bUnloaded)
            continue;
        f->m_bHiddenByOwner = true;
        f->hide();
        f->HideOwnedForms();
    }
}

void Form::RestoreOwnedForms()
{
    for (Form* f : std::vector<Form*>(AllForms())) {
        if (f->m_owner != this || !f->m_bHiddenByOwner || f->m_bUnloaded)
            continue;
        f->m_bHiddenByOwner = false;
        // A window manager minimises an owner's transients with it, and may do so before the
        // form is hidden here; shown still minimised, the form would come back as an icon.
        if (f->Minimized())
            f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
        // And a window manager that minimised it may have taken its full-screen state with it.
        f->MarkFullScreen();
        f->show();
        if (HasWindowSystem())
            f->raise();
        f->RestoreOwnedForms();
    }
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool was = old & Qt::WindowMinimized;
    const bool now = windowState() & Qt::WindowMinimized;
    const bool between = m_bMinimizing && event->spontaneous() && !now;  // see Minimize
    if (now && !was) {
        m_bRestoreDeferred = false;
        HideOwnedForms();
    } else if (was && !now) {
        // Restored (by the window manager: its taskbar button): full-screen again. Told of while
        // the minimise was under way, it may be that step; it is done once the minimise has been
        // seen through and the window is still, or again, on the screen.
        if (between)
            m_bRestoreDeferred = true;
        else
            FinishRestore();
    }
    Form_Resize();
}

void Form::FinishRestore()
{
    m_bRestoreDeferred = false;
    MarkFullScreen();
    RestoreOwnedForms();
}

void Form::ResumeDeferredRestore()
{
    const QWindow* w = windowHandle();
    if (m_bRestoreDeferred && !m_bMinimizing && !m_bUnloaded && !Minimized() && w && w->isExposed())
        FinishRestore();
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_bUnloaded) {
        const bool asked = g_askedActive == this;
        g_askedActive = nullptr;
        if (!asked && PassActivationOn())
            return QWidget::event(event);
        const bool changed = g_activeForm != this;
        g_activeForm = this;
        if (m_owner)
            m_owner->m_lastActivePopup = this;
        if (changed) {
            QPointer<Form> self(this);
            const bool handled = QWidget::event(event);
            if (self)
                Form_Activate();
            return handled;
        }
    }
    return QWidget::event(event);
}

// The window manager's window list, Alt+Tab or a taskbar button may give the keyboard to a form
// that lies hidden under a window it owns that covers the screen (the home screen under a drill):
// the learner sees the drill and types on, so the keyboard goes on to the drill, which was the
// program's active window there. Not while a modal form is up, which keeps the keyboard itself.
bool Form::PassActivationOn()
{
    if (m_owner || QApplication::activeModalWidget())
        return false;
    Form* popup = LastActivePopup();
    if (popup == this || !popup->isVisible() || popup->m_bHiddenByOwner || popup->m_modalLoop ||
        popup->Minimized() || popup->m_coverArea.isNull())
        return false;
    BringUp(popup);
    return true;
}

Form* ActiveForm()
{
    if (auto* f = qobject_cast<Form*>(QApplication::activeWindow()); f && f->Loaded())
        return f;
    if (g_activeForm && g_activeForm->Loaded() && g_activeForm->isVisible())
        return g_activeForm.data();
    return nullptr;
}

Form* Form::LastActivePopup()
{
    Form* p = m_lastActivePopup.data();
    if (p && p->Loaded() && p->m_owner == this && (p->isVisible() || p->m_bHiddenByOwner))
        return p;
    return this;
}

// A window manager may keep full-screen windows above the others only while the keyboard is in
// one of them or in a window one of them owns (openbox does). A modal form without an owner takes
// the keyboard from the home screen and every window it owns at once, and openbox lays those
// back in an order of its own, the one it was shown first on top: a drill opened by a module tab
// whose opening shows a message went below the drill it replaces, which leaves the screen only
// once the opening is over. So each time this form gets the keyboard, the window it was shown
// over is raised again; by then the window manager has handled that change of focus, as the X
// server told it of the change before it told the program.
bool Form::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (m_modalLoop && !m_owner && m_shownOver && eventType == QByteArrayLiteral("xcb_generic_event_t")) {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_FOCUS_IN) {
            const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
            Form* under = m_shownOver.data();
            if (focus->detail != XCB_NOTIFY_DETAIL_POINTER && under->isVisible() &&
                !under->m_bUnloaded && !under->Minimized())
                under->raise();
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void Form::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    m_image.PaintOn(p, event->region());
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_image.EnsureSize();
    Form_Resize();
}

// ---- keys

bool Form::KeyDown(int& code, int shift, bool repeated)
{
    QPointer<Form> self(this);
    Form_KeyDown(code, shift);
    // A form unloaded by its own key handler hears nothing more of that key.
    if (!self || m_bUnloaded || code == 0)
        return false;
    if (code == Vk::F1) {
        // A held F1 repeats: one help viewer for one press, not one for each repeat.
        if (!repeated)
            Form_Help();
        return false;
    }
    if (code == Vk::Space && (shift & AltMask) && m_windowMenu) {
        ShowWindowMenu();
        return false;
    }
    return true;
}

void Form::SendKey(int KeyCode, int Shift)
{
    if (m_bUnloaded)
        return;
    QPointer<Form> self(this);
    int code = KeyCode;
    KeyDown(code, Shift);
    if (!self)
        return;
    int up = KeyCode;
    Form_KeyUp(up, Shift);
}

void Form::Form_Help() { OpenHelpFile(); }

// Keys reach a form's handlers through the router; what comes here is already handled.
void Form::keyPressEvent(QKeyEvent* event) { event->accept(); }
void Form::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void Form::closeEvent(QCloseEvent* event)
{
    // A form on its way out, or any form once the program ends, lets the close through: a
    // close refused there makes the toolkit give up ending the program, which then runs on
    // with no window.
    if (m_bUnloading || m_bUnloaded || ProgramEnding()) {
        event->accept();
        return;
    }
    // The window manager's close goes down the form's own Alt+F4 road; the form decides.
    event->ignore();
    SendKey(Vk::F4, AltMask);
}

namespace {
bool g_bProgramRunning = false;
bool g_bProgramEnding = false;
}

int RunProgram(const std::function<bool()>& start)
{
    g_bProgramRunning = true;
    if (!start() || g_bProgramEnding)
        return 0;
    return QApplication::exec();
}

void EndProgram()
{
    if (!g_bProgramRunning || g_bProgramEnding)
        return;
    g_bProgramEnding = true;
    // The start-up runs its dialogs before the event loop does, where exit reaches no loop:
    // each modal loop is ended here, as its form leaves the screen.
    for (Form* f : std::vector<Form*>(AllForms())) {
        if (f->m_modalLoop)
            f->m_modalLoop->quit();
        f->hide();
    }
    // exit, not quit: quit asks every window first and any of them may refuse.
    QCoreApplication::exit(0);
}

bool ProgramEnding() { return g_bProgramEnding; }

void PostKeyToActiveWindow(int KeyCode, int Shift)
{
    QTimer::singleShot(0, qApp, [KeyCode, Shift] {
        if (Form* f = ActiveForm())
            f->SendKey(KeyCode, Shift);
    });
}

void SendF1ToActiveWindow() { PostKeyToActiveWindow(Vk::F1, 0); }

void SendAltSpaceToActiveWindow() { PostKeyToActiveWindow(Vk::Space, AltMask); }

// ---- window menu

void Form::EnableWindowMenu()
{
    if (m_windowMenu)
        return;
    m_windowMenu = new QMenu(this);
    QAction* restore = m_windowMenu->addAction(QStringLiteral("Restore"), this, [this] { Restore(); });
    QAction* minimize = m_windowMenu->addAction(QStringLiteral("Minimize"), this, [this] { Minimize(); });
    m_windowMenu->addSeparator();
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this, restore, minimize] {
        restore->setEnabled(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
        minimize->setEnabled(!Minimized());
    });
}

void Form::AddWindowMenuItem(const QString& text, std::function<void()> action)
{
    EnableWindowMenu();
    m_windowMenu->addAction(text, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void Form::ShowWindowMenu()
{
    if (!m_windowMenu || m_bUnloaded)
        return;
    // popup, not exec: the menu must not hold a nested loop inside a key handler.
    m_windowMenu->popup(mapToGlobal(QPoint(0, 0)));
}

// ---- title drag

void Form::BeginTitleDrag(QPoint globalPressPosition)
{
    if (QWindow* w = windowHandle(); w && w->startSystemMove())
        return;
    // No window manager move here (offscreen, some X servers): follow the mouse ourselves.
    m_bDragging = true;
    m_dragOffset = globalPressPosition - pos();
    if (HasWindowSystem())
        grabMouse();
}

void Form::DragByTitle(QWidget* titleImage)
{
    if (!titleImage)
        return;
    titleImage->installEventFilter(this);
    m_titleImages.emplace_back(titleImage);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The native window taken off the screen: the window manager has minimised it.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (!windowHandle()->isExposed())
            m_bMinimizing = false;
        else
            // Back on the screen after the minimise: a window manager that restored it at once
            // may have told of the restore before the minimise, and not of the minimise at all.
            ResumeDeferredRestore();
    }
    // Forms watch other children too (a list's double-click, say); their presses are theirs.
    const bool onTitle = std::any_of(m_titleImages.begin(), m_titleImages.end(),
                                     [watched](const QPointer<QWidget>& w) { return w == watched; });
    if (onTitle && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                    event->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = me->globalPosition().toPoint();
        if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            // The window manager's move starts once the pointer moves with the button held. Asked
            // for at the press, it came after the release of a quick click (a touchpad's tap
            // brings both at once) and went on without a button: the dialog followed the
            // pointer, and the next key ended the move instead of reaching the dialog.
            if (HasWindowSystem() && windowHandle()) {
                m_bTitlePressed = true;
                m_bTitleMoveAsked = false;
                m_titlePress = at;
                m_titlePressOrigin = pos();
            } else {
                BeginTitleDrag(at);
            }
            return true;
        }
        if (m_bTitlePressed && event->type() == QEvent::MouseMove) {
            if ((me->buttons() & Qt::LeftButton) && at != m_titlePress) {
                m_bTitlePressed = false;
                m_bTitleMoveAsked = true;
                BeginTitleDrag(m_titlePress);
            }
            return true;
        }
        // The release of a press whose move the window manager was asked for. A busy program
        // meets the press, the motion and the release together: the move was asked for after
        // the button had gone up, the window manager took no release for it, and the dialog went
        // on following the pointer. The move is called off and the dialog put where it was
        // dropped; after a move that ended as it should, that is where it is already, give or
        // take the pixels before the move began.
        if (m_bTitleMoveAsked && event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
            m_bTitleMoveAsked = false;
            CancelWindowManagerMove(*this);
            move(m_titlePressOrigin + (at - m_titlePress));
            return true;
        }
        if (m_bTitlePressed && event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
            m_bTitlePressed = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        Form_MouseDown(MouseButtonCode(event->button()), ShiftOf(event->modifiers()), event->position().x(),
                       event->position().y());
    QWidget::mousePressEvent(event);
}

void Form::mouseReleaseEvent(QMouseEvent* event)
{
    const bool onSurface = !childAt(event->position().toPoint());
    const int button = MouseButtonCode(event->button());
    const int shift = ShiftOf(event->modifiers());
    const QPointF at = event->position();
    if (m_bDragging && event->button() == Qt::LeftButton) {
        m_bDragging = false;
        if (HasWindowSystem())
            releaseMouse();
    } else {
        QWidget::mouseReleaseEvent(event);
    }
    if (onSurface)
        Form_MouseUp(button, shift, at.x(), at.y());
}

// ---- registry

Form* FormRegistryAccess::Find(std::type_index type)
{
    const auto& reg = Registry();
    const auto it = reg.find(type);
    return it == reg.end() ? nullptr : it->second;
}

void FormRegistryAccess::Add(std::type_index type, Form* form) { Registry()[type] = form; }

void FormRegistryAccess::Discard(Form* form)
{
    form->m_bUnloaded = true;
    form->deleteLater();
}

bool Unload(Form* form)
{
    if (!IsLoaded(form) || form->m_bUnloading)
        return false;
    form->m_bUnloading = true;
    QPointer<Form> self(form);
    int cancel = 0;
    form->Form_Unload(cancel);
    if (!self)
        return true;
    form->m_bUnloading = false;
    if (cancel != 0)
        return false;
    form->m_bUnloaded = true;
    Forget(form);
    if (form->m_bDragging && HasWindowSystem())
        form->releaseMouse();
    form->hide();
    if (g_activeForm == form)
        g_activeForm = nullptr;
    // Never inside a running handler: a modal Show deletes it after its loop, everything else
    // when control is back in the event loop.
    if (form->m_modalLoop)
        form->m_bDeletePending = true;
    else
        form->deleteLater();
    return true;
}

bool IsLoaded(const Form* form)
{
    if (!form)
        return false;
    const auto& forms = AllForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end() && form->Loaded();
}
