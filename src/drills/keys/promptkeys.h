#pragma once
// The row of key caps over the junior key and number-pad drills: one cap per character of the
// item being typed, centred on the screen at a fixed pitch and never wrapped, so an item longer
// than the row runs past the screen edges. Lessons keep every item within MaxPromptKeys() of
// the narrowest screen the program runs on.

#include <QString>

inline constexpr int kPromptPitch = 70;          // from one cap's left edge to the next
inline constexpr int kNarrowestScreenWidth = 1024;

// Left edge of cap `index` (from 0) of a row of `count` caps centred on centerX.
constexpr int PromptKeyLeft(int index, int count, int centerX)
{
    return centerX - (kPromptPitch * count) / 2 + kPromptPitch * index;
}

// The most caps that stay wholly on a screen this wide (a cap is at most one pitch wide).
constexpr int MaxPromptKeys(int screenWidth = kNarrowestScreenWidth)
{
    int count = 0;
    while (PromptKeyLeft(0, count + 1, screenWidth / 2) >= 0
           && PromptKeyLeft(count, count + 1, screenWidth / 2) + kPromptPitch <= screenWidth)
        ++count;
    return count;
}

static_assert(MaxPromptKeys(1024) == 14);

// What cap `index` of an item shows: its character in capitals, letter by letter. A letter
// whose capital is two letters (the sharp s) keeps its own form, as one character is one cap.
inline QString PromptKeyLegend(const QString& item, qsizetype index)
{
    return index >= 0 && index < item.size() ? QString(item.at(index).toUpper()) : QString();
}
