/*
 * Maps a measured speed and correct rate to an index into one table of modules, from which the
 * title and level are then read. RecommendModule first picks the row of candidate modules for the
 * input kind, then chooses among them by accuracy band and, within the band, by speed.
 */
#include "rating.h"

#include <iterator>

namespace {

struct Module {
    const char* title;  // UTF-8
    const char* level;
};

// The position in this table is the module's number: ModulesOf, kGame and the callers' indexes all
// count on it. Inserting or moving a row shifts those numbers, so they must change with it.
constexpr Module kModules[] = {
    {"Typing Tutorial", "Fresher"},
    {"English Key Drill", "Beginner"},
    {"English Word Drill", "Junior"},
    {"English Text Drill", "Master"},
    {"拼音打字 音节练习", "Junior"},
    {"拼音打字 词组练习", "Junior"},
    {"拼音打字 文章练习", "Master"},
    {"五笔打字 字根练习", "Junior"},
    {"五笔打字 单字练习", "Beginner"},
    {"五笔打字 词组练习", "Junior"},
    {"五笔打字 文章练习", "Master"},
    {"Junior Typing Game", "Quick Typer"},
    {"Senior Typing Game", "Expert"},
    {"中文测试 同步录入", "Expert"},
};

// An index outside the table gives nullptr, which ModuleTitle and LevelName turn into an empty
// string.
const Module* ModuleAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(kModules)))
        return nullptr;
    return &kModules[nIndex];
}

// The modules of each result class, by input kind 0, 1, 2.
struct KindModules {
    int top;
    int text;
    int second;
    int first;
    int belowFirst;  // too slow even for the first level at a high correct rate
    int noResult;    // nothing typed, or nothing typed right
};

constexpr int kGame = 11;

KindModules ModulesOf(int nKind)
{
    switch (nKind) {
    case 0:
        return {12, 3, 2, 1, 0, 1};
    case 1:
        return {13, 6, 5, 4, 0, 4};
    // Any kind other than 0 and 1 lands here, not just 2.
    default:
        return {13, 10, 9, 8, 7, 7};
    }
}

} // namespace

int RecommendModule(int nKind, float sngSpeed, float sngAccuracy)
{
    const KindModules k = ModulesOf(nKind);
    const float a = sngSpeed;
    const float b = sngAccuracy;
    // Both accuracy and speed are tested from the highest bound down, so each test needs only its
    // lower limit and a value on the limit belongs to the higher band. Kind 1 at speed 40 and
    // accuracy 85 passes 35 but not 50 and gets k.text, module 6.
    if (b >= 80.0f) {
        if (a >= 80.0f)
            return k.top;
        if (a >= 50.0f)
            return kGame;
        if (a >= 35.0f)
            return k.text;
        if (a >= 20.0f)
            return k.second;
        if (a >= 10.0f)
            return k.first;
        return k.belowFirst;
    }
    if (b >= 50.0f) {
        if (a >= 50.0f)
            return k.top;
        if (a >= 35.0f)
            return kGame;
        if (a >= 20.0f)
            return k.text;
        if (a >= 10.0f)
            return k.second;
        return k.first;
    }
    if (b >= 20.0f) {
        if (a >= 300.0f)
            return k.top;
        if (a >= 200.0f)
            return k.text;
        if (a >= 100.0f)
            return k.second;
        return k.first;
    }
    if (b >= 10.0f)
        return a >= 200.0f ? k.second : k.first;
    if (a != 0.0f && b != 0.0f)
        return k.text;
    return k.noResult;
}

QString ModuleTitle(int nIndex)
{
    const Module* module = ModuleAt(nIndex);
    return module ? QString::fromUtf8(module->title) : QString();
}

QString LevelName(int nIndex)
{
    const Module* module = ModuleAt(nIndex);
    return module ? QString::fromUtf8(module->level) : QString();
}
