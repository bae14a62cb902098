#pragma once
// Form: the base of every window and dialog of the program.
//
// How to write a window on it
// - Derive from Form, build the controls in the constructor (plain Qt widgets as children, a
//   PictureBox for persistent drawing, a Timer for ticks) and override the handlers below.
//   Reach the window through the registry (formregistry.h): FormInstance<Frm_Main>() loads it
//   (constructor, then Form_Load) on first use; Unload(form) ends it and the next use loads a
//   fresh one. What a window does when its object is created belongs in its constructor.
// - Show(Modeless, owner) shows and activates; on a form already shown it only raises and
//   activates. Show(Modal, owner) returns only when the form is hidden or unloaded; timers and
//   other windows' painting go on meanwhile, input to the program's other windows does not.
//   After a modal Show returns, read the dialog's result fields, then unload it if it only hid
//   itself. A modal form without an owner stays above full-screen windows, and the window
//   brought up last before it stays directly below it.
// - Owned forms stay above their owner and are hidden while it is minimised and shown again
//   when it is restored; the layer does this itself.
// - Form_Activate runs each time the form becomes the active one among the program's windows
//   (the first show included), not when focus comes back from another program.
// - Keys: with key preview on (the default, as every window here wants it) Form_KeyDown sees
//   each key before the focused control; setting KeyCode = 0 swallows it, and a swallowed key
//   types nothing. Then each character it types goes to Form_KeyPress (KeyAscii = 0 swallows
//   it, another value replaces it), then to the control. Form_KeyUp follows on release. Codes
//   are virtual-key codes, Shift is 1 Shift + 2 Ctrl + 4 Alt (keys.h). Text from an input
//   method comes as key-down 229, then one Form_KeyPress per code point; its composition text
//   never reaches the handlers. A character a dead key makes (committed with nothing composed
//   before it) comes as the key of the standard keyboard that types it, where there is one.
//   Keys arriving while a key handler pumps events (DoEvents) are handled after it returns.
// - The window manager's close button (and Alt+F4 where the window manager takes it) arrives
//   as Form_KeyDown(115, 4): the same road as the window's own Alt+F4. F1 that nobody
//   swallowed runs Form_Help (opens the help file) once for a press, not again as it repeats;
//   Alt+Space opens the window menu when the form has one.
// - Unloading from inside one's own handler is safe: the object is deleted later, after the
//   handler has returned. Code after a DoEvents or a modal Show checks IsLoaded(this).
// - Drawing: Image() is the form's kept image (keptimage.h); the paint event copies it out.
#include "keptimage.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QEventLoop;
class QMenu;

enum ShowMode { Modeless = 0, Modal = 1 };

class Form : public QWidget {
    Q_OBJECT
public:
    Form();
    ~Form() override;

    // ---- display
    void Show(ShowMode mode = Modeless, Form* owner = nullptr);
    void Hide();
    // Every road by which a form comes up ends here; an owned form, mapped, asks once more to
    // be left out of the taskbar.
    void setVisible(bool visible) override;
    Form* Owner() const { return m_owner.data(); }
    bool ShowingModal() const { return m_modalLoop != nullptr; }
    // True from construction until Unload has gone through.
    bool Loaded() const { return !m_bUnloaded; }
    // Whether the window has been on the screen at some time.
    bool WasShown() const { return m_bWasShown; }

    void Minimize();
    void Restore();
    bool Minimized() const;

    // Places the form at `area` (the screen, or the screen a pixel narrower) as a full-screen
    // window: the window manager is told so when it is shown, or it fits the window into the
    // space its panels leave and the foot of the window is cut off. Where a window system runs,
    // the form is as large as the screen under `area` from the start, as the window manager
    // makes it. Minimised it is a plain window (a window manager may refuse to minimise a
    // full-screen one) and full-screen again when it comes back.
    void CoverScreen(const QRect& area);
    // The size the form lays itself out and draws its frame in: that of the area it covers,
    // else its own.
    QSize LayoutSize() const { return m_coverArea.isNull() ? size() : m_coverArea.size(); }

    // ---- appearance
    QColor BackColor() const { return m_image.BackColor(); }
    void SetBackColor(const QColor& color) { m_image.SetBackColor(color); }
    KeptImage& Image() { return m_image; }
    const KeptImage& Image() const { return m_image; }

    // ---- keys
    bool KeyPreview() const { return m_bKeyPreview; }
    void SetKeyPreview(bool on) { m_bKeyPreview = on; }
    // Runs a key through this form's handlers as if it had been typed (key-down, the default
    // actions of F1 and Alt+Space, key-up); no character. Synthetic keys use it.
    void SendKey(int KeyCode, int Shift);

