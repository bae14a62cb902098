#pragma once
// Rounding as the program's counters and sizes need it: to the nearest whole number, a half
// going to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the FPU rounding mode.

// Saturates at the int range; NaN gives 0, so no caller can trip over an out-of-range cast.
int RoundHalfEven(double value);

// The seconds that speeds and correct rates divide by: rounded as above, then at least 1, so
// a rate taken in the first half second never divides by zero.
int RoundSeconds(double seconds);
