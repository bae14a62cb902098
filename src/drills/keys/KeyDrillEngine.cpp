#include "KeyDrillEngine.h"

#include "frame/rounding.h"
#include "platform/keychars.h"
#include "platform/keys.h"

#include <algorithm>

KeyDrillEngine::KeyDrillEngine(Pad pad, DrillClock& clock) : m_pad(pad), m_clock(clock) {}

// ---- settings and lesson -------------------------------------------------------------------

void KeyDrillEngine::LoadKeyTrainSetting(const KeyTrainSetting& setting)
{
    LessonFile = setting.m_strLessonFile;
    ItemIndex = setting.m_nIndex;
    SoundMode = setting.m_nSoundMode;
}

KeyTrainSetting KeyDrillEngine::SavedSetting() const
{
    KeyTrainSetting setting;
    setting.m_strLessonFile = LessonFile;
    setting.m_nIndex = ItemIndex;
    setting.m_nSoundMode = SoundMode;
    return setting;
}

KeyLesson::LoadResult KeyDrillEngine::InitKeyData(const QString& path)
{
    const KeyLesson::LoadResult result = m_lesson.LoadLesson(path);
    // An emptied lesson has nothing left to type: no character is due any more.
    if (result == KeyLesson::LoadResult::NoItems) {
        CurrentItem.clear();
        CurrentKey.clear();
        CurrentPos = 0;
    }
    return result;
}

bool KeyDrillEngine::StartLesson()
{
    if (ItemCount() == 0)
        return false;
    ItemIndex = KeyLesson::StartIndex(ItemIndex, ItemCount());
    CurrentPos = 0;
    CurrentItem = m_lesson.Item(ItemIndex);
    CurrentKey = CurrentItem.left(1);
    return true;
}

void KeyDrillEngine::RestartKeyTrain()
{
    m_clock.Reset();
    KeyCount = 0;
    RightCount = 0;
    ItemIndex = 0;
    StartLesson();
}

// ---- keys ----------------------------------------------------------------------------------

KeyDrillEngine::KeyDownOutcome KeyDrillEngine::KeyDown(int keyCode, int shift)
{
    KeyDownOutcome out;
    m_bKeySwallowed = true;
    m_bPadDecimalKey = false;
    // Help and leaving come before the drill's own filter: reading help is no typing time,
    // and a window without a lesson can still be left.
    if (keyCode == Vk::F1) {
        out.action = KeyDownAction::Help;
        return out;
    }
    if (keyCode == Vk::F4 && (shift & AltMask)) {
        out.action = KeyDownAction::Close;
        return out;
    }
    if (ItemCount() == 0)
        return out;
    if (keyCode == Vk::Insert || keyCode == Vk::Delete || keyCode == Vk::Tab
        || (keyCode >= Vk::PageUp && keyCode <= Vk::Down))
        return out;
    if (shift & CtrlMask)
        return out;
    if (keyCode == Vk::ProcessKey) {
        out.sound = ErrorSound();
        out.strHint = kHintSwitchInput;
        return out;
    }
    if (LessonFinished()) {
        // Nothing is left to time: a key that types a character asks again whether to go on,
        // and one that types none must not set the clock running on the finished lesson.
    } else if (m_clock.ClockRunning) {
        out.strHint = kHintSuspended;
        if (keyCode == Vk::Pause) {
            m_clock.Stop();
            out.strHint = kHintSuggested;
            out.action = KeyDownAction::Pause;
            return out;
        }
    } else {
        m_clock.Start();
        out.strHint = kHintSuggested;
    }
    if (m_pad == Pad::Numpad && (keyCode < Vk::Numpad0 || keyCode > Vk::Divide))
        return out;
    m_bKeySwallowed = false;
    m_bPadDecimalKey = m_pad == Pad::Numpad && IsKeypadDecimalKey(keyCode);
    out.action = KeyDownAction::PressKey;
    return out;
}

