#include "placement/DlgUr_BeginTestResult.h"

#include "frame/numbertext.h"
#include "frame/rating.h"
#include "frame/skinservices.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"

#include <algorithm>

namespace {

const int kClientWidth = 356;
const int kClientHeight = 213;

struct Handover {
    float sglSpeed = 0;
    float sglVeracity = 0;
};

Handover& NextFigures()
{
    static Handover figures;
    return figures;
}

// A figure as the result shows it: up to seven significant digits, no trailing zeros, a whole
// number without a decimal sign; the learner's decimal sign, as the test result writes its figures.
QString FigureText(float value) { return SingleNumberText(value); }

} // namespace

DlgUr_BeginTestResult::DlgUr_BeginTestResult()
    : LabInfo1(this), LabInfo2(this), XBtn_Accept(this), XBtn_Again(this), XBtn_Home(this)
{
    resize(kClientWidth, kClientHeight);
    setFont(MakeFont(QStringLiteral("宋体"), 9));
    LabInfo1.setGeometry(24, 54, 299, 43);
    LabInfo2.setGeometry(24, 108, 299, 27);
    for (QLabel* label : {&LabInfo1, &LabInfo2}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    XBtn_Accept.Click = [this] { XBtn_Accept_Click(); };
    XBtn_Again.Click = [this] { XBtn_Again_Click(); };
    XBtn_Home.Click = [this] { XBtn_Home_Click(); };
}

void DlgUr_BeginTestResult::SetSpeed_Veracity(float sglSpeed, float sglVeracity)
{
    NextFigures() = {sglSpeed, sglVeracity};
}

QString DlgUr_BeginTestResult::ResultText(float sglSpeed, float sglVeracity)
{
    return QStringLiteral("Result:\r\n\r\n    Speed") + FigureText(sglSpeed) + QStringLiteral("   Correct Rate") +
           FigureText(sglVeracity) + QLatin1Char('%');
}

QString DlgUr_BeginTestResult::SuggestionText(float sglSpeed, float sglVeracity)
{
    // The placement test is English in every run.
    return QStringLiteral("Suggestion:") + ModuleTitle(RecommendModule(kInputEnglish, sglSpeed, sglVeracity));
}

void DlgUr_BeginTestResult::Form_Load()
{
    m_sglSpeed = NextFigures().sglSpeed;
    m_sglVeracity = NextFigures().sglVeracity;
    LoadButtonSkins();
    SkinDialog(*this, QStringLiteral("Suggestion"));
    // The label breaks lines at LF; the CR of each line end would show as a stray mark.
    LabInfo1.setText(ResultText(m_sglSpeed, m_sglVeracity).remove(QLatin1Char('\r')));
    LabInfo2.setText(SuggestionText(m_sglSpeed, m_sglVeracity));
    // The dialog's font may need more than the laid-out height for the result's three lines;
    // the label grows rather than cut the figures off.
    LabInfo1.resize(LabInfo1.width(), std::max(LabInfo1.height(), LabInfo1.heightForWidth(LabInfo1.width())));
    XBtn_Accept.setFocus();
}

void DlgUr_BeginTestResult::LoadButtonSkins()
{
    const SkinScope skin;
    int left = 30;
    const auto place = [&](XBmpStyleButton& button, const QString& name) {
        const QImage strip = skin.Bitmap(name);
        button.setGeometry(left, 160, strip.width() / 4, strip.height());
        button.SetButton(skin.Handle(), name);
        left += button.Width();
    };
    place(XBtn_Accept, QStringLiteral("BTN_ACCEPT"));
    place(XBtn_Again, QStringLiteral("BTN_AGAIN"));
    place(XBtn_Home, QStringLiteral("BTN_HOME"));
}

void DlgUr_BeginTestResult::XBtn_Accept_Click()
{
    m_nRtnVal = 6;
    Unload(this);
}

void DlgUr_BeginTestResult::XBtn_Again_Click()
{
    m_nRtnVal = 4;
    Unload(this);
}

void DlgUr_BeginTestResult::XBtn_Home_Click()
{
    m_nRtnVal = 1;
    Unload(this);
}
