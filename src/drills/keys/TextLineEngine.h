#pragma once
// The typing-line engine of the senior key drill: prompt lines built from the lesson's words,
// the key-down filter of the typed line, the change handler that judges each arriving
// character against the prompt line, the word index at the caret (the shared lesson position
// with the junior key drill), the status in words per minute and the key-mistake counts.
// The window holds the two boxes and the keyboard and renders what the engine keeps here.
//
// One accepted key, as the window drives it:
//     KeyDown k = engine.FilterKeyDown(code, shift);  // code may become 0 (swallowed) or 32
//     if (k.bPressKey) keyboard.PressKey(...);         // then unlock the typed line
//     ... the character goes into the typed line ...
//     Change c = engine.TypedTextChanged(typedLine);   // judge, colour, advance
//     ... later, the keyboard's verdict arrives ...
//     engine.KeyChecked();                             // books the mistake judged above
//
// Mistakes are booked on the character the change handler actually judged wrong, never on
// the next line's first character and never for Backspace; a space expected books nothing.
//
// The word drill runs the same engine with its own rules (Rules below): no hints, no input
// method name, Enter typed as itself and no mistakes booked.
#include "MistakeCountTable.h"

#include "drills/frame/DrillClock.h"
#include "drills/frame/JudgedSound.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TextLineEngine {
public:
    // How a character of either line is shown: untyped black, right grey, wrong red.
    enum class Mark : std::uint8_t { Untyped, Right, Wrong };
    // What the window plays for a judged character.
    using Sound = JudgedSound;

    // What differs between the drills that type lines; the defaults are the senior key drill's.
    struct Rules {
        bool bHints = true;         // the hint line follows the clock and the input method
        bool bEnterAsSpace = true;  // Enter at the trailing space types the space
        bool bMistakes = true;      // wrong characters are booked as key mistakes
    };

    explicit TextLineEngine(DrillClock& clock) : m_clock(clock) {}
    TextLineEngine(DrillClock& clock, Rules rules) : m_clock(clock), m_rules(rules) {}

    const Rules& LineRules() const { return m_rules; }

    // ---- lesson and position
    QStringList Words;
    int WordCount = 0;       // 0: no lesson, every key is refused
    int WordIndex = 0;       // first word not yet placed on a prompt line
    int LineStartIndex = 0;  // first word of the prompt line on the screen
    int StartWordIndex = 0;  // where the present run began (base of the speed)
    std::int16_t CurrentPos = 0;  // characters typed on the present line
    QString CurrentKey;           // the next character to type
    QString PromptLine;           // the line on the screen, every word followed by one space

    // ---- counts
    int KeyCount = 0;
    int RightCount = 0;
    int SoundMode = 1;
    MistakeCountTable MistakeCount;
    bool ImeToggleSeen = false;
    // The input method changed. An input method keeps the Space of its own Ctrl+Space, so only
    // Ctrl comes, and it may come before or after the change is told: a change together with a
    // Ctrl key-down since the last key-down without Ctrl counts as the switch key.
    void ImeSwitched();

    // The look of every character of the prompt line and of the typed line, and the prompt
    // position carrying the marker (-1 when none).
    std::vector<Mark> PromptMarks;
    std::vector<Mark> InputMarks;
    int MarkerPos = -1;

    // Takes a new lesson's words (WordCount follows).
    void SetWords(const QStringList& words);
    // Starts the loaded lesson at a saved index: one outside the lesson starts at word 0.
    void StartAt(int savedIndex);
    // The lesson from its first word again; counts zeroed, the clock stopped at 0. Mistakes
    // are kept for the window's life.
    void Restart();

    // Width in pixels of a text in the prompt font, already rounded.
    using Measure = std::function<int(const QString&)>;
    // One prompt line from `index` on, advancing it past the words taken: words with one space
    // each, as many as fit in lineWidth pixels (trailing space measured); the first word is
    // taken whatever its width. "" when index is past the words.
    static QString BuildWordLine(const QStringList& words, int& index, const Measure& measure, int lineWidth);

    // Puts the next line up (CurrentPos 0, first character marked, typed line to be emptied by
    // the caller). False, changing nothing, when every word has been placed.
    bool ShowWordLine(const Measure& measure, int lineWidth);

    // The word of the present line holding typing position pos: a word is passed once the
    // space after it is typed. WordCount after the lesson's last word.
    int GetWordIndexAt(int pos) const;
    // The lesson position to save: the word at the caret, 0 with no lesson.
    int SavedIndex() const { return WordCount > 0 ? GetWordIndexAt(CurrentPos) : 0; }

    // ---- key filter
    struct KeyDown {
        bool bPressKey = false;  // hand the key (its original code) to the keyboard
        bool bUnlock = false;    // unlock the typed line until key-up
        bool bEnterAsSpace = false;  // Enter at the trailing space types a space
        bool bHint = false;      // show strHint
        QString strHint;
        bool bErrorSound = false;
    };
    // Swallows a key by setting keyCode to 0. Help (F1) and Alt+F4 are the window's and never
    // come here.
    KeyDown FilterKeyDown(int& keyCode, int shift);
    // The hint after a key-up that followed Ctrl+Shift or Ctrl+Space: "The current input
    // method" and the name run on; empty (hint unchanged) when there is nothing to show.
    QString ImeHintAfterKeyUp(const QString& imeName) const;

    // ---- change handler
    struct Change {
        bool bHandled = false;  // the engine took the change (else nothing changed)
        bool bJudged = false;  // a character arrived and was judged
        bool bRight = false;
        Sound sound = Sound::None;
        int nNoteCode = 0;         // for Sound::Note
        bool bNewLine = false;     // the line was complete and the next one is up
        bool bLessonDone = false;  // the lesson's last line was completed (clock stopped)
    };
    // The typed line's text after a change. Ignored while the clock is stopped, with no
    // lesson, and when its length is what the engine already knows (the window's own changes).
    Change TypedTextChanged(const QString& text, const Measure& measure, int lineWidth);

    // The keyboard's verdict on the last press: books the mistake the change handler judged
    // (if any) and gives the key to light next (CurrentKey; "" leaves it). True when booked.
    bool KeyChecked();

    // ---- status
    // Time, speed and accuracy of the running clock (the progress is the frame's, from
    // SavedIndex() and WordCount).
    struct Status {
        int nSeconds = 0;
        int nSpeed = 0;  // words per minute
        bool bAccuracy = false;
        int nAccuracy = 0;
    };
    Status ComputeStatus() const;

private:
    void MarkNext();

    DrillClock& m_clock;
    Rules m_rules;
    bool m_bCtrlSeen = false;
    bool m_bImeSwitched = false;
    QChar m_pendingMistake;  // the character judged wrong, booked at the keyboard's verdict
};