    // ---- window menu (restore, minimise, the caller's items; never Close)
    void EnableWindowMenu();
    bool HasWindowMenu() const { return m_windowMenu != nullptr; }
    void AddWindowMenuItem(const QString& text, std::function<void()> action);
    void ShowWindowMenu();
    QMenu* WindowMenu() const { return m_windowMenu; }

    // ---- moving a borderless window by its title image
    // Starts moving the form with the mouse: the window manager's move where it offers one,
    // else the form follows the mouse itself until the button is released.
    void BeginTitleDrag(QPoint globalPressPosition);
    // Makes a left press on `titleImage` start the drag (under a window manager, once the
    // pointer moves with the button held); other buttons do nothing. Only the
    // widgets named here drag: a press on any other control reaches that control, even when
    // the form watches it for something else.
    void DragByTitle(QWidget* titleImage);
    bool Dragging() const { return m_bDragging; }

    // The form it owns that was active last (or this form when none is).
    Form* LastActivePopup();

protected:
    // ---- the handlers windows override
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    // F1 that no handler swallowed.
    virtual void Form_Help();
    // Presses and releases on the form's own surface, not on one of its controls: Button 1
    // left, 2 right, 4 middle; Shift as for keys; positions in the form's pixels.
    virtual void Form_MouseDown(int Button, int Shift, double X, double Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y) { (void)Button, (void)Shift, (void)X, (void)Y; }

    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class KeyRouter;
    friend struct FormRegistryAccess;
    friend bool Unload(Form* form);
    friend void EndProgram();

    void RunLoad();
    void SetOwner(Form* owner);
    // Tells the window manager that a form covering the screen is full-screen.
    void MarkFullScreen();
    void MarkOwned(bool owned);
    void HideOwnedForms();
    void RestoreOwnedForms();
    // Full-screen again, and the owned forms back: the work of a restore.
    void FinishRestore();
    // A restore told of while a minimise was under way, done once the window is on the screen.
    void ResumeDeferredRestore();
    // Made active by the window manager while hidden under a window it owns: hands the keyboard
    // on to that window; false when it keeps it.
    bool PassActivationOn();
    // Key-down through the handlers and default actions; false when swallowed.
    bool KeyDown(int& code, int shift, bool repeated = false);

    KeptImage m_image;
    QPointer<Form> m_owner;
    QPointer<Form> m_lastActivePopup;
    QPointer<Form> m_shownOver;  // a modal form without an owner: the form brought up last before it
    QEventLoop* m_modalLoop = nullptr;
    QMenu* m_windowMenu = nullptr;
    std::vector<QPointer<QWidget>> m_titleImages;
    QPoint m_dragOffset;
    QPoint m_titlePress;  // where the left button went down on a title image, while it waits for a move
    QRect m_coverArea;  // where CoverScreen placed the form; null for a form that does not cover the screen
    bool m_bKeyPreview = true;
    bool m_bUnloaded = false;
    bool m_bWasShown = false;
    bool m_bUnloading = false;
    bool m_bDeletePending = false;
    bool m_bHiddenByOwner = false;
    bool m_bMinimizing = false;  // asked to minimise; the window manager has not told of it yet
    bool m_bRestoreDeferred = false;  // a restore came while minimising and was taken for a step of it
    bool m_bDragging = false;
    bool m_bTitlePressed = false;  // the left button is down on a title image and has not moved yet
    bool m_bTitleMoveAsked = false;  // the window manager was asked to move the form for that press
    QPoint m_titlePressOrigin;       // where the form was at that press
};

// The program's active form, if one of its forms is active (or was the last one active).
Form* ActiveForm();

// Runs the program: `start` loads the first window (whose start-up may run modal dialogs) and
// says whether it stands; then the event loop runs until EndProgram. The result is the exit code.
int RunProgram(const std::function<bool()>& start);
// Ends the program: every form leaves the screen, every modal loop and the event loop return,
// and no window shows again. From then on every form lets a close through instead of taking its
// Alt+F4 road, so nothing is saved twice and nothing can refuse the end. Outside RunProgram
// (tests) it does nothing.
void EndProgram();
bool ProgramEnding();

// Synthetic keys: F1 or Alt+Space to the active window, as a call on that window posted to the
// event loop, so the sender's handler returns first.
void PostKeyToActiveWindow(int KeyCode, int Shift);
void SendF1ToActiveWindow();
void SendAltSpaceToActiveWindow();
