#pragma once
// The top list: every listed user's speed-test records, fastest first, with rank, user, speed
// and correct rate, and day. The caller loads it and shows it modally; it draws everything at
// its load, takes no input and unloads itself on OK, Enter, Esc, Alt+F4 or the close button.
#include "TopList.h"

#include "frame/SkinnedDialog.h"

#include <vector>

class DlgHighScore : public SkinnedDialog {
    Q_OBJECT
public:
    DlgHighScore();

    // The rows that fit above the OK button; only these are ranked and drawn.
    static constexpr int kVisibleRows = 10;

    XBmpStyleButton BtnOk;

    // The ranked entries as drawn (the first kVisibleRows are in their final order).
    const std::vector<TopListEntry>& Entries() const { return m_Entries; }

    void BtnOk_Click();

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnOk_Click(); }

private:
    void DrawBackground();
    void DrawHeader();
    void LoadRecords();
    void SortRecords();
    void DrawRecords();

    std::vector<TopListEntry> m_Entries;
};
