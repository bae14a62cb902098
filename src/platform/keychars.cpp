/*
 * Maps key codes to the characters they type and characters back to keys, with both directions
 * reading the same constant tables so that they agree. Letters are computed from their ASCII
 * order; symbols and keypad signs are looked up. Nothing is remembered between calls: Shift and
 * CapsLock come in as arguments.
 */
#include "platform/keychars.h"

namespace {

// The symbol keys of the main block: key code, lower and upper character.
struct SymbolKey {
    int code;
    char lower;
    char upper;
};

constexpr SymbolKey kSymbolKeys[] = {
    {192, '`', '~'}, {49, '1', '!'},  {50, '2', '@'},  {51, '3', '#'},  {52, '4', '$'},
    {53, '5', '%'},  {54, '6', '^'},  {55, '7', '&'},  {56, '8', '*'},  {57, '9', '('},
    {48, '0', ')'},  {189, '-', '_'}, {187, '=', '+'}, {219, '[', '{'}, {221, ']', '}'},
    {220, '\\', '|'}, {186, ';', ':'}, {222, '\'', '"'}, {188, ',', '<'}, {190, '.', '>'},
    {191, '/', '?'}, {32, ' ', ' '},
};

// Indexed by key code minus 96, so the order matters; the 0 at index 12 (code 108) marks a key
// that types nothing.
constexpr char kKeypadSigns[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                   '8', '9', '*', '+', 0,   '-', '.', '/'};

}  // namespace

QChar KeyTypedCharacter(int keyCode, int shift, bool capsLock)
{
    // Alt combinations are menu keys, not typing.
    if (shift & 4)
        return {};
    if (keyCode >= 96 && keyCode <= 111) {
        const char sign = kKeypadSigns[keyCode - 96];
        return sign ? QChar(sign) : QChar();
    }
    switch (keyCode) {
    case 8:
    case 9:
    case 13:
    case 27:
        return QChar(keyCode);
    default:
        break;
    }
    const bool shifted = (shift & 1) != 0;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // Shift and CapsLock together cancel out: key 65 then gives 65 - 65 + 97, 'a'.
        const bool upper = shifted != capsLock;
        return QChar(upper ? keyCode : keyCode - 'A' + 'a');
    }
    // CapsLock plays no part for symbols.
    for (const SymbolKey& key : kSymbolKeys) {
        if (key.code == keyCode)
            return QChar(shifted ? key.upper : key.lower);
    }
    return {};
}

int KeyOfCharacter(QChar ch, bool* needsShift)
{
    bool shift = false;
    int code = 0;
    const char16_t u = ch.unicode();
    if (u >= 'a' && u <= 'z') {
        code = u - 'a' + 'A';
    } else if (u >= 'A' && u <= 'Z') {
        code = u;
        shift = true;
    } else {
        for (const SymbolKey& key : kSymbolKeys) {
            // The lower character is tested first, so a space, the same on both levels, needs no
            // Shift.
            if (key.lower == u) {
                code = key.code;
                break;
            }
            if (key.upper == u) {
                code = key.code;
                shift = true;
                break;
            }
        }
    }
    if (needsShift)
        *needsShift = code != 0 && shift;
    return code;
}

int KeypadKeyOfCharacter(QChar ch)
{
    const char16_t u = ch.unicode();
    for (int i = 0; i < 16; ++i) {
        // Without the zero test a null character would match the empty slot and return 108.
        if (kKeypadSigns[i] != 0 && kKeypadSigns[i] == u)
            return 96 + i;
    }
    return 0;
}

bool IsKeypadDecimalKey(int keyCode) { return keyCode == 110 || keyCode == 108; }
