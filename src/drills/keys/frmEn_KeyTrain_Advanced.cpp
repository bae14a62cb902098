/*
 * Takes a key lesson from opening to leaving: the saved lesson, position and sound mode are read,
 * the lesson's items go to the line engine, and the first line is put up for typing. Choosing
 * another lesson loads it and starts at its first word, while the sound dialog changes nothing but
 * the mode. On leaving, the mistakes go to the mistake list, then lesson, position and sound mode
 * are written to the user's settings.
 */
#include "frmEn_KeyTrain_Advanced.h"

#include "DlgEn_KeyLesson.h"
#include "DlgEn_KeyTrainSetting.h"
#include "KeyLesson.h"
#include "KeyTrainSetting.h"
#include "keylessonpaths.h"

#include "drills/frame/drillmodules.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "users/userfolder.h"

#include <QPointer>

DrillFrameConfig frmEn_KeyTrain_Advanced::Config()
{
    DrillFrameConfig c = LineDrillConfig();
    c.strTitle = QStringLiteral("Typing Course \\ Key Drill (Senior)");
    c.nFormType = 1;
    c.nStatusRowOffset = 285;
    c.tabs = SeniorKeyDrillTabs();
    c.nOwnTab = ModuleKeySenior;
    return c;
}

frmEn_KeyTrain_Advanced::frmEn_KeyTrain_Advanced() : LineDrillWindow(Config(), TextLineEngine::Rules{})
{
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
}

frmEn_KeyTrain_Advanced::~frmEn_KeyTrain_Advanced() = default;

// ---- opening -------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::BeforeShow() { LayoutInputArea1024(); }

void frmEn_KeyTrain_Advanced::LayoutInputArea1024()
{
    LayoutLines(OriginX + 66, OriginY + 130, 60, 858, 50, MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024 + 4));
}

void frmEn_KeyTrain_Advanced::InitKeyTrain()
{
    LoadKeyTrainSetting();
    if (!InitKeyData(LessonFile)) {
        ShowLoadFailure();
        return;
    }
    // The words must already be in the engine, as the saved index is checked against them: index
    // 120 in a lesson of 80 words starts at word 0.
    Engine.StartAt(Engine.WordIndex);
    UpdateStatus(true);
    ShowWordLine();
    RefreshExpectedKey();
}

void frmEn_KeyTrain_Advanced::LoadKeyTrainSetting()
{
    const QString file = CurrentUserSettingsFile();
    KeyTrainSetting setting;
    // The default lesson counts only when there is no settings file; otherwise the read below
    // replaces the whole setting, this path included.
    setting.m_strLessonFile = DefaultKeyLesson(g_strAppPath);
    if (!file.isEmpty())
        setting = ReadKeyTrainSetting(file, g_strAppPath, KeyTrainSetting::Drill::Keys);
    LessonFile = setting.m_strLessonFile;
    Engine.WordIndex = setting.m_nIndex;
    Engine.StartWordIndex = setting.m_nIndex;
    Engine.SoundMode = setting.m_nSoundMode;
}

// An unreadable file leaves title and words as they were. With any other result the lesson's items
// are already in the engine when the return value is decided.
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
    RefreshExpectedKey();
}

QString frmEn_KeyTrain_Advanced::LessonEndQuestion() const
{
    return QStringLiteral("You have been completed the courses you selected\r\n"
                          "Continued to practice other courses?");
}

// ---- lesson and sound buttons --------------------------------------------------------------

void frmEn_KeyTrain_Advanced::BtnSelectLesson_Click()
{
    Clock.Stop();
    QPointer<DlgEn_KeyLesson> dialog = FormInstance<DlgEn_KeyLesson>();
    dialog->ShowKeyLesson();
    if (!ShowDrillDialog(*dialog))
        return;
    // Both answers are copied out first, because the dialog is unloaded next and its members must
    // not be read after that.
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
    // Set only after the load succeeded, so a failed choice leaves the earlier path to be saved.
    LessonFile = strFileName;
    RestartKeyTrain();
}

void frmEn_KeyTrain_Advanced::BtnSetting_Click()
{
    Clock.Stop();
    QPointer<DlgEn_KeyTrainSetting> dialog = FormInstance<DlgEn_KeyTrainSetting>();
    dialog->SetSoundEffect(Engine.SoundMode);
    if (!ShowDrillDialog(*dialog))
        return;
    if (dialog->m_nRetVal == 1) {
        // Needs the old mode as well as the new one, so it must run before the engine's mode is
        // overwritten.
        KeepChosenEnglishSound(Engine.SoundMode, dialog->m_nRetSoundEffect);
        Engine.SoundMode = dialog->m_nRetSoundEffect;
    }
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
}

// ---- leaving -------------------------------------------------------------------------------

void frmEn_KeyTrain_Advanced::CloseKeyTrain() { SaveKeyTrainSetting(); }

void frmEn_KeyTrain_Advanced::SaveKeyTrainSetting()
{
    // Comes before the settings file check, so the mistakes are handed over even when there is no
    // file to write.
    AddToMistakeList(Engine.MistakeCount);
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    KeyTrainSetting setting;
    setting.m_strLessonFile = LessonFile;
    // The word at the caret, not Engine.WordIndex, which is already past the line on the screen.
    // With words 10 to 17 on the line and the caret in the third, WordIndex is 18 but 12 is saved.
    setting.m_nIndex = Engine.SavedIndex();
    setting.m_nSoundMode = Engine.SoundMode;
    WriteKeyTrainSetting(file, KeyTrainSetting::Drill::Keys, setting);
}
