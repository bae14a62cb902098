/*
 * Validates an entry file's header and index size, then holds the file open with its path and
 * entry count until Close or destruction.
 */
#include "DictEntryStore.h"

#include "files.h"
#include "paths.h"

#include <QtEndian>
#include <cstring>

DictEntryStore::DictEntryStore() = default;

DictEntryStore::~DictEntryStore() { Close(); }

bool DictEntryStore::Open(const QString& path)
{
    if (!FileExists(path))
        return false;
    auto file = std::make_unique<QFile>(ResolvePath(path));
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file->read(kHeaderBytes);
    // The size is tested first, so a file shorter than the header never reaches the comparison or
    // the field reads.
    if (header.size() != kHeaderBytes || std::memcmp(header.constData(), kMagic, sizeof kMagic) != 0)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    if (qFromLittleEndian<quint16>(bytes + 4) != kVersion)
        return false;
    const quint32 entries = qFromLittleEndian<quint32>(bytes + 8);
    // The whole index must lie inside the file.
    const qint64 indexEnd = kHeaderBytes + static_cast<qint64>(entries) * kIndexRowBytes;
    if (indexEnd > file->size())
        return false;
    // Close also clears the path and count, so it has to run before the new values are stored.
    Close();
    m_file = std::move(file);
    m_strPath = path;
    m_nEntries = entries;
    return true;
}

void DictEntryStore::Close()
{
    if (m_file)
        m_file->close();
    m_file.reset();
    m_strPath.clear();
    m_nEntries = 0;
}
