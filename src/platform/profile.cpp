#include "profile.h"

#include "codepage.h"
#include "files.h"

#include <QByteArrayList>

#include <algorithm>
#include <climits>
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

// A section header's name, or nothing when the line is not one.
std::optional<QString> SectionName(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return std::nullopt;
    qsizetype end = trimmed.indexOf(']');
    if (end < 0)
        end = trimmed.size();
    return FromAnsi(trimmed.mid(1, end - 1)).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> ParseKeyLine(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{FromAnsi(line.left(eq)).trimmed(), FromAnsi(line.mid(eq + 1)).trimmed()};
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where a key stands: the line index of its section header and of the key (-1 when missing),
// and the index after the section's last key line (where a new key goes).
struct Location {
    qsizetype section = -1;
    qsizetype key = -1;
    qsizetype insertAt = -1;
};

Location Find(const QByteArrayList& lines, const QString& section, const QString& key)
{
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
        if (!lines[i].trimmed().isEmpty())
            at.insertAt = i + 1;
        if (const auto kv = ParseKeyLine(lines[i]); kv && SameName(kv->key, key)) {
            at.key = i;
            return at;
        }
    }
    return at;
}

std::optional<QString> ReadValue(const QString& file, const QString& section, const QString& key)
{
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
        return std::nullopt;
    const QByteArrayList lines = ReadLines(*bytes);
    const Location at = Find(lines, section.trimmed(), key.trimmed());
    if (at.key < 0)
        return std::nullopt;
    return ParseKeyLine(lines[at.key])->value;
}

} // namespace

QString ProfileReadString(const QString& file, const QString& section, const QString& key,
                          const QString& def, int bufferLength)
{
    QString value = ReadValue(file, section, key).value_or(def);
    if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
        value.truncate(nul);
    if (bufferLength <= 0)
        return {};
    if (value.size() > bufferLength - 1)
        value.truncate(bufferLength - 1);
    return value;
}

int ProfileReadInt(const QString& file, const QString& section, const QString& key, int def)
{
    const auto value = ReadValue(file, section, key);
    if (!value || value->isEmpty())
        return def;
    const QString& text = *value;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long number = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        number = number * 10 + (text[i].unicode() - '0');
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
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;

    QByteArrayList lines;
    if (PathExists(file)) {
        const auto bytes = ReadWholeFile(file);
        if (!bytes)
            return false;  // never overwrite a file we could not read
        lines = ReadLines(*bytes);
    }

    const QByteArray entry = ToAnsi(keyName) + '=' + ToAnsi(value.trimmed());
    const Location at = Find(lines, sectionName, keyName);
    if (at.key >= 0) {
        lines[at.key] = entry;
    } else if (at.section >= 0) {
        lines.insert(at.insertAt, entry);
    } else {
        lines.append('[' + ToAnsi(sectionName) + ']');
        lines.append(entry);
    }

    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return ReplaceFile(file, out);
}
