#pragma once
// The program's own message box: an icon, a text wrapped at 200 pixels and OK or Yes and No.
// Every message of the program goes through ShowMessage.
#include "SkinnedDialog.h"

#include "platform/XUnRegularButton.h"

#include <QLabel>

// Icon kinds and button sets of ShowMessage.
enum MessageIcon : std::int16_t { IconInformation = 1, IconStop = 2, IconError = 3, IconQuestion = 4 };
enum MessageButtons : std::int16_t { ButtonsOk = 1, ButtonsYesNo = 2 };

// Shows the box modally without an owner; 6 when OK or Yes closed it, 7 otherwise.
std::int16_t ShowMessage(const QString& strMessage, const QString& strTitle, std::int16_t nIcon,
                         std::int16_t nButtons);

// The box's height for a wrapped label Lh pixels high: 160 up to 50 pixels, else Lh + 80 (so a
// label of 51 to 79 pixels gives a lower box; no minimum applies).
int MessageBoxHeight(int Lh);
// Left edges of OK (or Yes) and No in a box SW pixels wide, with fractions.
struct MessageButtonLefts {
    double fOk = 0;
    double fCancel = 0;
};
MessageButtonLefts MessageButtonPositions(int SW, int okWidth, int noWidth, int BtCount);

class Dlg_MessageBox : public SkinnedDialog {
    Q_OBJECT
public:
    Dlg_MessageBox();

    void CreateMessage(const QString& strMessage, const QString& strtitle, std::int16_t nFlage,
                       std::int16_t BtCount);
    bool GetReturnValue() const { return m_bAnswer; }
    // The message as the learner reads it; the label also holds the invisible break points that
    // let a word wider than the label wrap.
    QString MessageText() const { return m_strMessage; }

    QLabel ImgMessageInfo;
    QLabel LabMessageInfo;
    XUnRegularButton XBtnOK;
    XUnRegularButton XBtnCancel;

    // The buttons' left edges as laid out, with their fractions (the widgets sit on whole pixels).
    double OkLeft() const { return m_fOkLeft; }
    double CancelLeft() const { return m_fCancelLeft; }

protected:
    // Enter answers with OK or Yes, but with No when the learner has moved the keyboard to it:
    // a deletion must not be confirmed by the key pressed on No.
    void DefaultButton_Click() override;
    void CancelButton_Click() override { XBtnCancel_Click(); }
    void XBtn_Sys_Close_Click() override { Hide(); }

private:
    void XBtnOK_Click();
    void XBtnCancel_Click();

    bool m_bAnswer = false;
    QString m_strMessage;
    double m_fOkLeft = 0;
    double m_fCancelLeft = 0;
};
