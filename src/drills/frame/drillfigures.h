#pragma once
// The status figures of a text drill or test at a moment, as its status row shows them: the
// seconds counted (RoundSeconds: rounded, at least 1), the speed in units a minute over those
// seconds and the correct rate in percent, both by integer division; the rate is -1 while
// nothing was typed, so the row keeps the rate it showed.
#include <cstdint>

struct DrillFigures {
    int nSeconds = 1;
    std::int64_t nSpeed = 0;
    int nRate = -1;
};

DrillFigures ComputeDrillFigures(std::int64_t nUnits, double dSeconds, std::int64_t nTypedChars, std::int64_t nRightChars);
