#include "clsEn_IDict.h"

#include "platform/codepage.h"
#include "platform/files.h"

#include <QtEndian>
#include <algorithm>

clsEn_IDict::clsEn_IDict() = default;

clsEn_IDict::~clsEn_IDict() { m_store.Close(); }

namespace {

QString DecodeWord(const char* bytes, qsizetype n)
{
    // Word lists are nearly all ASCII; the code-page converter is kept for the rest.
    if (std::all_of(bytes, bytes + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes, n);
    return FromAnsi(QByteArray(bytes, n));
}

}  // namespace

std::vector<WordIndexRecord> clsEn_IDict::ReadRecords(const QByteArray& bytes)
{
    std::vector<WordIndexRecord> records;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    // Every length is checked against what is left, so nothing is read or kept past the end.
    while (size - pos >= 6) {
        const qint32 key = qFromLittleEndian<qint32>(data + pos);
        const quint16 n = qFromLittleEndian<quint16>(data + pos + 4);
        if (size - pos - 6 < static_cast<qsizetype>(n) + 2)
            break;
        const char* word = bytes.constData() + pos + 6;
        const qint16 difficulty = qFromLittleEndian<qint16>(data + pos + 6 + n);
        pos += 6 + n + 2;
        if (n == 0 || word[0] == '{')
            continue;
        records.push_back(WordIndexRecord{key, DecodeWord(word, n), difficulty});
    }
    return records;
}

bool clsEn_IDict::InitDictionary(const QString& strPath, const QString& strDictName)
{
    const QString stem = strPath + strDictName;
    const std::optional<QByteArray> bytes = ReadWholeFile(stem + QStringLiteral(".ID"));
    if (!bytes)
        return false;
    std::vector<WordIndexRecord> records = ReadRecords(*bytes);
    if (records.empty())
        return false;
    // The entry file opens before the list is replaced: a list whose entries cannot be
    // opened is not taken.
    if (!m_store.Open(stem + QStringLiteral(".Dat")))
        return false;
    m_records = std::move(records);
    m_nWordCount = static_cast<int>(m_records.size());
    return true;
}

QString clsEn_IDict::GetWord(int Index) const
{
    if (Index < 0 || Index >= m_nWordCount)
        return QString();
    return m_records[static_cast<size_t>(Index)].strWord;
}