KeySound KeyDrillEngine::RightKeySound() const
{
    switch (SoundMode) {
    case 1: return KeySound::Click;
    case 2: return KeySound::Note;
    default: return KeySound::None;
    }
}

void KeyDrillEngine::FinishLesson(JudgeOutcome& out)
{
    m_clock.Stop();
    Progress = 100;
    out.bLessonDone = true;
    out.sound = KeySound::None;
}

KeyDrillEngine::JudgeOutcome KeyDrillEngine::KeyPress(int keyAscii)
{
    JudgeOutcome out;
    if (m_bKeySwallowed || ItemCount() == 0 || keyAscii <= 0)
        return out;
    out.bJudged = true;
    // A finished lesson left loaded (the chooser was cancelled) counts nothing more: the
    // next character asks again whether to go on.
    if (LessonFinished()) {
        FinishLesson(out);
        return out;
    }
    KeyCount += 1;
    const char32_t cp = static_cast<char32_t>(keyAscii);
    const QString typed = QString::fromUcs4(&cp, 1);
    // Letters in either case; every other character exactly. The pad's decimal key is the
    // lesson's point whatever separator the learner's layout makes it type: the pad has no
    // other key for ".".
    out.bRight = !CurrentKey.isEmpty()
                 && (typed.toUpper() == CurrentKey.toUpper() || (m_bPadDecimalKey && CurrentKey == u'.'));
    if (!out.bRight) {
        out.sound = ErrorSound();
        out.strHint = kHintSuggested;
        return out;
    }
    RightCount += 1;
    CurrentPos = static_cast<std::int16_t>(CurrentPos + 1);
    if (CurrentPos < PromptCount()) {
        CurrentKey = CurrentItem.mid(CurrentPos, 1);
    } else {
        CurrentPos = 0;
        ItemIndex += 1;
        if (ItemIndex >= ItemCount()) {
            FinishLesson(out);
            return out;
        }
        CurrentItem = m_lesson.Item(ItemIndex);
        CurrentKey = CurrentItem.left(1);
        out.bNewItem = true;
    }
    out.sound = RightKeySound();
    return out;
}

bool KeyDrillEngine::KeyChecked(bool isRight)
{
    if (ItemCount() == 0 || CurrentKey.isEmpty())
        return false;
    if (m_pad == Pad::Numpad)
        return IsKeypadCharacter(CurrentKey);
    // A finished lesson left loaded books nothing: its last key is no longer being typed.
    if (!isRight && !LessonFinished())
        MistakeCount.AddMistake(CurrentKey);
    return true;
}

bool KeyDrillEngine::LightsCurrentKey() const
{
    return m_pad == Pad::Standard || IsKeypadCharacter(CurrentKey);
}

FingerStrip KeyDrillEngine::ActiveFinger() const
{
    return m_pad == Pad::Numpad ? KeypadFingerStrip(CurrentKey) : StandardFingerStrip(CurrentKey);
}

// ---- status --------------------------------------------------------------------------------

void KeyDrillEngine::GetProgress(int& nIndex, int& nCount) const
{
    nCount = ItemCount();
    nIndex = std::min(ItemIndex, nCount);
}

KeyDrillEngine::StatusFigures KeyDrillEngine::UpdateStatus()
{
    int nIndex = 0;
    int nCount = 0;
    GetProgress(nIndex, nCount);
    if (nCount != 0)
        Progress = static_cast<std::int16_t>(static_cast<long long>(nIndex) * 100 / nCount);

    StatusFigures figures;
    figures.nSeconds = RoundSeconds(m_clock.Seconds());
    figures.nSpeed = static_cast<int>(static_cast<long long>(KeyCount) * 60 / figures.nSeconds);
    if (KeyCount != 0) {
        figures.bAccuracy = true;
        figures.nAccuracy = static_cast<int>(static_cast<long long>(RightCount) * 100 / KeyCount);
    }
    return figures;
}
