/*
 * Turns the figures of a typing engine into labels, a rated level and a chart drawn by hand into a
 * picture box. CalChartData copies everything it needs into the dialog, so switching charts later
 * redraws from those members and does not ask the engine again. It has to run before
 * optChart_Click, which scales the chart by the maximum found there. The drawing works on a grid
 * of whole pixels derived from the box's size, shared by axes, ticks, bars and curve.
 */
#include "DlgTestResult.h"

#include "frame/Globals.h"
#include "frame/dialogsetup.h"
#include "frame/numbertext.h"
#include "frame/rating.h"
#include "frame/rounding.h"
#include "frame/skinservices.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"

#include <algorithm>

DlgTestResult::DlgTestResult()
    : picChart(this), optChart{QRadioButton(this), QRadioButton(this)}, Label2(this), Label3(this), Label4(this),
      BtnOk(this)
{
    SetUpSkinnedDialog(*this, 561, 306, BtnOk);
    picChart.setObjectName(QStringLiteral("picChart"));
    picChart.setGeometry(23, 47, 400, 241);
    optChart[0].setText(QStringLiteral("Typing speed"));
    optChart[1].setText(QStringLiteral("Wrong words"));
    optChart[0].setGeometry(442, 53, 110, 20);
    optChart[1].setGeometry(442, 76, 110, 20);
    Label2.setText(QStringLiteral("Correct rate"));
    Label3.setText(QStringLiteral("Average speed"));
    Label4.setText(QStringLiteral("Backspace key"));
    for (QLabel* label : {&Label2, &Label3, &Label4})
        label->setFont(MakeFont(QStringLiteral("Arial"), 9));
    Label2.setGeometry(442, 152, 117, 20);
    Label3.setGeometry(442, 179, 117, 20);
    Label4.setGeometry(442, 207, 117, 20);
    // Connected to clicked and not toggled: optChart_Click checks the button itself, and
    // setChecked emits no clicked, so the chart is drawn once.
    for (int i = 0; i < 2; ++i)
        QObject::connect(&optChart[i], &QRadioButton::clicked, this, [this, i] { optChart_Click(i); });
    BtnOk.Click = [this] { BtnOk_Click(); };
    m_nSpeed.clear();
    m_strSpeedTime.clear();
    m_strWrong.clear();
    m_nWrong.clear();
}

void DlgTestResult::Form_Load()
{
    SkinDialogForm(*this, QString(), 1);
    picChart.Image().SetOn(true);
    picChart.Image().SetBackColor(Qt::white);
    // The chart is laid out in the skin's pixels: its scale, titles and figures keep the pixel
    // size of 9 points at 96 dpi, or on a dense display they run into each other and the curve.
    picChart.Image().FontSize = SurfacePoints(picChart.Image(), 9);
    picChart.Image().EnsureSize();
}

bool DlgTestResult::CalChartData(ITypingEngine* t, const QString& sIme)
{
    if (!t)
        return false;
    m_nMaxSpeed = 0;
    t->GetSpeed(m_nSpeed, m_strSpeedTime);
    // The speeds come in order of time, so the largest may be anywhere and is searched for.
    for (long v : m_nSpeed)
        m_nMaxSpeed = std::max(m_nMaxSpeed, v);

    m_nMaxWrong = 0;
    if (t->GetWrong(m_nWrong, m_strWrong)) {
        // The chart has ten columns, so entries beyond the tenth have no place. Both lists are cut
        // alike to keep each count with its label.
        if (m_nWrong.size() > 10) {
            m_nWrong.resize(10);
            m_strWrong.resize(10);
        }
        // The first count is taken as the largest. This needs GetWrong to list the most frequent
        // first and to return true only with at least one entry; front() on an empty list is
        // undefined.
        m_nMaxWrong = m_nWrong.front();
    } else {
        m_nWrong.clear();
        m_strWrong.clear();
    }

    Label2.setText(QStringLiteral("Correct rate:  ") + PlainNumberText(t->m_fLastRate));
    Label3.setText(QStringLiteral("Average speed: ") + PlainNumberText(t->m_fLastAveSpeed));
    Label4.setText(QStringLiteral("Backspace key: ") + PlainNumberText(static_cast<double>(t->m_nBackSpace)));

    m_nInputKind = sIme.isEmpty() ? 0 : sIme.contains(QStringLiteral("Pinyin")) ? 1 : 2;
    // Without an input method the speed is divided by 5 before rating, so 250 is rated as 50; the
    // label above still shows 250.
    const float speed = m_nInputKind == 0 ? t->m_fLastAveSpeed / 5.0f : t->m_fLastAveSpeed;
    const int level = RecommendModule(static_cast<int>(m_nInputKind), speed, t->m_fLastRate);
    m_strLevel = QStringLiteral("Your level is:   ") + LevelName(level);
    PrintLevel();
    return true;
}

void DlgTestResult::PrintLevel()
{
    KeptImage& dc = Image();
    dc.CurrentX = 30;
    dc.CurrentY = g_rcScreen.Right - g_rcScreen.Left < 1024 ? 6 : 8;
    dc.FontName = QStringLiteral("Arial");
    dc.FontSize = 13;
    dc.FontBold = true;
    dc.ForeColor = Qt::white;
    PrintScaled(dc, m_strLevel);
    dc.Refresh();
}

void DlgTestResult::optChart_Click(int Index)
{
    // A call from code comes without a click, so the button is set here to agree with the chart
    // drawn.
    optChart[Index == 0 ? 0 : 1].setChecked(true);
    if (Index == 0)
        DrawChart(picChart, m_nMaxSpeed, m_strSpeedTime, m_nSpeed, QStringLiteral("Time(S)"),
                  QStringLiteral("Typing speed(KPM)"), 2);
    else
        DrawChart(picChart, m_nMaxWrong, m_strWrong, m_nWrong, QStringLiteral("The wrong words"),
                  QStringLiteral("wrong"), 1);
}

