#pragma once
// Small text measures of the typing engines and the text layout.
#include <QString>

// A lone ideographic space (U+3000) becomes an ordinary space; any other text stays as it is.
void NormalizeSpace(QString& s);

// a / b rounded up, both first rounded to whole numbers (a half to the even neighbour). A
// divisor that rounds to 0 gives 0.
int CeilDivide(float a, float b);

// The first character is an ASCII letter (A-Z, a-z); false for "".
bool IsAsciiLetter(const QString& s);

// Cells the text takes on screen: 2 for each double-byte character of the code page, else 1.
int GetDisplayWidth(const QString& s);
