#include "frmEn_KeyTrain_Advanced.h"

#include "DlgEn_KeyLesson.h"
#include "DlgEn_KeyTrainSetting.h"
#include "KeyLesson.h"
#include "KeyTrainSetting.h"
#include "keylessonpaths.h"

#include "drills/frame/drillmodules.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "frame/imehelpers.h"
#include "frame/rounding.h"
#include "frame/sounds.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "users/IUserRecord.h"
#include "users/userfolder.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>

DrillFrameConfig frmEn_KeyTrain_Advanced::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Typing Course \\ Key Drill (Senior)");
    c.nFormType = 1;
    c.nStatusRowOffset = 285;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.commands = ShortCommandRow(QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"));
    c.tabs = SeniorKeyDrillTabs();
    c.nOwnTab = ModuleKeySenior;
    c.keyboard = DrillFrameConfig::Keyboard::Standard;
    c.nKeyboardTop = 356;
    c.nDisplayMode = 1;
    return c;
}

frmEn_KeyTrain_Advanced::frmEn_KeyTrain_Advanced() : DrillWindow(Config()), PromptRTB(this), InputRTB(this)
{
    PromptRTB.setObjectName(QStringLiteral("PromptRTB"));
    InputRTB.setObjectName(QStringLiteral("InputRTB"));
    PromptRTB.SetLocked(true);
    PromptRTB.setEnabled(false);
    InputRTB.SetLocked(true);
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
    InputRTB.Change = [this] { InputRTB_Change(); };
    InputRTB.Click = [this] { FocusTypedLine(); };
    if (CXKeyBoard1)
        CXKeyBoard1->KeyChecked = [this](const QString& key, bool isRight) { CXKeyBoard1_KeyChecked(key, isRight); };
}

frmEn_KeyTrain_Advanced::~frmEn_KeyTrain_Advanced() = default;

// ---- opening -------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::BeforeShow() { LayoutInputArea1024(); }

void frmEn_KeyTrain_Advanced::LayoutInputArea1024()
{
    const int L = OriginX;
    const int T = OriginY;
    const QFont font = MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024 + 4);
    PromptRTB.setGeometry(L + 66, T + 130, 858, 50);
    PromptRTB.setFont(font);
    InputRTB.setGeometry(L + 66, T + 190, 858, 50);
    InputRTB.setFont(font);
}

void frmEn_KeyTrain_Advanced::InitKeyTrain()
{
    LoadKeyTrainSetting();
    if (!InitKeyData(LessonFile)) {
        ShowLoadFailure();
        return;
    }
    Engine.StartAt(Engine.WordIndex);
    UpdateStatus(true);
    ShowWordLine();
    if (CXKeyBoard1)
        CXKeyBoard1->SetExpectedKey(Engine.CurrentKey);
}

void frmEn_KeyTrain_Advanced::LoadKeyTrainSetting()
{
    const QString file = CurrentUserSettingsFile();
    KeyTrainSetting setting;
    setting.m_strLessonFile = DefaultKeyLesson(g_strAppPath);
    if (!file.isEmpty())
        setting = ReadKeyTrainSetting(file, g_strAppPath, KeyTrainSetting::Drill::Keys);
    LessonFile = setting.m_strLessonFile;
    Engine.WordIndex = setting.m_nIndex;
    Engine.StartWordIndex = setting.m_nIndex;
    Engine.SoundMode = setting.m_nSoundMode;
}

bool frmEn_KeyTrain_Advanced::InitKeyData(const QString& strFileName)
{
    KeyLesson lesson;
    const KeyLesson::LoadResult result = lesson.LoadLesson(strFileName);
    if (result == KeyLesson::LoadResult::Unreadable)
        return false;
    if (lesson.HasTitleLine())
        labLessonMsg.setText(lesson.Title());
    Engine.SetWords(lesson.Items());
    return result == KeyLesson::LoadResult::Loaded;
}

void frmEn_KeyTrain_Advanced::ShowLoadFailure()
{
    ShowMessage(QStringLiteral("Thesaurus data initialization failure\r\nPlease choose other courses."),
                QStringLiteral("Quillora"), IconInformation, ButtonsOk);
}

void frmEn_KeyTrain_Advanced::RestartKeyTrain()
{
    Engine.Restart();
    UpdateStatus(true);
    ShowWordLine();
    if (CXKeyBoard1)
        CXKeyBoard1->SetExpectedKey(Engine.CurrentKey);
}

// ---- the two lines -------------------------------------------------------------------------

int frmEn_KeyTrain_Advanced::MeasureLine(const QString& text) const
{
    return RoundHalfEven(QFontMetricsF(PromptRTB.font()).horizontalAdvance(text));
}

void frmEn_KeyTrain_Advanced::ShowWordLine()
{
    const auto measure = [this](const QString& text) { return MeasureLine(text); };
    if (!Engine.ShowWordLine(measure, LineWidth()))
        return;
    PromptRTB.SetText(Engine.PromptLine);
    InputRTB.SetText(QString());
    RenderLines();
}

