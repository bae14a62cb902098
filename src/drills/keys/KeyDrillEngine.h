#pragma once
// The typing logic of the junior key drill and the number-pad drill, apart from their windows:
// the lesson position, the key-down filter, character judging, the key-checked bookkeeping
// and the status figures. The window hands each event over and carries out what comes back
// (hint text, sound, key caps, the end-of-lesson question); nothing here touches a widget.
//
//     DrillClock clock;
//     KeyDrillEngine drill(KeyDrillEngine::Pad::Standard, clock);
//     drill.LoadKeyTrainSetting(ReadKeyTrainSetting(file, appPath, KeyTrainSetting::Drill::Keys));
//     if (drill.InitKeyData(drill.LessonFile) == KeyLesson::LoadResult::Loaded) drill.StartLesson();
//     // per key: KeyDown(code, shift), then KeyPress(character) for what the key types, then,
//     // after the on-screen keyboard's verdict, KeyChecked(isRight).
//
// The key-down filter, in this order:
//   F1                 left alone for help; the clock is not touched
//   Alt+F4             the window's Close
//   no lesson          every other key swallowed
//   Insert, Delete, Tab, paging and arrow keys, every Ctrl combination: swallowed
//   229 (an input method took the key): swallowed, "Please switch to English input", and the
//                      error sound unless sounds are off
//   clock running      hint "Suspended by PAUSE/BREAK"; Pause stops the clock (hint "Input by
//                      the current key suggested") and goes no further
//   clock stopped      every key that gets here starts it (Pause and lone modifiers too),
//                      except on a finished lesson left loaded, which times nothing more
//   then               the standard keyboard takes every key; the number pad takes only the
//                      keypad codes 96 to 111 and swallows the rest
// On the number pad the decimal key is right where "." is due, whatever character the layout
// gives it ("," on many).
// A character whose key was swallowed at key-down is never judged, and nothing is judged
// while no lesson is loaded.
#include "KeyLesson.h"
#include "KeyTrainSetting.h"
#include "MistakeCountTable.h"
#include "fingergroups.h"

#include "drills/frame/DrillClock.h"

#include <QString>
#include <cstdint>

inline const QString kHintSuggested = QStringLiteral("Input by the current key suggested");
inline const QString kHintSuspended = QStringLiteral("Suspended by PAUSE/BREAK");
inline const QString kHintSwitchInput = QStringLiteral("Please switch to English input");

// What a key makes the window play.
enum class KeySound { None, Click, Note, Error };

class KeyDrillEngine {
public:
    enum class Pad { Standard, Numpad };

    KeyDrillEngine(Pad pad, DrillClock& clock);

    Pad Kind() const { return m_pad; }

    // ---- settings and lesson
    // LessonFile, ItemIndex and SoundMode from the settings.
    void LoadKeyTrainSetting(const KeyTrainSetting& setting);
    // The three settings as the window writes them when it is left.
    KeyTrainSetting SavedSetting() const;
    // Reads a lesson file (see KeyLesson for what changes on each result); a file without items
    // also leaves no item and no character due.
    KeyLesson::LoadResult InitKeyData(const QString& path);
    // The loaded lesson from ItemIndex (0 when it names no item), at its first character.
    // False while no lesson is loaded.
    bool StartLesson();
    // The clock stopped at zero, the counts zeroed and the lesson from its first item. The
    // mistake counts stay.
    void RestartKeyTrain();

    // ---- keys
    enum class KeyDownAction {
        Help,      // F1: the form's help, nothing else
        Close,     // Alt+F4: the Close button
        Swallow,   // the key goes no further
        Pause,     // the clock stopped; the key goes no further
        PressKey,  // hand the key to the on-screen keyboard
    };
    struct KeyDownOutcome {
        KeyDownAction action = KeyDownAction::Swallow;
        QString strHint;  // the hint line's new text; empty leaves it
        KeySound sound = KeySound::None;
    };
    KeyDownOutcome KeyDown(int keyCode, int shift);

    struct JudgeOutcome {
        bool bJudged = false;      // false: the character was refused and nothing changed
        bool bRight = false;
        bool bNewItem = false;     // a new item begins: build its key caps
        bool bLessonDone = false;  // ask whether to go on (no sound, no key-cap update)
        KeySound sound = KeySound::None;
        QString strHint;
    };
    // One typed character (its code).
    JudgeOutcome KeyPress(int keyAscii);

    // The on-screen keyboard's verdict on a press, after that press's character was judged.
    // Books a mistake on the expected character when the press was wrong (standard keyboard
    // only); true when the keyboard should now light CurrentKey.
    bool KeyChecked(bool isRight);
    // Whether a (re)started lesson lights its first key: always on the standard keyboard; on
    // the number pad only for a keypad character (the pad keeps its previous key otherwise).
    bool LightsCurrentKey() const;

    // The finger strip of CurrentKey.
    FingerStrip ActiveFinger() const;

    // ---- status
    struct StatusFigures {
        int nSeconds = 0;   // rounded, at least 1
        int nSpeed = 0;     // keys per minute
        int nAccuracy = 0;  // percent; only meaningful with bAccuracy
        bool bAccuracy = false;  // false while nothing was typed: the label keeps its text
    };
    // Progress from the position (kept while no lesson is loaded, never past 100), and the
    // figures of the running clock.
    StatusFigures UpdateStatus();
    // The progress as the frame's activation redraws it: the item reached, never past the count.
    void GetProgress(int& nIndex, int& nCount) const;

    const KeyLesson& Lesson() const { return m_lesson; }
    int ItemCount() const { return m_lesson.ItemCount(); }
    int PromptCount() const { return static_cast<int>(CurrentItem.size()); }
    bool LessonFinished() const { return ItemCount() > 0 && ItemIndex >= ItemCount(); }

    // ---- lesson state, as the drill window names it
    QString LessonFile;
    int ItemIndex = 0;
    QString CurrentItem;
    std::int16_t CurrentPos = 0;
    QString CurrentKey;
    int KeyCount = 0;
    int RightCount = 0;
    std::int16_t Progress = 0;
    int SoundMode = 0;
    MistakeCountTable MistakeCount;  // the standard keyboard's; the number pad keeps none

    DrillClock& Clock() { return m_clock; }

private:
    KeySound RightKeySound() const;
    KeySound ErrorSound() const { return SoundMode != 0 ? KeySound::Error : KeySound::None; }
    void FinishLesson(JudgeOutcome& out);

    Pad m_pad;
    DrillClock& m_clock;
    KeyLesson m_lesson;
    // The last key-down was swallowed, so its characters are not judged.
    bool m_bKeySwallowed = false;
    // The last key-down was the number pad's decimal key: what it types is judged as ".".
    bool m_bPadDecimalKey = false;
};
