/*
 * Runs the word drill on top of LineDrillWindow. On opening, the saved settings give a folder, a
 * file stem and a word index; clsEn_IDict reads the list, and StartList copies its words into
 * Engine, which then holds the position. Choosing another list goes the same way but starts at
 * word 0. The three Dictionary fields, ShowExplanation and the engine's state are what
 * SaveWordTrainSetting writes back, so they must keep describing the list that is really loaded.
 * Saving has to come before the list is released.
 */
#include "frmEn_WordTrain.h"

#include "DlgEn_WordLesson.h"
#include "DlgEn_WordTrainSetting.h"

#include "drills/frame/drillmodules.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "users/userfolder.h"

#include <QPointer>

// Static because it runs as an argument of the base constructor, before there is a window object
// to call it on. It starts from the shared line drill values and replaces just the ones that
// differ here.
DrillFrameConfig frmEn_WordTrain::Config()
{
    DrillFrameConfig c = LineDrillConfig();
    c.strTitle = QStringLiteral("Typing Course \\ Word Drill");
    c.nFormType = 2;
    c.nStatusRowOffset = 299;
    c.tabs = WordDrillTabs();
    c.nOwnTab = ModuleWord;
    return c;
}

namespace {

TextLineEngine::Rules WordRules()
{
    TextLineEngine::Rules rules;
    rules.bHints = false;
    rules.bEnterAsSpace = false;
    rules.bMistakes = false;
    return rules;
}

}  // namespace

frmEn_WordTrain::frmEn_WordTrain() : LineDrillWindow(Config(), WordRules())
{
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
}

frmEn_WordTrain::~frmEn_WordTrain() = default;

// ---- opening -------------------------------------------------------------------------------

void frmEn_WordTrain::BeforeShow()
{
    LayoutWordArea1024();
    // The word drill has neither the lesson label of the key drills nor a hint line.
    labLessonMsg.hide();
    labPromptMsg.hide();
}

void frmEn_WordTrain::LayoutWordArea1024()
{
    LayoutLines(OriginX + 70, OriginY + 120, 50, 850, 40, MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024));
}

// The index goes to three places: the engine's two fields, which change as the learner types or
// restarts, and m_nIndexRead, which keeps the value as read in case no list can be loaded.
void frmEn_WordTrain::LoadWordTrainSetting()
{
    // A refused user name has no settings file: every key then takes its default.
    const WordTrainSetting s = ReadWordTrainSetting(CurrentUserSettingsFile(), g_strAppPath);
    DictionaryName = s.m_strDictionaryName;
    DictionaryPath = s.m_strPath;
    DictionaryFile = s.m_strFileName;
    m_nIndexRead = s.m_nIndex;
    Engine.WordIndex = s.m_nIndex;
    Engine.StartWordIndex = s.m_nIndex;
    ShowExplanation = s.m_nShowExplanation;
    Engine.SoundMode = s.m_nSoundMode;
}

// Explanations are allowed for a list from one folder only, and the paths are compared as exact
// text, so a different spelling of the same folder counts as another one. A cleared
// ShowExplanation stays 0 when an allowed list is chosen later, until the settings dialog turns it
// on again.
void frmEn_WordTrain::SetExplanationRule()
{
    ExplanationAllowed = DictionaryPath == WordDictionaryFolder(g_strAppPath);
    if (!ExplanationAllowed)
        ShowExplanation = 0;
}

// The words are copied in list order, so word i in the engine is record i of m_clsDict and a saved
// index fits both. m_clsDict must exist when this is called.
void frmEn_WordTrain::StartList(int index)
{
    QStringList words;
    const int n = m_clsDict->GetWordAmount();
    words.reserve(n);
    for (int i = 0; i < n; ++i)
        words.append(m_clsDict->GetWord(i));
    // The words go in before the position, because StartAt checks the index against the list it
    // has been given.
    Engine.SetWords(words);
    // StartAt turns an index outside the list (negative, or at or past its end) into word 0.
    Engine.StartAt(index);
    ShowWordLine();
    UpdateStatus(true);
    RefreshExpectedKey();
}

void frmEn_WordTrain::InitWordTrain()
{
    LoadWordTrainSetting();
    m_clsDict = std::make_unique<clsEn_IDict>();
    // On failure the window stays open without words. The three Dictionary fields keep what the
    // settings named, so closing writes the same list back and the next opening tries it again.
    if (!m_clsDict->InitDictionary(DictionaryPath, DictionaryFile)) {
        ShowMessage(QStringLiteral("Thesaurus data initialize failure\r\nPlease choose other file."),
                    QStringLiteral("Quillora"), IconInformation, ButtonsOk);
        return;
    }
    SetExplanationRule();
    StartList(Engine.WordIndex);
}

