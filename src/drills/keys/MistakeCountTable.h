#pragma once
// The key drills' `MistakeCount`: wrong presses per printable ASCII character ("!" to "~",
// codes 33 to 126) since the drill window opened. Other characters (the space, non-ASCII
// letters) are never booked. Counts are kept in full; the record store's 16-bit field gets
// StoredCount(), clamped at 32767.
//
// The drills book in their key-checked handler:
//     if (!IsRight) MistakeCount.AddMistake(CurrentKey);
// On leaving, AddToMistakeList(MistakeCount) adds them to the user's English mistake list, and
// the junior key drill then calls BuildFallibleKeyLesson(MistakeCount.FallibleKeyPool()).
#include <QString>

#include <array>

class MistakeCountTable {
public:
    static constexpr int kFirstCode = 33;   // "!"
    static constexpr int kLastCode = 126;   // "~"
    static constexpr int kStoredMaximum = 32767;

    // Whether a character can be booked at all.
    static bool IsBookable(QChar c) { return c.unicode() >= kFirstCode && c.unicode() <= kLastCode; }

    // Books one wrong press on the expected key (a one-character string, as the drills keep
    // `CurrentKey`). True when it was booked; an empty key, a longer string or a character
    // outside "!" to "~" books nothing.
    bool AddMistake(const QString& expectedKey);
    bool AddMistake(QChar c);

    // The count of a character code (0 outside 33 to 126), and the same clamped for storing.
    int Count(int code) const;
    int StoredCount(int code) const;
    bool IsEmpty() const;

    // The fallible-key pool: for codes 33 to 126 ascending, the character repeated as often as
    // it was typed wrong. Empty without mistakes.
    QString FallibleKeyPool() const;

private:
    std::array<int, kLastCode - kFirstCode + 1> m_nCounts{};
};

// Adds the booked characters, codes 33 to 126 ascending with their stored counts, to the
// English mistake list of the user g_strUserName and saves the list. With none booked the list
// is neither read nor saved.
void AddToMistakeList(const MistakeCountTable& table);
