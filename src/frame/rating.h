#pragma once
// Rating of a typing result into a suggested course module (0 to 13) and its level.
#include <QString>

// Input kinds.
constexpr int kInputEnglish = 0;
constexpr int kInputPinyin = 1;
constexpr int kInputWubi = 2;  // any other Chinese input method

// The module for a speed and a correct rate in percent, typed with input kind nKind.
int RecommendModule(int nKind, float sngSpeed, float sngAccuracy);

// Title of a module; "" outside 0 to 13.
QString ModuleTitle(int nIndex);

// Level that a suggestion of a module stands for; "" outside 0 to 13.
QString LevelName(int nIndex);
