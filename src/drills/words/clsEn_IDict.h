#pragma once
// One word list of the word drill: the word records of the list's ".ID" file, held in memory,
// and the list's entry file open in its entry store.
//
// ".ID" file: records back to back up to the end, no header, little-endian:
//   32-bit signed key (of the word's entry), 16-bit unsigned length n, n bytes of word (ANSI),
//   16-bit signed difficulty.
// Records with an empty word or one beginning "{" do not enter the list (the next one takes
// their place); a last record cut short by the end of the file is dropped.
//
// InitDictionary may be called again and again on one list. A call that cannot take a new
// list (no ".ID" file, no record that enters, an entry file that does not open) returns false
// and leaves the list exactly as it was, so a drill never ends up with words it cannot show.
#include "platform/DictEntryStore.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct WordIndexRecord {
    std::int32_t nKey = 0;
    QString strWord;
    std::int16_t nDifficulty = 0;
};

class clsEn_IDict {
public:
    clsEn_IDict();
    ~clsEn_IDict();
    clsEn_IDict(const clsEn_IDict&) = delete;
    clsEn_IDict& operator=(const clsEn_IDict&) = delete;

    // strPath: folder with its trailing separator; strDictName: the file stem.
    bool InitDictionary(const QString& strPath, const QString& strDictName);
    int GetWordAmount() const { return m_nWordCount; }
    // "" for an index outside the list.
    QString GetWord(int Index) const;

    const std::vector<WordIndexRecord>& Records() const { return m_records; }
    const DictEntryStore& Store() const { return m_store; }

    // The records of a ".ID" file's bytes that enter a list, in file order.
    static std::vector<WordIndexRecord> ReadRecords(const QByteArray& bytes);

private:
    std::vector<WordIndexRecord> m_records;
    int m_nWordCount = 0;
    DictEntryStore m_store;
};
