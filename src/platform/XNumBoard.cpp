#include "platform/XNumBoard.h"

#include "platform/keychars.h"

XNumBoard::XNumBoard(QWidget* parent) : OnScreenKeys(parent, 4, 5)
{
    // Code, legend, column, row, width, height, finger (index 4 to little 7, thumb 8).
    struct PadKey {
        int code;
        const char* legend;
        double x, y, w, h;
        int finger;
    };
    const PadKey keys[] = {
        {144, "Num", 0, 0, 1, 1, 4}, {111, "/", 1, 0, 1, 1, 5},  {106, "*", 2, 0, 1, 1, 6},
        {109, "-", 3, 0, 1, 1, 7},   {103, "7", 0, 1, 1, 1, 4},  {104, "8", 1, 1, 1, 1, 5},
        {105, "9", 2, 1, 1, 1, 6},   {107, "+", 3, 1, 1, 2, 7},  {100, "4", 0, 2, 1, 1, 4},
        {101, "5", 1, 2, 1, 1, 5},   {102, "6", 2, 2, 1, 1, 6},  {97, "1", 0, 3, 1, 1, 4},
        {98, "2", 1, 3, 1, 1, 5},    {99, "3", 2, 3, 1, 1, 6},   {13, "Enter", 3, 3, 1, 2, 7},
        {96, "0", 0, 4, 2, 1, 8},    {110, ".", 2, 4, 1, 1, 6},
    };
    for (const PadKey& k : keys) {
        KeyCap cap;
        cap.unitRect = QRectF(k.x, k.y, k.w, k.h);
        cap.code = k.code;
        cap.lower = QString::fromLatin1(k.legend);
        cap.finger = k.finger;
        cap.small = k.code == 144 || k.code == 13;
        // The fingers rest on 4 5 6; 5 carries the raised mark.
        cap.home = k.code >= 100 && k.code <= 102;
        cap.bump = k.code == 101;
        AddKey(cap);
    }
    resize(kWidth, kHeight);
}

void XNumBoard::FindLitKeys(const QString& expected, int& keyIndex, int& /*shiftIndex*/) const
{
    const int code = KeypadKeyOfCharacter(expected.at(0));
    if (code != 0)
        keyIndex = CapOfCode(code);
}

bool XNumBoard::JudgePress(int keyCode, int /*shift*/, QChar typed) const
{
    if (typed.isNull())
        return true;
    const QString expected = ExpectedKey();
    if (expected.size() != 1 || typed == expected.at(0))
        return true;
    // The pad has one key for the point: on a layout whose keypad types "," it is still the
    // lesson's ".", or that lesson could never be passed.
    return expected.at(0) == u'.' && IsKeypadDecimalKey(keyCode);
}
