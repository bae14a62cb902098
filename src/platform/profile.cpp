#include "profile.h"

#include "codepage.h"
#include "files.h"
#include "paths.h"

#include <QByteArrayList>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

namespace {

// The file as lines of raw bytes, without their line ends. Lines are kept as bytes so that a
// write changes only the one line it is about, whatever the rest holds.
QByteArrayList ReadLines(const QByteArray& bytes)
{
    QByteArrayList lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A name or value without the blanks around it. Only the file's blanks count: a full-width space
// is text in the code page (QString::trimmed would take it too).
QString WithoutBlanks(const QString& text)
{
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && IsBlank(static_cast<char>(c.unicode())); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Whether a line is a section header: its first non-blank character is '['.
bool IsHeader(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && IsBlank(data[i]))
        ++i;
    return i < size && data[i] == '[';
}

// A section header's name, or nothing when the line is not one.
std::optional<QString> SectionName(const QByteArray& line)
{
    if (!IsHeader(line.constData(), line.size()))
        return std::nullopt;
    const QByteArray trimmed = line.trimmed();
    qsizetype end = trimmed.indexOf(']');
    if (end < 0)
        end = trimmed.size();
    return FromAnsi(trimmed.mid(1, end - 1).trimmed());
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A key sought in the lines, with its name as the code page spells it: a line's name of another
// length in bytes cannot be the same name in another case, so it is passed over undecoded (a
// huge damaged file is then read without decoding it all).
struct SoughtKey {
    explicit SoughtKey(const QString& key) : name(key), ansiLength(ToAnsi(key).size()) {}
    QString name;
    qsizetype ansiLength;
};

// The value of a key line whose name is the sought key, or nothing.
std::optional<QString> KeyValue(const QByteArray& line, const SoughtKey& key)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    qsizetype begin = 0;
    qsizetype end = eq;
    while (begin < end && IsBlank(line[begin]))
        ++begin;
    while (end > begin && IsBlank(line[end - 1]))
        --end;
    if (end - begin != key.ansiLength || !SameName(FromAnsi(line.mid(begin, end - begin)), key.name))
        return std::nullopt;
    return FromAnsi(line.mid(eq + 1).trimmed());
}

// Where a key stands: the line index of its section header and of the key (-1 when missing),
// and the index after the section's last key line (where a new key goes).
struct Location {
    qsizetype section = -1;
    qsizetype key = -1;
    qsizetype insertAt = -1;
};

Location Find(const QByteArrayList& lines, const QString& section, const QString& key)
{
    const SoughtKey sought(key);
    Location at;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            if (inSection)
                break;  // the first section of that name is the one that counts
            inSection = SameName(*name, section);
            if (inSection) {
                at.section = i;
                at.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        const QByteArray& line = lines[i];
        if (std::any_of(line.begin(), line.end(), [](char c) { return !IsBlank(c); }))
            at.insertAt = i + 1;
        if (KeyValue(line, sought)) {
            at.key = i;
            return at;
        }
    }
    return at;
}

// ---- reading, through a cache of parsed files

// A settings file parsed for reading: where the first section of each name stands, and the keys
// read so far. Lines are found with memchr and only section headers are decoded up front, so
// even a huge damaged file is parsed in one quick pass.
class ParsedProfile {
public:
    explicit ParsedProfile(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        const char* data = m_bytes.constData();
        const qsizetype size = m_bytes.size();
        QString open;  // the section whose lines are being passed, when it is a first one
        bool inFirst = false;
        // An editor may start the file with the UTF-8 byte-order mark; it is no part of the first
        // line, which is most often the first section's header.
        for (qsizetype pos = m_bytes.startsWith(kUtf8Mark) ? kUtf8MarkSize : 0; pos < size;) {
            const auto* nl = static_cast<const char*>(std::memchr(data + pos, '\n', static_cast<size_t>(size - pos)));
            const qsizetype end = nl ? nl - data : size;
            const qsizetype next = nl ? end + 1 : size;
            if (IsHeader(data + pos, end - pos)) {
                if (inFirst)
                    m_sections[open].end = pos;
                open = SectionName(m_bytes.mid(pos, end - pos))->toCaseFolded();
                inFirst = !m_sections.contains(open);
                if (inFirst)
                    m_sections.insert(open, Range{next, size});
            }
            pos = next;
        }
    }

    // Each key is looked for once; later reads of it are a lookup.
    std::optional<QString> Value(const QString& section, const QString& key)
    {
        const QString sectionKey = section.toCaseFolded();
        const QString memoKey = sectionKey + QChar(0) + key.toCaseFolded();
        if (const auto memo = m_values.constFind(memoKey); memo != m_values.constEnd())
            return memo.value();
        std::optional<QString> value;
        if (const auto range = m_sections.constFind(sectionKey); range != m_sections.constEnd())
            value = Find(range.value(), SoughtKey(key));
        m_values.insert(memoKey, value);
        return value;
    }

private:
    struct Range {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    // The first line of the section that holds the key.
    std::optional<QString> Find(const Range& range, const SoughtKey& key) const
    {
        const char* data = m_bytes.constData();
        for (qsizetype pos = range.begin; pos < range.end;) {
            const auto* nl = static_cast<const char*>(std::memchr(data + pos, '\n', static_cast<size_t>(range.end - pos)));
            const qsizetype end = nl ? nl - data : range.end;
            if (auto value = KeyValue(QByteArray::fromRawData(data + pos, end - pos), key))
                return value;
            pos = nl ? end + 1 : range.end;
        }
        return std::nullopt;
    }

    QByteArray m_bytes;
    QHash<QString, Range> m_sections;
    QHash<QString, std::optional<QString>> m_values;
};

// Parsed files by native path. An entry serves while the file keeps its device, inode, size
// and modification time, so every read still sees the file as it is now. A file modified less
// than a clock tick before it was read could change again without a new time: such an entry is
// read again at its next use, until it is old enough to trust.
struct CachedProfile {
    FileStamp stamp;
    bool settled = false;
    std::shared_ptr<ParsedProfile> parsed;
};

struct ProfileCache {
    QMutex lock;
    QHash<QString, CachedProfile> files;
};

ProfileCache& Cache()
{
    static ProfileCache cache;
    return cache;
}

constexpr qint64 kSettleNs = 100'000'000;
constexpr qsizetype kCachedFiles = 8;

qint64 NowNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::optional<QString> ReadValue(const QString& file, const QString& section, const QString& key)
{
    const std::optional<FileStamp> stamp = StampOf(file);
    if (!stamp)
        return std::nullopt;
    const QString native = ResolvePath(file);
    ProfileCache& cache = Cache();
    const QMutexLocker locker(&cache.lock);
    auto entry = cache.files.find(native);
    if (entry == cache.files.end() || !entry->settled || !(entry->stamp == *stamp)) {
        auto bytes = ReadWholeFile(file);
        if (!bytes) {
            cache.files.remove(native);
            return std::nullopt;
        }
        if (cache.files.size() >= kCachedFiles)
            cache.files.clear();
        CachedProfile fresh{*stamp, NowNs() - stamp->modifiedNs >= kSettleNs,
                            std::make_shared<ParsedProfile>(std::move(*bytes))};
        entry = cache.files.insert(native, std::move(fresh));
    }
    return entry->parsed->Value(WithoutBlanks(section), WithoutBlanks(key));
}

// A value between a matching pair of double or single quotes is read without them.
QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString WithoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
        --end;
    text.truncate(end);
    return text;
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int digit = base;
    if (u >= '0' && u <= '9')
        digit = u - '0';
    else if (u >= 'a' && u <= 'f')
        digit = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        digit = u - 'A' + 10;
    return digit < base ? digit : -1;
}

} // namespace

QString ProfileReadString(const QString& file, const QString& section, const QString& key,
                          const QString& def, int bufferLength)
{
    const std::optional<QString> found = ReadValue(file, section, key);
    QString value = found ? Unquoted(*found) : WithoutTrailingBlanks(def);
    if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
        value.truncate(nul);
    if (bufferLength <= 0)
        return {};
    if (value.size() > bufferLength - 1)
        value.truncate(bufferLength - 1);
    return value;
}

QString ProfileReadPath(const QString& file, const QString& section, const QString& key, const QString& def,
                        int bufferLength)
{
    const QString value = ProfileReadString(file, section, key, def, bufferLength);
    if (bufferLength <= 0 || value.size() < bufferLength - 1)
        return value;
    // The buffer may have cut it: the whole value, up to its first NUL as ever.
    return ProfileReadString(file, section, key, def, std::numeric_limits<int>::max());
}

int ProfileReadInt(const QString& file, const QString& section, const QString& key, int def)
{
    const auto value = ReadValue(file, section, key);
    if (!value)
        return def;
    const QString text = Unquoted(*value);
    if (text.isEmpty())
        return def;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    if (i + 1 < text.size() && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    long long number = 0;
    for (int digit = 0; i < text.size() && (digit = DigitValue(text[i], base)) >= 0; ++i) {
        number = number * base + digit;
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;  // saturate instead of wrapping
    }
    if (negative)
        number = -number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool ProfileWriteString(const QString& file, const QString& section, const QString& key,
                        const QString& value)
{
    const QString sectionName = WithoutBlanks(section);
    const QString keyName = WithoutBlanks(key);
    const QString valueText = WithoutBlanks(value);
    // A line break would end the line and begin another: a value holding one (a file name may)
    // could add sections and keys of its own. Nothing is written then.
    const auto breaksLine = [](const QString& text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    if (sectionName.isEmpty() || keyName.isEmpty() || breaksLine(sectionName) || breaksLine(keyName) ||
        breaksLine(valueText))
        return false;

    QByteArrayList lines;
    QByteArray before;
    const bool existed = PathExists(file);
    if (existed) {
        errno = 0;
        const auto bytes = ReadWholeFile(file);
        if (!bytes) {
            // Never overwrite a file we could not read; the learner is told, as of any save
            // that did not happen.
            NoteSaveFailure(ResolvePath(file), FolderExists(file) ? EISDIR : errno != 0 ? errno : EIO);
            return false;
        }
        before = *bytes;
    }
    const bool marked = before.startsWith(kUtf8Mark);
    lines = ReadLines(WithoutUtf8Mark(before));

    const QByteArray newValue = ToAnsi(valueText);
    const Location at = Find(lines, sectionName, keyName);
    if (at.key >= 0) {
        // The key keeps its name as the file spells it.
        const QByteArray& old = lines[at.key];
        lines[at.key] = old.left(old.indexOf('=')).trimmed() + '=' + newValue;
    } else if (at.section >= 0) {
        lines.insert(at.insertAt, ToAnsi(keyName) + '=' + newValue);
    } else {
        lines.append('[' + ToAnsi(sectionName) + ']');
        lines.append(ToAnsi(keyName) + '=' + newValue);
    }

    QByteArray out = marked ? QByteArray(kUtf8Mark) : QByteArray();
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    // A window's close writes back every setting it read, mostly unchanged: a file that would
    // come out byte for byte as it is stays untouched, and no save waits for the disk for it.
    if (existed && out == before)
        return true;
    return ReplaceFile(file, out);
}
