#pragma once
// What both typing engines do with a finished test: store its record and give its chart.
#include "users/recordsaving.h"

#include <QString>
#include <vector>

// Adds a speed-test record (range 3) for the current user and saves the list only when the
// record changed it. A record file that is there but cannot be read is left alone, so its
// records are never replaced by a list that lost them.
void StoreTestRecord(float fSpeed, float fRate, const QString& strLesson);

// Chart points of speed over time, at most 10, from the 30-second samples (element 0 is always
// 0): with no sample, one point of the final speed at the test's length in minutes with one
// decimal; else every step-th sample (step = samples \ 10 rounded up) at step x 0.5 minutes.
// An empty sample list (never started) gives one point of 0 and "".
void SpeedChartPoints(const std::vector<long>& samples, float fLastAveSpeed, double seconds,
                      std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime);
