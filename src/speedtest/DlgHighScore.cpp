#include "DlgHighScore.h"

#include "frame/Globals.h"
#include "frame/dialogsetup.h"
#include "frame/skinservices.h"
#include "platform/formregistry.h"
#include "users/recorddate.h"

namespace {

void PrintAt(KeptImage& image, int x, int y, const QString& text)
{
    image.CurrentX = x;
    image.CurrentY = y;
    image.Print(text);
}

} // namespace

DlgHighScore::DlgHighScore() : BtnOk(this)
{
    SetUpSkinnedDialog(*this, 630, 390, BtnOk);
    BtnOk.Click = [this] { BtnOk_Click(); };
}

void DlgHighScore::Form_Load()
{
    SetKeyPreview(true);
    m_Entries.clear();
    SkinDialogButtons(*this, 1);
    SkinDialog(*this, QStringLiteral("Top List "));
    // The caption leaves the surface's font at its design size; the table is printed in it
    // adapted to the display, or a dense display runs it past the table's edges.
    ScaleFormFonts(*this);
    DrawBackground();
    DrawHeader();
    LoadRecords();
    SortRecords();
    DrawRecords();
}

void DlgHighScore::DrawBackground()
{
    const SkinScope skin;
    Image().Copy(20, 45, skin.Bitmap(QStringLiteral("HIGHSCORE_BACK")));
}

void DlgHighScore::DrawHeader()
{
    KeptImage& image = Image();
    image.ForeColor = Qt::black;
    image.FontBold = true;
    PrintAt(image, 30, 55, QStringLiteral("Rank"));
    PrintAt(image, 130, 55, QStringLiteral("User name"));
    PrintAt(image, 340, 55, QStringLiteral("Record"));
    PrintAt(image, 530, 55, QStringLiteral("Time"));
}

// The rows show no lesson, so the store is spared decoding one per record.
void DlgHighScore::LoadRecords() { m_Entries = LoadTopListRecords(g_strAppPath, RecordTexts::Skipped); }

// Rows below the OK button cannot be seen, so only the visible ones need their passes.
void DlgHighScore::SortRecords() { SortTopList(m_Entries, kVisibleRows); }

void DlgHighScore::DrawRecords()
{
    KeptImage& image = Image();
    image.FontBold = false;
    const int rows = std::min<int>(kVisibleRows, int(m_Entries.size()));
    for (int i = 1; i <= rows; ++i) {
        const TopListEntry& entry = m_Entries[size_t(i - 1)];
        const int y = 26 * i + 55;
        PrintAt(image, 30, y, TopListRankText(i));
        PrintAt(image, 130, y, entry.UserName);
        PrintAt(image, 250, y, TopListRecordText(entry));
        PrintAt(image, 500, y, ShortDateText(entry.aDate));
    }
    image.Refresh();
}

void DlgHighScore::BtnOk_Click() { Unload(this); }
