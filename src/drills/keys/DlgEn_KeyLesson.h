#pragma once
// The key drills' lesson list: the lessons of the standard-keyboard or the number-pad folder
// under their titles. The caller calls ShowKeyLesson or ShowNumpadLesson (which loads the
// dialog), shows it modally over the drill window, then reads m_nRetVal and, when it is 1,
// m_strFileName. The dialog unloads itself.
//
// OK, Enter or a double-click with no row chosen (an empty folder) gives 2 and no file, the
// same as Cancel, so a caller never gets a lesson that was not in the list.
#include "frame/SkinnedDialog.h"

#include <QListWidget>
#include <QStringList>
#include <cstdint>

class DlgEn_KeyLesson : public SkinnedDialog {
    Q_OBJECT
public:
    DlgEn_KeyLesson();
    ~DlgEn_KeyLesson() override;

    void ShowKeyLesson();
    void ShowNumpadLesson();

    std::int16_t m_nRetVal = 0;  // 1 a lesson chosen, 2 otherwise
    QString m_strFileName;       // the chosen lesson's full path; "" when none

    QListWidget lstLesson;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    void BtnOk_Click();
    void BtnCancel_Click();
    void lstLesson_DblClick() { BtnOk_Click(); }

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(const QString& strFolder);

    QStringList LessonPaths;  // entry i belongs to row i
    QWidget* m_listViewport = nullptr;
};
