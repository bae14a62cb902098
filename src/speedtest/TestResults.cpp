/*
 * Passes a finished test's figures to the shared record store and thins its speed samples into a
 * short chart series.
 */
#include "TestResults.h"

#include "frame/Globals.h"
#include "frame/numbertext.h"
#include "frame/rounding.h"
#include "frame/textmeasures.h"
#include "platform/files.h"
#include "users/recordsaving.h"

namespace {

constexpr qint16 kTestRange = 3;

} // namespace

void StoreTestRecord(float fSpeed, float fRate, const QString& strLesson)
{
    StoreTrainingRecord(kTestRange, fSpeed, fRate, strLesson);
}

void SpeedChartPoints(const std::vector<long>& samples, float fLastAveSpeed, double seconds,
                      std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime)
{
    nSpeed.assign(1, 0);
    sSpeedTime.assign(1, QString());
    if (samples.empty())
        return;
    const long n = static_cast<long>(samples.size()) - 1;
    // One sample is just the starting 0, so n is 0; returning here also keeps step from being 0 in
    // the division below.
    if (n == 0) {
        nSpeed[0] = RoundHalfEven(fLastAveSpeed);
        sSpeedTime[0] = PlainNumberText(RoundHalfEven(seconds / 6) / 10.0);
        return;
    }
    // With 24 samples after the first, step is 3 and count 8, giving points at 1.5 to 12 minutes;
    // with 23, count is 7 and the last two samples are dropped.
    const long step = CeilDivide(static_cast<float>(n), 10.0f);
    const long count = n / step;
    nSpeed.assign(static_cast<size_t>(count), 0);
    sSpeedTime.assign(static_cast<size_t>(count), QString());
    for (long i = 1; i <= count; ++i) {
        nSpeed[static_cast<size_t>(i - 1)] = samples[static_cast<size_t>(step * i)];
        sSpeedTime[static_cast<size_t>(i - 1)] = PlainNumberText(step * i * 0.5);
    }
}