void DlgTestResult::BtnOk_Click() { Unload(this); }

void DlgTestResult::Draw3DRect(KeptImage& dc, int x, int y, int w, int h, const QColor& fill, const QColor& topLeft,
                               const QColor& bottomRight)
{
    // A bar for the value 0 has no height and is left out, edges included.
    if (w <= 0 || h <= 0)
        return;
    // The fill comes first, as the edges are drawn over it. The light edges stop one pixel short,
    // and the dark ones cover the top right and bottom left corners.
    dc.FillRect(x, y, w, h, fill);
    dc.FillRect(x, y, w - 1, 1, topLeft);
    dc.FillRect(x, y, 1, h - 1, topLeft);
    dc.FillRect(x + w - 1, y, 1, h, bottomRight);
    dc.FillRect(x, y + h - 1, w, 1, bottomRight);
}

QString DlgTestResult::TickLabel(int k, long nMax)
{
    // Tick 1 gives nMax and tick 8 gives 0, in seven equal steps. For nMax 100, tick 4 is 400 / 7
    // = 57.1, shown as 57; for nMax 3 it is 12 / 7 = 1.71, shown as 1.7.
    const double value = static_cast<double>(8 - k) * static_cast<double>(nMax) / 7;
    if (nMax >= 7)
        return SurfaceNumberText(RoundHalfEven(value));
    return QStringLiteral(" ") + PlainNumberText(RoundHalfEven(value * 10) / 10.0);
}

void DlgTestResult::DrawChart(PictureBox& pic, long nMax, const std::vector<QString>& labels,
                              const std::vector<long>& values, const QString& strX, const QString& strY, int nStyle)
{
    KeptImage& dc = pic.Image();
    const QColor fore = dc.ForeColor;
    const int W = pic.width();
    const int H = pic.height();
    // A box of 400 by 241 gives columns of 36, rows of 26, a quarter column of 9 and a base line
    // at y 208. The divisions round down, so the grid never outgrows the box.
    const int ux = W / 11;
    const int uy = H / 9;
    const int q = ux / 4;
    const int y0 = 8 * uy;
    const auto print = [&](double x, double y, const QString& text) {
        dc.CurrentX = x;
        dc.CurrentY = y;
        dc.Print(text);
    };
    const auto line = [&](int x1, int y1, int x2, int y2) {
        // Both ends drawn: the layer's line leaves out its end point.
        dc.Line(x1, y1, x2, y2, fore);
        dc.FillRect(x2, y2, 1, 1, fore);
    };

    dc.Clear();
    line(ux, uy / 2, ux, y0);
    line(ux, uy / 2, ux - ux / 5, uy / 2 + uy / 5);
    line(ux, uy / 2, ux + ux / 5, uy / 2 + uy / 5);
    print(1.2 * ux, 0, strY);
    print(W - dc.TextWidth(strX), H - dc.TextHeight(strX), strX);
    for (int i = 1; i <= 10; ++i)
        line(i * ux, y0, i * ux, y0 + uy / 5);

    // A maximum of 0 means there is nothing to plot; skipping also avoids dividing by it. Axes and
    // ticks are still drawn.
    if (nMax != 0) {
        int px = ux;
        int py = y0;
        // Lists of unequal length are read only as far as both reach.
        const size_t n = std::min(values.size(), labels.size());
        for (size_t e = 0; e < n; ++e) {
            const int i = static_cast<int>(e) + 1;
            print(i * ux + q, y0 + uy / 5, labels[e]);
            // The largest value spans seven rows and so ends at the top tick. With rows of 26, a
            // value of 50 out of 100 is 91 high and ends at y 208 - 91 = 117.
            const int h = RoundHalfEven(static_cast<double>(values[e]) * 7 * uy / static_cast<double>(nMax));
            if (nStyle == 1) {
                // The bar starts a quarter column after the tick and is half a column wide,
                // leaving equal gaps on both sides.
                Draw3DRect(dc, i * ux + q, y0 - h, 2 * q, h, QColor(148, 219, 214), QColor(233, 233, 233), Qt::black);
            } else {
                // The curve starts at the origin and joins the middles of the columns; px and py
                // carry the last point to the next entry.
                line(px, py, i * ux + 2 * q, y0 - h);
                px = i * ux + 2 * q;
                py = y0 - h;
            }
            const QString value = SurfaceNumberText(values[e]);
            print(i * ux + q, y0 - h - dc.TextHeight(value), value);
        }
    }
    for (int k = 1; k <= 8; ++k)
        line(ux, k * uy, ux - ux / 5, k * uy);
    if (nMax != 0) {
        // Each tick carries the value drawn at its height: the base line 0, the top tick the
        // largest value.
        for (int k = 1; k <= 8; ++k) {
            const QString value = TickLabel(k, nMax);
            // Set to end at the tick's left end and centred on its height, so labels of different
            // length line up.
            print(ux - ux / 5 - dc.TextWidth(value), k * uy - dc.TextHeight(value) / 2, value);
        }
    }
    // The axis ends at ten and a half columns; multiplying before halving keeps the half, so 36
    // gives 378.
    line(ux, y0, ux * 21 / 2, y0);
    line(ux * 21 / 2, y0, ux * 21 / 2 - ux / 5, y0 + uy / 5);
    line(ux * 21 / 2, y0, ux * 21 / 2 - ux / 5, y0 - uy / 5);
    dc.Refresh();
}
