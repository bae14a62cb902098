#include "KeyDrillWindow.h"

#include "DlgEn_KeyLesson.h"
#include "keylessonpaths.h"
#include "promptkeys.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/labels.h"
#include "frame/skinservices.h"
#include "frame/sounds.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "users/userfolder.h"

#include <QPointer>

namespace {

const QColor kTypedLetter(255, 164, 84);
const QColor kPromptBack(233, 233, 233);

}  // namespace

QString LessonFailureMessage(const QString& strSecondLine)
{
    return QStringLiteral("Thesaurus data initialization failure\r\n") + strSecondLine;
}

KeyDrillWindow::KeyDrillWindow(DrillFrameConfig config, KeyDrillEngine::Pad pad)
    : DrillWindow(std::move(config)), m_engine(pad, Clock)
{
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
    if (OnScreenKeys* keys = Keyboard())
        keys->KeyChecked = [this](const QString& key, bool isRight) { Keyboard_KeyChecked(key, isRight); };
}

KeyDrillWindow::~KeyDrillWindow()
{
    if (OnScreenKeys* keys = Keyboard())
        keys->KeyChecked = nullptr;
}

OnScreenKeys* KeyDrillWindow::Keyboard() const
{
    if (CXKeyBoard1)
        return CXKeyBoard1;
    return XNumBoard1;
}

KeyTrainSetting::Drill KeyDrillWindow::SettingDrill() const
{
    return m_engine.Kind() == KeyDrillEngine::Pad::Numpad ? KeyTrainSetting::Drill::Numpad
                                                          : KeyTrainSetting::Drill::Keys;
}

QString KeyDrillWindow::ChooserFailureMessage() const
{
    return LessonFailureMessage(QStringLiteral("Please choose other courses."));
}

// ---- lesson --------------------------------------------------------------------------------

void KeyDrillWindow::InitKeyTrain()
{
    LoadKeyTrainSetting();
    if (!InitKeyData(m_engine.LessonFile)) {
        ShowMessage(LessonFailureMessage(QStringLiteral("Please choose other courses.")), QStringLiteral("Quillora"),
                    IconInformation, ButtonsOk);
        return;
    }
    m_engine.StartLesson();
    UpdateStatus(true);
    ShowFirstPrompt();
}

void KeyDrillWindow::LoadKeyTrainSetting()
{
    // A refused user name has no settings file: the drill then starts from the defaults.
    const QString file = CurrentUserSettingsFile();
    KeyTrainSetting setting;
    if (!file.isEmpty()) {
        setting = ReadKeyTrainSetting(file, g_strAppPath, SettingDrill());
    } else {
        setting.m_strLessonFile = SettingDrill() == KeyTrainSetting::Drill::Numpad ? DefaultNumpadLesson(g_strAppPath)
                                                                                : DefaultKeyLesson(g_strAppPath);
    }
    m_engine.LoadKeyTrainSetting(setting);
}

bool KeyDrillWindow::InitKeyData(const QString& strPath)
{
    const KeyLesson::LoadResult result = m_engine.InitKeyData(strPath);
    if (result != KeyLesson::LoadResult::Unreadable && m_engine.Lesson().HasTitleLine())
        labLessonMsg.setText(m_engine.Lesson().Title());
    if (result == KeyLesson::LoadResult::NoItems) {
        // The drill takes no key now: no cap, key or finger may still ask for one of the
        // lesson that was there before.
        RemovePromptKeys();
        ShowActiveFinger();
        if (OnScreenKeys* keys = Keyboard())
            keys->SetExpectedKey(QString());
    }
    return result == KeyLesson::LoadResult::Loaded;
}

void KeyDrillWindow::RestartKeyTrain()
{
    m_engine.RestartKeyTrain();
    UpdateStatus(true);
    if (m_engine.ItemCount() != 0)
        ShowFirstPrompt();
}

void KeyDrillWindow::ShowFirstPrompt()
{
    CreatePromptKeys();
    // The number pad lights neither a cap nor a pad key for a character it does not have.
    if (m_engine.LightsCurrentKey()) {
        UpdatePromptKeys();
        if (OnScreenKeys* keys = Keyboard())
            keys->SetExpectedKey(m_engine.CurrentKey);
    } else {
        // No finger of the last lesson stays lit over a key the pad does not have.
        ShowActiveFinger();
    }
}

