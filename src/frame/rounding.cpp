/*
 * Floors the value, then compares the leftover fraction with one half; the callers' minimum is
 * applied afterwards.
 */
#include "rounding.h"

#include <climits>
#include <cmath>

int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    double whole = std::floor(value);
    const double fraction = value - whole;
    // -2.5 floors to -3, which is odd, so it rises to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

int RoundSeconds(double seconds)
{
    const int t = RoundHalfEven(seconds);
    return t < 1 ? 1 : t;
}
