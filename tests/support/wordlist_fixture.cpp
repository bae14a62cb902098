/*
 * Builds word-list test data in memory, with its numbers little-endian whatever the machine, and
 * writes it as a .ID and .Dat pair. Both files are made from the same words with keys counting
 * from 1, so a record and its entry share a key.
 */
#include "wordlist_fixture.h"

#include "platform/DictEntryStore.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

template <class T>
void Put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

}  // namespace

QByteArray WordRecordBytes(qint32 key, const QByteArray& word, qint16 difficulty)
{
    QByteArray out;
    Put<qint32>(out, key);
    Put<quint16>(out, static_cast<quint16>(word.size()));
    out += word;
    Put<qint16>(out, difficulty);
    return out;
}

QByteArray WordListIdBytes(const QStringList& words)
{
    QByteArray out;
    for (int i = 0; i < words.size(); ++i)
        out += WordRecordBytes(i + 1, words[i].toLatin1());
    return out;
}

QByteArray EntryFileBytes(const QStringList& words)
{
    QByteArray out(DictEntryStore::kMagic, 4);
    Put<quint16>(out, DictEntryStore::kVersion);
    Put<quint16>(out, 0);
    Put<quint32>(out, static_cast<quint32>(words.size()));
    // Entries lie behind the header and the whole index, so the first offset counts both. For
    // "cat" and "horse" the rows hold offset, 3 and then offset + 3, 5. The QString's size serves
    // as the byte count because toLatin1 gives one byte per character.
    quint32 offset = DictEntryStore::kHeaderBytes + DictEntryStore::kIndexRowBytes * static_cast<quint32>(words.size());
    for (int i = 0; i < words.size(); ++i) {
        Put<qint32>(out, i + 1);
        Put<quint32>(out, offset);
        Put<quint32>(out, static_cast<quint32>(words[i].size()));
        offset += static_cast<quint32>(words[i].size());
    }
    for (const QString& w : words)
        out += w.toLatin1();
    return out;
}

void WriteWordList(const QString& root, const QString& folder, const QString& stem, const QStringList& words)
{
    // QFile does not create missing folders.
    QDir().mkpath(root + folder);
    WriteBytes(root + folder + stem + QStringLiteral(".ID"), WordListIdBytes(words));
    WriteBytes(root + folder + stem + QStringLiteral(".Dat"), EntryFileBytes(words));
}
