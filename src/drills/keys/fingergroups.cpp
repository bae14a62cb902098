#include "fingergroups.h"

namespace {

struct FingerGroup {
    const char* keys;
    FingerStrip strip;
};

// Left little finger to right little finger, then the thumbs.
const FingerGroup kStandardGroups[] = {
    {"QAZ`~1!", {0, 37}},
    {"WSX2@", {37, 33}},
    {"EDC3#", {73, 42}},
    {"RFVTGB4$5%", {115, 45}},
    {"YHNUJM6^7&", {365, 45}},
    {"IK,<8*", {410, 42}},
    {"OL.>9(", {455, 36}},
    {"P;:/?0)'[]{}-_=+\\|\"", {488, 37}},
    {" ", {160, 50}},
};

// The right hand on the pad: thumb on 0, then index, middle, ring and little fingers.
const FingerGroup kKeypadGroups[] = {
    {"0", {320, 45}},
    {"147", {365, 45}},
    {"258/", {410, 42}},
    {".369*", {452, 36}},
    {"+-", {488, 37}},
};

template <size_t N>
FingerStrip Find(const FingerGroup (&groups)[N], const QString& key)
{
    if (key.isEmpty())
        return {};
    for (const FingerGroup& group : groups)
        if (QString::fromLatin1(group.keys).contains(key))
            return group.strip;
    return {};
}

}  // namespace

FingerStrip StandardFingerStrip(const QString& key) { return Find(kStandardGroups, key.toUpper()); }

FingerStrip KeypadFingerStrip(const QString& key) { return Find(kKeypadGroups, key); }

bool IsKeypadCharacter(const QString& key)
{
    return key.size() == 1 && QStringLiteral("0123456789+-*/.").contains(key);
}
