#include "MistakeCountTable.h"

#include <algorithm>
#include <climits>

bool MistakeCountTable::AddMistake(const QString& expectedKey)
{
    return expectedKey.size() == 1 && AddMistake(expectedKey[0]);
}

bool MistakeCountTable::AddMistake(QChar c)
{
    if (!IsBookable(c))
        return false;
    int& count = m_nCounts[c.unicode() - kFirstCode];
    if (count < INT_MAX)
        ++count;
    return true;
}

int MistakeCountTable::Count(int code) const
{
    return code >= kFirstCode && code <= kLastCode ? m_nCounts[code - kFirstCode] : 0;
}

int MistakeCountTable::StoredCount(int code) const
{
    return std::min(Count(code), kStoredMaximum);
}

bool MistakeCountTable::IsEmpty() const
{
    return std::all_of(m_nCounts.begin(), m_nCounts.end(), [](int n) { return n == 0; });
}

QString MistakeCountTable::FallibleKeyPool() const
{
    QString pool;
    for (int code = kFirstCode; code <= kLastCode; ++code)
        pool += QString(Count(code), QChar(code));
    return pool;
}