void KeyDrillWindow::CloseKeyTrain() { SaveSettings(); }

// ---- key caps and finger guide -------------------------------------------------------------

void KeyDrillWindow::RemovePromptKeys()
{
    for (PictureBox* cap : m_promptKeys)
        delete cap;
    m_promptKeys.clear();
    PromptCount = 0;
}

void KeyDrillWindow::CreatePromptKeys()
{
    RemovePromptKeys();
    PromptCount = m_engine.PromptCount();
    if (PromptCount == 0)
        return;
    SkinScope skin(SkinPath);
    const QImage face = skin.Bitmap(QStringLiteral("ICON_KEY_NORMAL"));
    // The row is centred and never wrapped; the lessons keep their items short enough. An item
    // of a file that is no lesson can be thousands of characters long: only the caps that show
    // on the window are made, as making a child window for each of the others froze the drill
    // for seconds (the cost grows with the square of their number).
    const qint64 x0 = PromptCenterX - (qint64(PromptPitch) * PromptCount) / 2;
    m_promptKeys.assign(static_cast<size_t>(PromptCount), nullptr);
    for (int i = 0; i < PromptCount; ++i) {
        const qint64 left = x0 + qint64(PromptPitch) * i;
        if (left + face.width() <= 0 || left >= width())
            continue;
        auto* cap = new PictureBox(this);
        cap->setObjectName(QStringLiteral("PromptKey") + QString::number(i));
        cap->Image().SetBackColor(kPromptBack);
        cap->setGeometry(static_cast<int>(left), PromptTop, face.width(), face.height());
        m_promptKeys[static_cast<size_t>(i)] = cap;
        DrawPromptKey(i, QStringLiteral("ICON_KEY_NORMAL"), Qt::black);
        cap->show();
    }
}

void KeyDrillWindow::DrawPromptKey(int nIndex, const QString& strBitmap, const QColor& color)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_promptKeys.size()) || !m_promptKeys[static_cast<size_t>(nIndex)])
        return;
    KeptImage& image = m_promptKeys[static_cast<size_t>(nIndex)]->Image();
    SkinScope skin(SkinPath);
    image.Clear();
    image.Copy(0, 0, skin.Bitmap(strBitmap));
    image.FontName = QStringLiteral("Arial");
    image.FontSize = KeyFontSize;
    image.FontBold = false;
    image.ForeColor = color;
    image.CurrentX = PromptLetterX;
    image.CurrentY = PromptLetterY;
    image.Print(PromptKeyLegend(m_engine.CurrentItem, nIndex));
}

void KeyDrillWindow::UpdatePromptKeys()
{
    if (PromptCount == 0)
        return;
    const int pos = m_engine.CurrentPos;
    if (pos > 0)
        DrawPromptKey(pos - 1, QStringLiteral("ICON_KEY_NORMAL"), kTypedLetter);
    DrawPromptKey(pos, QStringLiteral("ICON_KEY_ON"), Qt::black);
    ShowActiveFinger();
}

void KeyDrillWindow::ShowActiveFinger()
{
    if (!picActivateFinger)
        return;
    const FingerStrip strip = m_engine.ActiveFinger();
    SkinScope skin(SkinPath);
    const QImage lit = skin.Bitmap(QStringLiteral("HAND_ON"));
    // As tall as the hands, so the strip never covers the hint line below them.
    picActivateFinger->setGeometry(HandX + strip.x - HandCropX, HandY, strip.width, lit.height());
    KeptImage& image = picActivateFinger->Image();
    image.Clear();
    if (strip.width > 0)
        image.CopyRect(0, 0, lit, strip.x, 0, strip.width, lit.height());
}

// ---- keys ----------------------------------------------------------------------------------

void KeyDrillWindow::PlayKeySound(KeySound sound, int nKeyAscii)
{
    switch (sound) {
    case KeySound::None: break;
    case KeySound::Click: PlaySoundEffect(QStringLiteral("Type.WAV"), false); break;
    case KeySound::Note: PlayKeyNote(nKeyAscii); break;
    case KeySound::Error: PlaySoundEffect(QStringLiteral("Error.wav"), false); break;
    }
}

