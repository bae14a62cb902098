/*
 * Lets the user pick the source of a typing test: a supplied text, a file of their own, or free
 * input without a text. Two independent button groups hold the choice, one for the source and one
 * for the supplied text, and the handlers keep them, the Browse button and the path label in step.
 * OK turns that state into m_sFileName, offers to print the text, and only then marks the dialog
 * as confirmed and hides it. The caller reads the result from the hidden dialog.
 */
#include "DlgTestSelect.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Globals.h"
#include "frame/dialogsetup.h"
#include "platform/codepage.h"
#include "platform/events.h"
#include "platform/filedialogs.h"
#include "platform/files.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/printing.h"

#include <QFileInfo>

namespace {

const QString kTextFilter = QStringLiteral("Text file\uFF08*.txt\uFF09|*.txt");
const QString kProduct = QStringLiteral("Quillora");

} // namespace

// The index is the button's id in m_texts, so this table and the optFile captions must stay in the
// same order. An index outside 0 to 3 gives an empty string.
QString DlgTestSelect::AppendixText(int i)
{
    static const char* const texts[4] = {"data\\Appendix\\Sweden.txt", "data\\Appendix\\Science.txt",
                                         "data\\Appendix\\Christmas.txt", "data\\Appendix\\Quorrin.txt"};
    return i >= 0 && i < 4 ? QString::fromLatin1(texts[i]) : QString();
}