// Serves both a repeat of the same list and a newly chosen one, since StartList fetches the words
// from m_clsDict again either way.
void frmEn_WordTrain::RestartWordTrain()
{
    Engine.Restart();
    // The line goes up before the status, so the progress is the new line's.
    StartList(0);
}

// ---- typing --------------------------------------------------------------------------------

void frmEn_WordTrain::AfterChange() { InputRTB.SetSelStart(Engine.CurrentPos); }

QString frmEn_WordTrain::LessonEndQuestion() const
{
    return QStringLiteral("You have been completed all the words in") + DictionaryName
           + QStringLiteral(".\r\nContinued to practice other thesaurus?");
}

int frmEn_WordTrain::GetWordIndexAt(int position) const
{
    return m_clsDict ? Engine.GetWordIndexAt(position) : 0;
}

// ---- list and settings buttons -------------------------------------------------------------

void frmEn_WordTrain::BtnSelectLesson_Click()
{
    Clock.Stop();
    QPointer<DlgEn_WordLesson> dialog = FormInstance<DlgEn_WordLesson>();
    if (!ShowDrillDialog(*dialog))
        return;
    // The results are copied out first, because the dialog is unloaded before they are used.
    const int nRetVal = dialog->m_nRetVal;
    const QString strPath = dialog->m_strPath;
    const QString strFileName = dialog->m_strFileName;
    const QString strName = dialog->m_strDictionaryName;
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
    if (nRetVal == 2)
        return;
    if (!m_clsDict)
        m_clsDict = std::make_unique<clsEn_IDict>();
    // The Dictionary fields change only after the new list has loaded. On a failure the old list,
    // its name and the learner's position all stay, and typing can go on where it was.
    if (!m_clsDict->InitDictionary(strPath, strFileName)) {
        ShowMessage(QStringLiteral("Thesaurus data initialization failure\r\nPlease choose other file."),
                    QStringLiteral("Quillora"), IconInformation, ButtonsOk);
        return;
    }
    DictionaryPath = strPath;
    DictionaryFile = strFileName;
    DictionaryName = strName;
    SetExplanationRule();
    RestartWordTrain();
}

void frmEn_WordTrain::BtnSetting_Click()
{
    Clock.Stop();
    QPointer<DlgEn_WordTrainSetting> dialog = FormInstance<DlgEn_WordTrainSetting>();
    dialog->SetSoundEffect(Engine.SoundMode);
    dialog->SetShowExplanation(ShowExplanation, ExplanationAllowed);
    if (!ShowDrillDialog(*dialog))
        return;
    if (dialog->m_nRetVal != 2) {
        // Must run before the next line overwrites Engine.SoundMode: it compares the old mode with
        // the chosen one and keeps the choice only when they differ.
        KeepChosenEnglishSound(Engine.SoundMode, dialog->m_nRetSoundEffect);
        Engine.SoundMode = dialog->m_nRetSoundEffect;
        ShowExplanation = ExplanationAllowed ? dialog->m_nShowExplanation : std::int16_t{0};
    }
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
}

// ---- leaving -------------------------------------------------------------------------------

void frmEn_WordTrain::CloseWordTrain()
{
    // Saved while the list still exists: with m_clsDict gone, GetWordIndexAt returns 0 and the
    // learner's place would be lost.
    SaveWordTrainSetting();
    m_clsDict.reset();
}

void frmEn_WordTrain::SaveWordTrainSetting()
{
    // An empty path means the user has no settings file, so nothing is written. Otherwise, if word
    // 37 was read but its list could not be loaded, 37 is written back.
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    WordTrainSetting s;
    s.m_strDictionaryName = DictionaryName;
    s.m_strPath = DictionaryPath;
    s.m_strFileName = DictionaryFile;
    // With no list loaded there is no word under the caret; the place read is kept.
    s.m_nIndex = Engine.WordCount > 0 ? GetWordIndexAt(Engine.CurrentPos) : m_nIndexRead;
    s.m_nShowExplanation = ShowExplanation;
    s.m_nSoundMode = Engine.SoundMode;
    WriteWordTrainSetting(file, s);
}
