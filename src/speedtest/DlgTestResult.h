#pragma once
// The result of a finished test: correct rate, average speed and Backspace presses, a level
// line that rates the result, and one of two charts, speed over time (a line) or the most
// frequent wrong characters (bars). Filled from whichever engine ran the test; the caller
// loads it, calls CalChartData, chooses the speed chart and shows it modally; it unloads itself.
#include "ITypingEngine.h"

#include "frame/SkinnedDialog.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QRadioButton>
#include <vector>

class DlgTestResult : public SkinnedDialog {
    Q_OBJECT
public:
    DlgTestResult();

    // False, and nothing changed, without an engine.
    bool CalChartData(ITypingEngine* t, const QString& sIme);
    // 0 the speed chart, any other the wrong-character chart.
    void optChart_Click(int Index);

    // First entry first (the chart's entry 1).
    std::vector<long> m_nSpeed;
    std::vector<QString> m_strSpeedTime;
    long m_nMaxSpeed = 0;
    std::vector<QString> m_strWrong;
    std::vector<long> m_nWrong;
    long m_nMaxWrong = 0;
    long m_nInputKind = 0;  // 0 none, 1 Pinyin, 2 another input method
    QString m_strLevel;     // the level line, as printed

    PictureBox picChart;
    QRadioButton optChart[2];
    QLabel Label2;
    QLabel Label3;
    QLabel Label4;
    XBmpStyleButton BtnOk;

    void BtnOk_Click();

    // The label of y tick k (1 the top tick, 8 the base line) of a chart whose largest value
    // is nMax, as printed: the value drawn at the tick's height, whole when the ticks are a
    // whole number or more apart, else to one decimal, so no two ticks read alike.
    static QString TickLabel(int k, long nMax);

    // Style 1 bars, 2 a line; values and labels from the first entry on.
    static void DrawChart(PictureBox& pic, long nMax, const std::vector<QString>& labels,
                          const std::vector<long>& values, const QString& strX, const QString& strY, int nStyle);

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnOk_Click(); }

private:
    static void Draw3DRect(KeptImage& dc, int x, int y, int w, int h, const QColor& fill, const QColor& topLeft,
                           const QColor& bottomRight);
    void PrintLevel();
};
