#pragma once
// Which finger the finger guide lights for an expected character: a strip of the "HAND_ON"
// bitmap (x and width in its pixels). The rows are tried in order and the first row holding
// the character wins; a character of no row lights nothing (width 0).
#include <QString>

struct FingerStrip {
    int x = 0;
    int width = 0;
};

// The standard keyboard: both hands, the character compared upper-cased (a letter lights the
// same finger in either case).
FingerStrip StandardFingerStrip(const QString& key);

// The number pad: the right hand, the character compared as it is.
FingerStrip KeypadFingerStrip(const QString& key);

// The characters the on-screen number pad can light: "0123456789+-*/.".
bool IsKeypadCharacter(const QString& key);
