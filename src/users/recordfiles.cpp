#include "users/recordfiles.h"

#include "platform/codepage.h"
#include "users/recorddate.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

// Little-endian reads from a byte range whose length the caller has checked.
quint16 ReadU16(const char* p) { return qFromLittleEndian<quint16>(p); }
qint16 ReadI16(const char* p) { return qFromLittleEndian<qint16>(p); }

float ReadFloat(const char* p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ReadDouble(const char* p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <typename T>
void Append(QByteArray& out, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    out.append(raw, sizeof raw);
}

void AppendFloat(QByteArray& out, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    Append(out, bits);
}

void AppendDouble(QByteArray& out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    Append(out, bits);
}

bool IsAscii(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// Most lesson labels are plain ASCII, which the code page leaves as it is; the detour through
// the code-page converter is kept for the rest.
QString TextOf(const char* p, qsizetype n)
{
    if (IsAscii(p, n))
        return QString::fromLatin1(p, n);
    return FromAnsi(QByteArray(p, n));
}

QByteArray AnsiOf(const QString& text)
{
    QByteArray bytes = ToAnsi(text);
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    // Cut after the last whole character: in the code page a lead byte 0x81..0xFE starts a
    // two-byte character, every other byte stands alone.
    qsizetype end = 0;
    while (end < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[end]);
        const qsizetype step = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
        if (end + step > kMaxTextBytes)
            break;
        end += step;
    }
    bytes.truncate(end);
    return bytes;
}

void AppendText(QByteArray& out, const QString& text)
{
    const QByteArray bytes = AnsiOf(text);
    Append(out, static_cast<quint16>(bytes.size()));
    out.append(bytes);
}

// A record's day lies in the years a date can hold and not in 1899 (the day of an empty
// record). Compared as day numbers: making a date of every record was the dearest part of
// reading a long file.
bool KeptDay(double day)
{
    static const double first = DayNumberOf(QDate(100, 1, 1));
    static const double last = DayNumberOf(QDate(9999, 12, 31));
    static const double empty1899 = DayNumberOf(QDate(1899, 1, 1));
    static const double empty1899End = DayNumberOf(QDate(1899, 12, 31));
    if (!std::isfinite(day))
        return false;
    const double whole = std::trunc(day);
    return whole >= first && whole <= last && !(whole >= empty1899 && whole <= empty1899End);
}

} // namespace

std::vector<TrainingRecord> ReadTrainingRecords(const QByteArray& bytes)
{
    std::vector<TrainingRecord> records;
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (static_cast<int>(records.size()) < kMaxRecords && size - at >= 20) {
        const qsizetype n = ReadU16(p + at + 16);
        if (size - at - 20 < n)
            break;
        const double day = ReadDouble(p + at);
        if (KeptDay(day)) {
            TrainingRecord r;
            r.aDate = day;
            r.Speed = ReadFloat(p + at + 8);
            r.Veracity = ReadFloat(p + at + 12);
            r.Lesson = TextOf(p + at + 18, n);
            r.style = ReadI16(p + at + 18 + n);
            records.push_back(std::move(r));
        }
        at += 20 + n;
    }
    return records;
}

std::vector<MistakeRecord> ReadMistakeRecords(const QByteArray& bytes)
{
    std::vector<MistakeRecord> records;
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (static_cast<int>(records.size()) < kMaxRecords && size - at >= 4) {
        const qsizetype n = ReadU16(p + at);
        if (size - at - 4 < n)
            break;
        MistakeRecord r;
        r.Word = TextOf(p + at + 2, n);
        r.Amount = ReadI16(p + at + 2 + n);
        if (!r.Word.isEmpty() && r.Word != QString(QChar(0)))
            records.push_back(std::move(r));
        at += 4 + n;
    }
    return records;
}

QByteArray WriteTrainingRecords(const std::vector<TrainingRecord>& records)
{
    QByteArray out;
    qsizetype size = 0;
    for (const TrainingRecord& r : records)
        size += 20 + r.Lesson.size() * 2;
    out.reserve(size);
    for (const TrainingRecord& r : records) {
        AppendDouble(out, r.aDate);
        AppendFloat(out, r.Speed);
        AppendFloat(out, r.Veracity);
        AppendText(out, r.Lesson);
        Append(out, r.style);
    }
    return out;
}

QByteArray WriteMistakeRecords(const std::vector<MistakeRecord>& records)
{
    QByteArray out;
    for (const MistakeRecord& r : records) {
        AppendText(out, r.Word);
        Append(out, r.Amount);
    }
    return out;
}
