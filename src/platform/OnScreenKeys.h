#pragma once
// The common body of the on-screen keyboard and number pad: a set of key caps laid out in key
// units and drawn by the control itself, one expected key lit, the last pressed key shown, and
// the key-checked callback.
//
// Order of the callback. PressKey judges the press at once, against the expected key of that
// moment, but hands the verdict to KeyChecked through a queued call: it runs when the event
// loop next dispatches posted events, that is after the window has finished the key event in
// which it called PressKey, the character handler of that key (a form's key-press handler or
// the change handler of its typing box) included. A window therefore reads its own advanced
// state in KeyChecked, as the drills expect. Every PressKey gives exactly one KeyChecked, in
// the order of the presses; a handler that lets events run (the finger guide's pump) receives
// it there, which is after its own judging. When the window system hands over several keys
// before the loop runs, the next PressKey first delivers what is still waiting, since the
// window has finished the earlier keys by then: each verdict still follows the handling of
// its own key and comes before the next press is judged. A control destroyed before then
// raises nothing. This needs only that a window handle the character of a key in the same key
// event as its key-down, which is how forms deliver keys (key-down, character, then the next
// event).
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPainter;

class OnScreenKeys : public QWidget {
public:
    // Raised once per PressKey, after the window's handling of that key (see above): the
    // character the key typed (or its cap's name when it types none) and whether the press was
    // right.
    std::function<void(const QString& key, bool isRight)> KeyChecked;

    // The one-character string of the key to light; any other text lights nothing.
    void SetExpectedKey(const QString& key);
    QString ExpectedKey() const { return m_expectedKey; }

    // A key press as the window saw it: the system's state of that key (negative while down,
    // bit 0 its toggle, which is how CapsLock is followed), its virtual-key code and the Shift
    // mask (1 Shift, 2 Ctrl, 4 Alt). Shows the press, judges it and queues KeyChecked.
    void PressKey(int keyState, int keyCode, int shift);

    // The virtual-key codes of the caps lit now: the key and the Shift shown with it, 0 for none.
    int LitKeyCode() const;
    int LitShiftCode() const;
    // The virtual-key code of the cap shown pressed, 0 for none.
    int PressedKeyCode() const;

    // The large-key set: larger legends, for the 1024-pixel layout.
    void SetLargeKeys(bool large);
    bool LargeKeys() const { return m_largeKeys; }

    // How long a press stays shown, in milliseconds.
    static constexpr int kPressShownMs = 350;

protected:
    // Finger of a key: 0 to 3 the left little, ring, middle and index fingers, 4 to 7 the right
    // index, middle, ring and little fingers, 8 the thumbs, -1 none (keys outside typing).
    struct KeyCap {
        QRectF unitRect;     // in key units
        int code = 0;        // virtual-key code; shown pressed for that code
        QString lower;       // legend of the unshifted key (a letter's capital for letters)
        QString upper;       // legend of the shifted character, empty when none
        int finger = -1;
        bool home = false;   // a home-row key
        bool bump = false;   // a home key with a raised mark (F, J, keypad 5)
        bool small = false;  // a named key (Tab, Shift, F1...) with a small legend
    };

    OnScreenKeys(QWidget* parent, double unitsWide, double unitsHigh);

    void AddKey(const KeyCap& cap);

    // The caps to light for the expected key: the key itself and, when needed, a Shift key;
    // -1 for none.
    virtual void FindLitKeys(const QString& expected, int& keyIndex, int& shiftIndex) const = 0;
    // Whether a press is right against the expected key; `typed` is what the key types.
    virtual bool JudgePress(int keyCode, int shift, QChar typed) const = 0;
    // What the key types, for judging and for the callback's text: what the key press being
    // handled typed on the learner's layout, else what the key types on a US keyboard.
    virtual QChar TypedCharacter(int keyCode, int shift) const;
    // The cap shown pressed for a key code, -1 when the control has none.
    virtual int CapOfCode(int keyCode) const;
    // Keys tinted all over in their finger's colour, or white with a finger stripe.
    void SetTinted(bool tinted);
    // Re-reads the lit keys after a change of the judging rules.
    void RefreshLitKeys();

    bool CapsLockOn() const { return m_capsLock; }
    const QList<KeyCap>& Caps() const { return m_caps; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Hands the oldest waiting verdict to KeyChecked; false when none waits.
    bool DeliverOneCheck();
    void DeliverPendingChecks();
    QRectF CapRect(const KeyCap& cap) const;
    // The pixels a cap can cover in any state (lit halo, pressed lip included).
    QRect CapArea(int index) const;
    // Repaints one cap and what its halo may cover; nothing for -1.
    void UpdateCap(int index);
    double UnitPixels() const;
    // A cap's look depends on these alone.
    enum CapState { Lit = 1, Pressed = 2, PressedRight = 4 };
    int StateOf(int index) const;
    void DrawCap(QPainter& painter, int index, int state) const;
    // The keyboard's body and each cap in each state are drawn once into pictures, so a key
    // press copies the caps it changes instead of drawing their shapes and legends again.
    const QImage& BodyPicture() const;
    const QImage& CapPicture(int index, int state) const;
    void DropPictures();

    QList<KeyCap> m_caps;
    double m_unitsWide;
    double m_unitsHigh;
    QString m_expectedKey;
    int m_litIndex = -1;
    int m_litShiftIndex = -1;
    int m_pressedIndex = -1;
    bool m_pressedRight = true;
    bool m_capsLock = false;
    bool m_largeKeys = false;
    bool m_tinted = true;
    QTimer m_pressTimer;
    // Verdicts judged and not yet handed to KeyChecked, oldest first.
    struct PendingCheck {
        QString key;
        bool isRight = true;
    };
    QList<PendingCheck> m_pendingChecks;
    mutable QImage m_body;
    mutable QHash<int, QImage> m_capPictures;  // index * 8 + state -> picture of CapArea(index)
};
