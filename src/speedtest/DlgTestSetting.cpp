/*
 * Builds the option groups, minutes box, slider and check boxes at fixed positions and wires the
 * few controls that depend on each other. The handlers hang on change signals rather than on mouse
 * clicks, so a value the caller sets from code updates the dependent controls just as a user's
 * choice does. The choice and minutes readers work straight from the controls, with no cached
 * copy, and OK and Cancel differ only in the flag they leave behind before hiding.
 */
#include "DlgTestSetting.h"

#include "frame/dialogsetup.h"
#include "frame/rounding.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// The initialisers follow the declaration order in the class, where each group box stands before
// its buttons, so a parent exists when its children are built. Destruction runs in reverse: the
// children detach first and Qt never deletes a member object through its parent.
DlgTestSetting::DlgTestSetting()
    : Frame1(QStringLiteral("How to newline"), this),
      optNewline{QRadioButton(QStringLiteral("Automatic"), &Frame1), QRadioButton(QStringLiteral("Enter key"), &Frame1),
                 QRadioButton(QStringLiteral("Space key"), &Frame1)},
      Frame3(QStringLiteral("Comparison"), this),
      optComp{QRadioButton(QStringLiteral("Line"), &Frame3), QRadioButton(QStringLiteral("Text"), &Frame3),
              QRadioButton(QStringLiteral("Coverage"), &Frame3)},
      Frame2(QStringLiteral("End test"), this),
      optOverType{QRadioButton(QStringLiteral("According to Text"), &Frame2),
                  QRadioButton(QStringLiteral("According to Time"), &Frame2)},
      txtTime(&Frame2), Label1(QStringLiteral("minutes"), &Frame2), Label2(QStringLiteral("Voice speed"), this),
      SliderSound(Qt::Horizontal, this), chkComp(QStringLiteral("Display text"), this),
      chkSound(QStringLiteral("Sound effect"), this), BtnOk(this), BtnCancel(this)
{
    SetUpSkinnedDialog(*this, 370, 291, BtnOk, &BtnCancel);
    setFont(SkinnedDialogFont());

    Frame1.setGeometry(29, 49, 138, 91);
    const int newlineTops[3] = {16, 42, 64};
    for (int i = 0; i < 3; ++i) {
        optNewline[i].setGeometry(18, newlineTops[i], 75, 21);
        m_newline.addButton(&optNewline[i], i);
    }
    Frame3.setGeometry(29, 153, 138, 91);
    const int compTops[3] = {16, 38, 62};
    for (int i = 0; i < 3; ++i) {
        optComp[i].setGeometry(14, compTops[i], 93, 21);
        // All three start disabled. The dialog itself enables only the first two, through
        // chkComp_Click, so enabling the third is up to the caller.
        optComp[i].setEnabled(false);
        m_comp.addButton(&optComp[i], i);
    }
    Frame2.setGeometry(185, 48, 162, 91);
    for (int i = 0; i < 2; ++i) {
        optOverType[i].setGeometry(16, 16 + 20 * i, 137, 21);
        optOverType[i].setEnabled(false);
        m_overType.addButton(&optOverType[i], i);
        // A switch between the two options fires toggled for both buttons. Only the one turned on
        // may act, or the one going off could set the minutes box for the wrong choice.
        connect(&optOverType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optOverType_Click(i);
        });
    }
    txtTime.setGeometry(69, 60, 60, 19);
    txtTime.setEnabled(false);
    // Three characters at most: the limit is 1 to 999 minutes, and a longer entry is refused as
    // it is typed instead of being cut behind the user's back. A decimal point is taken, so
    // "1.5" reads as the number it is (and is rounded) instead of losing its point and becoming
    // fifteen minutes.
    txtTime.setMaxLength(3);
    // The pattern also accepts an empty box and a lone point, so MinutesValue has to cope with
    // both. The text box owns the validator and deletes it.
    txtTime.setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), &txtTime));
    Label1.move(16, 64);
    Label1.adjustSize();
    Label2.move(190, 157);
    Label2.resize(150, 17);
    SliderSound.setGeometry(184, 178, 156, 18);
    SliderSound.setRange(-5, 5);
    connect(&SliderSound, &QSlider::valueChanged, this, [this] { SliderSound_Change(); });
    chkComp.setGeometry(190, 205, 137, 17);
    chkComp.setEnabled(false);
    connect(&chkComp, &QCheckBox::toggled, this, [this] { chkComp_Click(); });
    chkSound.setGeometry(190, 227, 137, 17);
    chkSound.setEnabled(false);

    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgTestSetting::Form_Load()
{
    SkinDialogForm(*this, QStringLiteral("Test setting"), 2);
}

int DlgTestSetting::NewlineChoice() const
{
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (optNewline[i].isChecked())
            n = i;
    return n;
}

int DlgTestSetting::CompChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (optComp[i].isChecked())
            return i;
    return 0;
}

int DlgTestSetting::OverTypeChoice() const
{
    for (int i = 0; i < 2; ++i)
        if (optOverType[i].isChecked())
            return i;
    // Not 0 as in the other groups, because 0 is a real choice here: the end by text.
    return -1;
}

int DlgTestSetting::MinutesValue() const
{
    // The leading decimal number ("" or a lone point give 0), rounded to whole minutes, a half
    // to the even neighbour.
    static const QRegularExpression leading(QStringLiteral("^[0-9]*(\\.[0-9]*)?"));
    // The C locale reads the point as the decimal sign whatever the system's language. With the
    // tie rule "2.5" gives 2 and "3.5" gives 4, while ".5" gives 0.
    bool ok = false;
    const double minutes = QLocale::c().toDouble(leading.match(txtTime.text()).captured(0), &ok);
    return ok ? RoundHalfEven(minutes) : 0;
}

void DlgTestSetting::optOverType_Click(int Index) { txtTime.setEnabled(Index == 1); }

// Disabling a radio button does not uncheck it, and CompChoice looks only at the check. Hiding the
// text therefore moves the choice to the third option, and showing it again leaves it there.
void DlgTestSetting::chkComp_Click()
{
    const bool shown = chkComp.isChecked();
    optComp[0].setEnabled(shown);
    optComp[1].setEnabled(shown);
    if (!shown)
        optComp[2].setChecked(true);
}

void DlgTestSetting::SliderSound_Change()
{
    Label2.setText(QStringLiteral("Voice speed: ") + QString::number(SliderSound.value()));
}

// The flag is set before hiding so that it is already in place when the caller resumes.
void DlgTestSetting::BtnOk_Click()
{
    m_bDoModal = true;
    Hide();
}

// Cancel ends here too. The flag is cleared explicitly, so an earlier OK on the same object cannot
// linger.
void DlgTestSetting::XBtn_Sys_Close_Click()
{
    m_bDoModal = false;
    Hide();
}