namespace {

QColor MarkColor(TextLineEngine::Mark mark)
{
    switch (mark) {
    case TextLineEngine::Mark::Right:
        return frmEn_KeyTrain_Advanced::RightColor();
    case TextLineEngine::Mark::Wrong:
        return frmEn_KeyTrain_Advanced::WrongColor();
    default:
        return frmEn_KeyTrain_Advanced::UntypedColor();
    }
}

// Colours a box from the engine's marks, one selection per run of equal marks; the caret
// goes back to the end of the text.
void PaintMarks(RichTextBox& box, const std::vector<TextLineEngine::Mark>& marks, int markerPos)
{
    const int n = std::min(static_cast<int>(marks.size()), static_cast<int>(box.Text().size()));
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
    box.SetSelMarker(false);
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && marks[static_cast<size_t>(j)] == marks[static_cast<size_t>(i)])
            ++j;
        box.SetSelStart(i);
        box.SetSelLength(j - i);
        box.SetSelColor(MarkColor(marks[static_cast<size_t>(i)]));
        i = j;
    }
    if (markerPos >= 0 && markerPos < box.Text().size()) {
        box.SetSelStart(markerPos);
        box.SetSelLength(1);
        box.SetSelMarker(true);
    }
    box.SetSelStart(static_cast<int>(box.Text().size()));
}

}  // namespace

void frmEn_KeyTrain_Advanced::RenderLines()
{
    PaintMarks(PromptRTB, Engine.PromptMarks, Engine.MarkerPos);
    // The typed line carries no marker.
    PaintMarks(InputRTB, Engine.InputMarks, -1);
}

void frmEn_KeyTrain_Advanced::FocusTypedLine()
{
    if (InputRTB.isEnabled())
        InputRTB.setFocus();
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
}

// ---- keys ----------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::Form_KeyDown(int& KeyCode, int Shift)
{
    m_bKeyAccepted = false;
    m_bEnterAsSpace = false;
    // Closing and help come before the filter: neither is typing, so neither starts the clock,
    // and both work while no lesson is loaded.
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        DrillWindow::Form_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == Vk::F1)
        return;
    FocusTypedLine();
    InputRTB_KeyDown(KeyCode, Shift);
}

void frmEn_KeyTrain_Advanced::InputRTB_KeyDown(int& KeyCode, int Shift)
{
    const int pressed = KeyCode;
    const TextLineEngine::KeyDown k = Engine.FilterKeyDown(KeyCode, Shift);
    if (k.bErrorSound)
        PlaySoundEffect(QStringLiteral("Error.wav"), false);
    if (k.bHint)
        SetPromptMsg(k.strHint);
    if (k.bPressKey && CXKeyBoard1)
        CXKeyBoard1->PressKey(KeyState(pressed), pressed, Shift);
    m_bEnterAsSpace = k.bEnterAsSpace;
    if (k.bUnlock) {
        InputRTB.SetLocked(false);
        m_bKeyAccepted = true;
    }
}

void frmEn_KeyTrain_Advanced::Form_KeyPress(int& KeyAscii)
{
    // Only the key that passed the filter types, and nothing types without a lesson.
    const int ascii = m_bEnterAsSpace && KeyAscii == Vk::Return ? Vk::Space : KeyAscii;
    KeyAscii = 0;
    if (!m_bKeyAccepted || Engine.WordCount == 0)
        return;
    // Typed characters always go to the end of the typed line.
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
    InputRTB.TypeCharacter(static_cast<char32_t>(ascii));
}

void frmEn_KeyTrain_Advanced::Form_KeyUp(int& KeyCode, int Shift)
{
    InputRTB_KeyUp(KeyCode, Shift);
    m_bKeyAccepted = false;
    m_bEnterAsSpace = false;
}

void frmEn_KeyTrain_Advanced::InputRTB_KeyUp(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    InputRTB.SetLocked(true);
    if (!Engine.ImeToggleSeen)
        return;
    const QString hint = Engine.ImeHintAfterKeyUp(GetCurrentImeName());
    if (!hint.isEmpty())
        SetPromptMsg(hint);
}

void frmEn_KeyTrain_Advanced::InputRTB_Change()
{
    const auto measure = [this](const QString& text) { return MeasureLine(text); };
    const TextLineEngine::Change c = Engine.TypedTextChanged(InputRTB.Text(), measure, LineWidth());
    if (!c.bHandled)
        return;
    PlayJudgedSound(c);
    if (c.bNewLine) {
        PromptRTB.SetText(Engine.PromptLine);
        InputRTB.SetText(QString());
    }
    RenderLines();
    if (c.bLessonDone) {
        LessonDone();
        return;
    }
    FocusTypedLine();
}

void frmEn_KeyTrain_Advanced::PlayJudgedSound(const TextLineEngine::Change& change) const
{
    switch (change.sound) {
    case TextLineEngine::Sound::Type:
        PlaySoundEffect(QStringLiteral("Type.WAV"), false);
        break;
    case TextLineEngine::Sound::Error:
        PlaySoundEffect(QStringLiteral("Error.wav"), false);
        break;
    case TextLineEngine::Sound::Note:
        PlayKeyNote(change.nNoteCode);
        break;
    case TextLineEngine::Sound::None:
        break;
    }
}

