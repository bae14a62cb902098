/*
 * Derives speed and rate from raw counts, rounding the seconds first so the speed matches the time
 * shown.
 */
#include "drillfigures.h"

#include "frame/rounding.h"

DrillFigures ComputeDrillFigures(std::int64_t nUnits, double dSeconds, std::int64_t nTypedChars, std::int64_t nRightChars)
{
    DrillFigures figures;
    figures.nSeconds = RoundSeconds(dSeconds);
    // 45 units in 30 seconds give 2700 / 30 = 90.
    figures.nSpeed = nUnits * 60 / figures.nSeconds;
    if (nTypedChars > 0)
        figures.nRate = static_cast<int>(nRightChars * 100 / nTypedChars);
    return figures;
}
