#pragma once
// The entry store of a word list: the list's entry file (".Dat"), one entry text per 32-bit
// key. The word list opens it when it reads the list and closes it when it goes; the drills
// read no entry from it, so Open checks the file and keeps it open, nothing more.
//
// Entry file, little-endian:
//   magic "QDEN", 16-bit version (1), 16-bit zero, 32-bit entry count n;
//   n index rows of 32-bit signed key, 32-bit offset of the text from the file's start,
//   32-bit text length in bytes;
//   the entry texts (ANSI), where the index rows point.
// The word-list generator (tools/wordlists) writes these files.
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

class DictEntryStore {
public:
    static constexpr char kMagic[4] = {'Q', 'D', 'E', 'N'};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr int kHeaderBytes = 12;
    static constexpr int kIndexRowBytes = 12;

    DictEntryStore();
    ~DictEntryStore();
    DictEntryStore(const DictEntryStore&) = delete;
    DictEntryStore& operator=(const DictEntryStore&) = delete;

    // Makes the entry file at `path` (a program path) the open one. The new file is checked
    // before the old one is let go, so a failure (missing, unreadable, not an entry file, an
    // index running past the end) leaves the open file as it was. True on success.
    bool Open(const QString& path);
    // Lets the open file go; harmless when none is open.
    void Close();

    bool IsOpen() const { return m_file != nullptr; }
    QString OpenPath() const { return m_strPath; }
    std::uint32_t EntryCount() const { return m_nEntries; }

private:
    std::unique_ptr<QFile> m_file;
    QString m_strPath;
    std::uint32_t m_nEntries = 0;
};
