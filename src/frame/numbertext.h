#pragma once
// Figures as the windows write them for the learner to read.
#include <QString>

// A single-precision figure: at most the seven significant digits single precision holds (35.1
// widened to double would spell out its binary error), no trailing zeros, a whole number without
// a decimal sign. The learner's decimal sign, but no thousands separator: 1200 stays "1200" as the
// status rows write it, and one stored speed reads alike in every window that shows it.
QString SingleNumberText(float value);

// The same for a figure already in double precision, with up to 15 significant digits.
QString DoubleNumberText(double value);

// A whole number as printed on a drawing surface: one blank in the sign's place (" 12", "-3").
QString SurfaceNumberText(long value);

// A figure of any size in digits, with as many decimals as it needs and no exponent ("100000",
// not "1e+05"); the learner's decimal sign, no thousands separator.
QString PlainNumberText(double value);
