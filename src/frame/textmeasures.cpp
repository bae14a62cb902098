#include "textmeasures.h"

#include "platform/codepage.h"
#include "rounding.h"

#include <climits>

void NormalizeSpace(QString& s)
{
    if (s.size() == 1 && s.at(0) == QChar(0x3000))
        s = QStringLiteral(" ");
}

int CeilDivide(float a, float b)
{
    const long long whole = RoundHalfEven(a);
    const long long divisor = RoundHalfEven(b);
    if (divisor == 0)
        return 0;
    const long long q = whole / divisor;
    // The rounding-up test uses the unrounded values, in single precision.
    const float exact = a / b;
    const long long result = exact > static_cast<float>(q) ? q + 1 : q;
    return result > INT_MAX ? INT_MAX : static_cast<int>(result);
}

bool IsAsciiLetter(const QString& s)
{
    if (s.isEmpty())
        return false;
    // Below 0x80 the code page is ASCII, and no double-byte character has a code in the
    // letter ranges, so the Unicode test gives the same answer.
    const char16_t c = s.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

int GetDisplayWidth(const QString& s) { return DisplayWidth(s); }