DlgTestSelect::DlgTestSelect()
    : OptBookFile(QStringLiteral("Refering text offered by Marvenda (evaluating)"), this),
      Frame1(QStringLiteral("Print and refering below"), this),
      optFile{QRadioButton(QStringLiteral("Sweden"), &Frame1), QRadioButton(QStringLiteral("Science Research"), &Frame1),
              QRadioButton(QStringLiteral("Remember What Christmas Is"), &Frame1),
              QRadioButton(QStringLiteral("Quorrin"), &Frame1)},
      OptFreeInput(QStringLiteral("Free refering typing(no evaluating)"), this),
      optUserFile(QStringLiteral("Print a text file to refer(have evaluating)"), this),
      Command1(QStringLiteral("Browse"), this), lblFile(this), BtnOk(this), BtnCancel(this)
{
    SetUpSkinnedDialog(*this, 451, 306, BtnOk, &BtnCancel);
    setFont(SkinnedDialogFont());

    // The design gives this option and free input 13 pixels of height; they take 17, as the
    // user-file option does, because the style's option mark alone is 14 pixels high.
    OptBookFile.setGeometry(30, 42, 307, 17);
    Frame1.setGeometry(29, 65, 389, 83);
    const QPoint at[4] = {{23, 25}, {223, 25}, {22, 54}, {223, 54}};
    for (int i = 0; i < 4; ++i) {
        optFile[i].move(at[i]);
        optFile[i].resize(190, 21);
        // A group of their own lets a supplied text stay checked while the source changes; in one
        // group with the sources, checking a text would uncheck its source.
        m_texts.addButton(&optFile[i], i);
        connect(&optFile[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optFile_Click(i);
        });
    }
    OptFreeInput.setGeometry(30, 164, 315, 17);
    optUserFile.setGeometry(30, 191, 299, 17);
    m_source.addButton(&OptBookFile, 0);
    m_source.addButton(&OptFreeInput, 1);
    m_source.addButton(&optUserFile, 2);
    // As with every option here, only the button being turned on acts; the one turned off by the
    // group is ignored.
    connect(&OptBookFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptBookFile_Click();
    });
    connect(&OptFreeInput, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptFreeInput_Click();
    });
    connect(&optUserFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optUserFile_Click();
    });
    Command1.setGeometry(338, 189, 53, 22);
    connect(&Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    lblFile.setGeometry(29, 218, 384, 40);
    lblFile.setWordWrap(true);
    lblFile.setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Done after the connections, so the handler runs and the dialog opens in the state that free
    // input calls for.
    OptFreeInput.setChecked(true);
    Command1.setEnabled(false);

    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgTestSelect::Form_Load()
{
    SkinDialogForm(*this, QStringLiteral("Test setting"), 2);
}

void DlgTestSelect::OptBookFile_Click()
{
    // The label is also the storage for the user's own path, so clearing it drops a file picked
    // earlier.
    lblFile.clear();
    Command1.setEnabled(true);
}

void DlgTestSelect::optFile_Click(int)
{
    // Picking a text selects its source too. If that source was off, its handler also clears the
    // path label; if it was on, the label stays.
    if (!OptBookFile.isChecked())
        OptBookFile.setChecked(true);
    Command1.setEnabled(true);
}

void DlgTestSelect::OptFreeInput_Click()
{
    lblFile.clear();
    Command1.setEnabled(false);
}

// The label is kept: a file browsed for while a supplied text was selected becomes the chosen one
// when this option is turned on.
void DlgTestSelect::optUserFile_Click() { Command1.setEnabled(true); }

void DlgTestSelect::Command1_Click()
{
    const QString file = ShowOpenFileDialog(this, kTextFilter);
    // A cancelled file dialog returns an empty name, and the earlier path stays in place.
    if (file.isEmpty())
        return;
    // The option stays as it is: with an appendix text chosen, OK still returns that text.
    lblFile.setText(file);
}

void DlgTestSelect::BtnOk_Click()
{
    // No text actually chosen returns "", which the callers take as free input.
    if (OptBookFile.isChecked()) {
        // The id is -1 while no text is checked; m_sFileName is then not written. AppendixText has
        // no entry for it, and the program folder alone would be taken for a file.
        const int text = m_texts.checkedId();
        // Resolved once here, so the path handed on names the file exactly.
        if (text >= 0)
            m_sFileName = ResolvePath(g_strAppPath + AppendixText(text));
    } else if (optUserFile.isChecked()) {
        m_sFileName = lblFile.text();
    }
    // Free input has nothing to print, and neither has a file option with no file behind it; both
    // skip the question.
    if (!m_sFileName.isEmpty() && !OptFreeInput.isChecked())
        OfferPrinting(m_sFileName);
    // The question left unanswered by the program's end is no choice: the caller would take up
    // the text and build the printed-text test, and the home screen, on the way out.
    if (!IsLoaded(this) || ProgramEnding())
        return;
    // Set last, after the question and the check above, so a dialog closed on the way never counts
    // as confirmed.
    m_bDoModal = true;
    Hide();
}

void DlgTestSelect::OfferPrinting(const QString& strFile)
{
    // Only the answer 6 goes on to print; anything else returns, and the chosen text is still used
    // for the test.
    if (ShowMessage(QStringLiteral("You have selected a text file,\r\nwould you print it?"), kProduct, IconQuestion,
                    ButtonsYesNo) != 6)
        return;
    PrintResult result;
    const auto bytes = ReadFileExactly(strFile);
    // Only the error text is set here. The kind keeps its default, which has to be Failed for the
    // message below to appear.
    if (!bytes)
        result.strError = QStringLiteral("the file cannot be read: ") + strFile;
    else
        result = PrintText(QFileInfo(strFile).completeBaseName(), FromTextFile(*bytes));
    // Pending events run here and may unload the dialog, which is why BtnOk_Click checks again
    // after this method returns.
    DoEvents();
    switch (result.kind) {
    case PrintResult::Printed:
        break;
    case PrintResult::SavedAsPdf:
        ShowMessage(QStringLiteral("No printer is set up, so the text was saved for printing as ") + result.strPdfPath,
                    kProduct, IconInformation, ButtonsOk);
        break;
    case PrintResult::Failed:
        ShowMessage(QStringLiteral("The text was not printed: ") + result.strError, kProduct, IconError, ButtonsOk);
        break;
    }
}

void DlgTestSelect::XBtn_Sys_Close_Click()
{
    // BtnOk_Click writes m_sFileName before it asks about printing, so this flag, and not the
    // path, tells a choice from a cancel.
    m_bDoModal = false;
    Hide();
}
