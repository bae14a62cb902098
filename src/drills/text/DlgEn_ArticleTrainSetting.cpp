/*
 * Offers two groups of three options and hands the chosen numbers back in public fields. The
 * setters turn the caller's numbers into checked buttons, and BtnOk_Click turns the checked
 * buttons back into numbers before it unloads the dialog.
 */
#include "DlgEn_ArticleTrainSetting.h"

#include "drills/frame/drilldialog.h"
#include "frame/optiongroup.h"
#include "platform/formregistry.h"

DlgEn_ArticleTrainSetting::DlgEn_ArticleTrainSetting()
    : Frame1_0(QStringLiteral("Comparison"), this), optUIStyle0(QStringLiteral("Line"), &Frame1_0),
      optUIStyle1(QStringLiteral("Text"), &Frame1_0), optUIStyle2(QStringLiteral("Coverage"), &Frame1_0),
      Frame1_1(this), opnSetting0(&Frame1_1), opnSetting1(&Frame1_1), opnSetting2(&Frame1_1), BtnOk(this),
      BtnCancel(this)
{
    SetUpDrillDialog(*this, 213, BtnOk, BtnCancel);
    const QFont font = DrillDialogFont();
    Frame1_0.setFont(font);
    Frame1_0.setGeometry(30, 50, 105, 112);
    optUIStyle0.setGeometry(16, 26, 73, 21);
    optUIStyle1.setGeometry(16, 54, 73, 21);
    optUIStyle2.setGeometry(16, 82, 73, 21);
    Frame1_1.setFont(font);
    Frame1_1.setGeometry(144, 50, 127, 112);
    // The options run to the frame's edge, so the longest caption is not cut in this font.
    opnSetting0.setGeometry(16, 24, 110, 21);
    opnSetting1.setGeometry(16, 52, 110, 21);
    opnSetting2.setGeometry(16, 80, 110, 21);
    // The button ids are the style numbers themselves, so BtnOk_Click can store the checked id
    // without a conversion.
    m_styles.addButton(&optUIStyle0, 3);
    m_styles.addButton(&optUIStyle1, 4);
    m_styles.addButton(&optUIStyle2, 5);
    // Neither group has a checked option until the caller's setters run.
    CheckOption(m_styles, -1);
    m_sounds.Check(-1);
    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgEn_ArticleTrainSetting::Form_Load()
{
    SkinDrillDialog(*this);
}

// Modes 8 to 10 lie five above their styles: 9 becomes 4 and checks Text, while 7 falls outside
// both ranges and gives -1, which checks nothing.
void DlgEn_ArticleTrainSetting::SetTrainMode(int nMode)
{
    // The page numbers 8 to 10 of the same styles check them too.
    CheckOption(m_styles, nMode >= 8 && nMode <= 10 ? nMode - 5 : nMode >= 3 && nMode <= 5 ? nMode : -1);
}

void DlgEn_ArticleTrainSetting::SetSoundEffect(int nSoundEffect) { m_sounds.Check(nSoundEffect); }

void DlgEn_ArticleTrainSetting::BtnOk_Click()
{
    m_nRetVal = 1;
    // A negative result means no style is checked, and m_nTrainMode must not take it.
    if (const int style = CheckedOption(m_styles); style >= 0)
        m_nTrainMode = style;
    // The present value goes in as the one to keep when no sound is checked.
    m_nRetSoundEffect = m_sounds.Chosen(m_nRetSoundEffect);
    Unload(this);
}

void DlgEn_ArticleTrainSetting::BtnCancel_Click()
{
    // Neither setting field is touched here, so choices made before Cancel do not reach the
    // caller.
    m_nRetVal = 2;
    Unload(this);
}
