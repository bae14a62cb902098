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

constexpr int kNameLeft = 130;
constexpr int kRecordLeft = 250;

// The name column is narrower than the longest name the login takes: such a name ran into the
// record printed after it. It is cut to the room before the record, a blank's width kept
// free. Letters go from its middle, so names that share a beginning or an ending still tell
// apart.
QString FittedName(const KeptImage& image, const QString& name)
{
    const int room = kRecordLeft - kNameLeft - image.TextWidth(QStringLiteral(" "));
    if (image.TextWidth(name) <= room)
        return name;
    const QString mark(QChar(0x2026));
    qsizetype split = name.size() - name.size() / 2;
    if (name.at(split - 1).isHighSurrogate())
        ++split;
    QString head = name.left(split);
    QString tail = name.mid(split);
    // Whole characters go, a pair of surrogates together.
    while (!head.isEmpty() && image.TextWidth(head + mark + tail) > room) {
        if (head.size() > tail.size())
            head.chop(head.size() >= 2 && head.back().isLowSurrogate() ? 2 : 1);
        else
            tail.remove(0, tail.size() >= 2 && tail.front().isHighSurrogate() ? 2 : 1);
    }
    return head + mark + tail;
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
    PrintAt(image, kNameLeft, 55, QStringLiteral("User name"));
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
        PrintAt(image, kNameLeft, y, FittedName(image, entry.UserName));
        PrintAt(image, kRecordLeft, y, TopListRecordText(entry));
        PrintAt(image, 500, y, ShortDateText(entry.aDate));
    }
    image.Refresh();
}

void DlgHighScore::BtnOk_Click() { Unload(this); }