void frmEn_KeyTrain_Advanced::LessonDone()
{
    // The question takes the rest of this key (its release goes to the question), so the line
    // is locked here.
    InputRTB.SetLocked(true);
    m_bKeyAccepted = false;
    DrawProgressBar(picProgress, 100);
    QPointer<frmEn_KeyTrain_Advanced> self(this);
    const int answer = ShowMessage(QStringLiteral("You have been completed the courses you selected\r\n"
                                                  "Continued to practice other courses?"),
                                   QStringLiteral("Quillora"), IconQuestion, ButtonsYesNo);
    if (!self || !IsLoaded(this))
        return;
    if (answer == 6)
        BtnSelectLesson_Click();
    else
        RestartKeyTrain();
}

void frmEn_KeyTrain_Advanced::CXKeyBoard1_KeyChecked(const QString& Key, bool IsRight)
{
    // The verdict that counts is the change handler's, on the character it judged.
    (void)Key;
    (void)IsRight;
    Engine.KeyChecked();
    if (Engine.WordCount > 0 && !Engine.CurrentKey.isEmpty() && CXKeyBoard1)
        CXKeyBoard1->SetExpectedKey(Engine.CurrentKey);
}

// ---- status --------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::GetProgress(int& nIndex, int& nCount) const
{
    nIndex = Engine.SavedIndex();
    nCount = Engine.WordCount;
}

void frmEn_KeyTrain_Advanced::UpdateStatus(bool bReset)
{
    ShowProgress();
    if (bReset) {
        ShowSpeed(labSpeed, QStringLiteral("0"), false);
        ShowElapsedTime(labTime, 0);
        ShowAccuracy(labVeracity, 0);
        return;
    }
    const TextLineEngine::Status s = Engine.ComputeStatus();
    ShowSpeed(labSpeed, QString::number(s.nSpeed), false);
    ShowElapsedTime(labTime, static_cast<float>(s.nSeconds));
    if (s.bAccuracy)
        ShowAccuracy(labVeracity, s.nAccuracy);
}

void frmEn_KeyTrain_Advanced::Timer1_Timer()
{
    if (Clock.ClockRunning)
        UpdateStatus(false);
}

void frmEn_KeyTrain_Advanced::AfterActivate()
{
    if (InputRTB.isEnabled())
        InputRTB.setFocus();
}

void frmEn_KeyTrain_Advanced::mousePressEvent(QMouseEvent* event)
{
    const bool onSurface = !childAt(event->position().toPoint());
    DrillWindow::mousePressEvent(event);
    if (onSurface)
        FocusTypedLine();
}

// ---- lesson and sound buttons --------------------------------------------------------------

void frmEn_KeyTrain_Advanced::BtnSelectLesson_Click()
{
    Clock.Stop();
    QPointer<frmEn_KeyTrain_Advanced> self(this);
    QPointer<DlgEn_KeyLesson> dialog = FormInstance<DlgEn_KeyLesson>();
    dialog->ShowKeyLesson();
    dialog->Show(Modal, this);
    if (!self || !IsLoaded(this) || !dialog)
        return;
    const int nRetVal = dialog->m_nRetVal;
    const QString strFileName = dialog->m_strFileName;
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
    if (nRetVal == 2)
        return;
    if (!InitKeyData(strFileName)) {
        ShowLoadFailure();
        return;
    }
    LessonFile = strFileName;
    RestartKeyTrain();
}

void frmEn_KeyTrain_Advanced::BtnSetting_Click()
{
    Clock.Stop();
    QPointer<frmEn_KeyTrain_Advanced> self(this);
    QPointer<DlgEn_KeyTrainSetting> dialog = FormInstance<DlgEn_KeyTrainSetting>();
    dialog->SetSoundEffect(Engine.SoundMode);
    dialog->Show(Modal, this);
    if (!self || !IsLoaded(this) || !dialog)
        return;
    if (dialog->m_nRetVal == 1)
        Engine.SoundMode = dialog->m_nRetSoundEffect;
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
}

// ---- leaving -------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::CloseKeyTrain() { SaveKeyTrainSetting(); }

void frmEn_KeyTrain_Advanced::SaveKeyTrainSetting()
{
    {
        IUserRecord record;
        record.CurrentUser(g_strUserName);
        record.OpenMistakeRecord(0);
        for (int code = MistakeCountTable::kFirstCode; code <= MistakeCountTable::kLastCode; ++code) {
            if (Engine.MistakeCount.Count(code) < 1)
                continue;
            qint16 nFlag = 0;
            record.AddMistakeRecord(QString(QChar(code)), static_cast<qint16>(Engine.MistakeCount.StoredCount(code)),
                                    nFlag);
        }
        record.SaveMistakeRecordFile(0);
    }
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    KeyTrainSetting setting;
    setting.m_strLessonFile = LessonFile;
    setting.m_nIndex = Engine.SavedIndex();
    setting.m_nSoundMode = Engine.SoundMode;
    WriteKeyTrainSetting(file, KeyTrainSetting::Drill::Keys, setting);
}