void KeyDrillWindow::Form_KeyDown(int& KeyCode, int Shift)
{
    const KeyDrillEngine::KeyDownOutcome out = m_engine.KeyDown(KeyCode, Shift);
    PlayKeySound(out.sound, 0);
    if (!out.strHint.isEmpty())
        SetPromptMsg(out.strHint);
    switch (out.action) {
    case KeyDrillEngine::KeyDownAction::Help:
        return;  // the form opens help; the clock is not touched
    case KeyDrillEngine::KeyDownAction::Close:
        KeyCode = 0;
        BtnClose_Click();
        return;
    case KeyDrillEngine::KeyDownAction::Swallow:
    case KeyDrillEngine::KeyDownAction::Pause:
        KeyCode = 0;
        return;
    case KeyDrillEngine::KeyDownAction::PressKey:
        if (OnScreenKeys* keys = Keyboard())
            keys->PressKey(static_cast<int>(KeyState(KeyCode)), KeyCode, Shift);
        return;
    }
}

void KeyDrillWindow::Form_KeyPress(int& KeyAscii)
{
    const KeyDrillEngine::JudgeOutcome out = m_engine.KeyPress(KeyAscii);
    if (!out.bJudged)
        return;
    if (!out.strHint.isEmpty())
        SetPromptMsg(out.strHint);
    if (out.bLessonDone) {
        EndOfLesson();
        return;
    }
    if (out.bNewItem)
        CreatePromptKeys();
    PlayKeySound(out.sound, KeyAscii);
    if (out.bRight)
        UpdatePromptKeys();
}

void KeyDrillWindow::Keyboard_KeyChecked(const QString& strKey, bool IsRight)
{
    (void)strKey;
    if (!Loaded())
        return;
    if (m_engine.KeyChecked(IsRight))
        if (OnScreenKeys* keys = Keyboard())
            keys->SetExpectedKey(m_engine.CurrentKey);
}

void KeyDrillWindow::EndOfLesson()
{
    // The labels keep the last tick's figures until the answer.
    DrawProgressBar(picProgress, 100);
    Progress = 100;
    const int answer = ShowMessage(QStringLiteral("You have been completed the courses you selected\r\n"
                                                  "Continued to practice other courses?"),
                                   QStringLiteral("Quillora"), IconQuestion, ButtonsYesNo);
    // Left unanswered because the program is ending: the close routine has saved this lesson,
    // and a restart would show the drill, and build the home screen, again on the way out.
    if (!IsLoaded(this) || ProgramEnding())
        return;
    if (answer == 6) {
        BtnSelectLesson_Click();
        return;
    }
    RestartKeyTrain();
    AfterRestartByNo();
}

// ---- status and buttons --------------------------------------------------------------------

void KeyDrillWindow::UpdateStatus(bool bReset)
{
    const KeyDrillEngine::StatusFigures figures = m_engine.UpdateStatus();
    Progress = m_engine.Progress;
    DrawProgressBar(picProgress, Progress);
    if (bReset) {
        ShowSpeed(labSpeed, QStringLiteral("0"), true);
        ShowElapsedTime(labTime, 0);
        ShowAccuracy(labVeracity, 0);
        return;
    }
    ShowSpeed(labSpeed, QString::number(figures.nSpeed), true);
    ShowElapsedTime(labTime, static_cast<float>(figures.nSeconds));
    if (figures.bAccuracy)
        ShowAccuracy(labVeracity, figures.nAccuracy);
}

void KeyDrillWindow::Timer1_Timer()
{
    if (Clock.ClockRunning)
        UpdateStatus(false);
}

void KeyDrillWindow::BtnSelectLesson_Click()
{
    Clock.Stop();
    QPointer<DlgEn_KeyLesson> dlg = FormInstance<DlgEn_KeyLesson>();
    if (m_engine.Kind() == KeyDrillEngine::Pad::Numpad)
        dlg->ShowNumpadLesson();
    else
        dlg->ShowKeyLesson();
    dlg->Show(Modal, this);
    if (!dlg || !IsLoaded(this))
        return;
    const int nRetVal = dlg->m_nRetVal;
    const QString strFileName = dlg->m_strFileName;
    Unload(dlg);
    if (nRetVal == 2)
        return;
    if (!InitKeyData(strFileName)) {
        ShowMessage(ChooserFailureMessage(), QStringLiteral("Quillora"), IconInformation, ButtonsOk);
        return;
    }
    m_engine.LessonFile = strFileName;
    RestartKeyTrain();
}
