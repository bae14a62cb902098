#pragma once
// The personal records window: the current user's results on four pages chosen by a column of
// page buttons (an overview with a suggested course module, the keys most often typed wrong,
// and the text-drill and the test records with their charts), pruning of keys and records,
// and the placement-test flag. The main window shows it modally and reads m_nRetVal after it
// has closed: 4 asks for a new placement test, 0 means the window was just closed.
//
// Every page is drawn afresh from the record files through a new record store each time its
// button (or one of its own tool buttons) is clicked; switching pages only brings a panel in
// front. Every deletion asks first.
#include "frame/SkinnedDialog.h"
#include "platform/PictureBox.h"
#include "platform/XBmpStyleButton.h"

#include <QCheckBox>
#include <QString>
#include <QtGlobal>
#include <array>

class IUserRecord;

class FrmUr_Manage : public SkinnedDialog {
    Q_OBJECT
public:
    FrmUr_Manage();

    // The window's result, set by every way of closing it.
    int m_nRetVal = 0;

    // Page buttons, the panels they bring forward, the re-test button and the flag's box.
    XBmpStyleButton XBtn_Zonghe;
    XBmpStyleButton XBtn_Jianwei;
    XBmpStyleButton XBtn_English;
    XBmpStyleButton XBtn_Exam;
    PictureBox Pic_Zonghe;
    PictureBox Pic_Jianwei;
    PictureBox Pic_English;
    PictureBox Pic_Exam;
    XBmpStyleButton XBtn_ReTest;
    QCheckBox Chk_AlwaysTest;

    // Tool buttons on the panels.
    XBmpStyleButton XBtn_Jianwei_RecordDel;
    XBmpStyleButton XBtn_English_Pageup;
    XBmpStyleButton XBtn_English_Pagedown;
    XBmpStyleButton XBtn_English_RecordDel;
    XBmpStyleButton XBtn_English_RecordClear;
    XBmpStyleButton XBtn_Exam_Pageup;
    XBmpStyleButton XBtn_Exam_Pagedown;
    XBmpStyleButton XBtn_Exam_RecordDel;
    XBmpStyleButton XBtn_Exam_RecordClear;

    // Check boxes made and destroyed while the window runs; nullptr where a box does not
    // exist. Box 0 of each array lives as long as the window.
    std::array<QCheckBox*, 10> ChkJianwei{};
    std::array<QCheckBox*, 5> ChkEnglish{};
    std::array<QCheckBox*, 5> ChkExam{};

    // The key drawn as each bar of the key-mistake page, so that box j names the key to delete.
    std::array<QString, 10> m_strMistakeKeys;
    // The group of five rows each record page shows, 0 for the newest five.
    qint16 m_nEnglishPage = 0;
    qint16 m_nExamPage = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void DefaultButton_Click() override { XBtn_ReTest_Click(); }
    void CancelButton_Click() override { XBtn_Sys_Close_Click(); }
    void XBtn_Sys_Close_Click() override;

private:
    // The two record pages are one design: these are what tells them apart.
    struct RecordPage {
        qint16 nRange;
        QString strBack;
        PictureBox& Pic;
        XBmpStyleButton& Pageup;
        XBmpStyleButton& Pagedown;
        XBmpStyleButton& RecordDel;
        XBmpStyleButton& RecordClear;
        std::array<QCheckBox*, 5>& Chk;
        qint16& nPage;
    };

    void InitSkin();
    void ShowPageBack(PictureBox& pic, const QString& strBitmap);

    void XBtn_Zonghe_Click();
    void XBtn_Jianwei_Click();
    void XBtn_English_Click() { DrawRecordPage(m_English); }
    void XBtn_Exam_Click() { DrawRecordPage(m_Exam); }
    void XBtn_ReTest_Click();

    void XBtn_Jianwei_RecordDel_Click();
    void ChkJianwei_Click(int Index);
    void Chk_AlwaysTest_Click();

    void XBtn_English_Pagedown_Click() { RecordPagedown(m_English); }
    void XBtn_English_Pageup_Click() { RecordPageup(m_English); }
    void XBtn_English_RecordClear_Click() { RecordClear(m_English); }
    void XBtn_English_RecordDel_Click() { RecordDel(m_English); }
    void ChkEnglish_Click(int Index) { RecordChk_Click(m_English, Index); }
    void XBtn_Exam_Pagedown_Click() { RecordPagedown(m_Exam); }
    void XBtn_Exam_Pageup_Click() { RecordPageup(m_Exam); }
    void XBtn_Exam_RecordClear_Click() { RecordClear(m_Exam); }
    void XBtn_Exam_RecordDel_Click() { RecordDel(m_Exam); }
    void ChkExam_Click(int Index) { RecordChk_Click(m_Exam, Index); }

    void DrawRecordPage(RecordPage& page);
    void DrawRecordChart(RecordPage& page, IUserRecord& store, int n);
    void FillRecordRows(RecordPage& page, const IUserRecord& store, int n);
    void RecordPagedown(RecordPage& page);
    void RecordPageup(RecordPage& page);
    void RecordClear(RecordPage& page);
    void RecordDel(RecordPage& page);
    void RecordChk_Click(RecordPage& page, int Index);
    // Destroys boxes 1 to 4, hides box 0 and clears it: what clear all and delete end with.
    void ResetRecordBoxes(RecordPage& page);

    QCheckBox* MakeRecordBox(RecordPage& page, int Index);
    QCheckBox* MakeJianweiBox(int Index);

    RecordPage m_English;
    RecordPage m_Exam;
};
