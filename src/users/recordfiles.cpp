#include "users/recordfiles.h"

#include "platform/codepage.h"
#include "users/recorddate.h"

#include <QtEndian>
#include <algorithm>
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

namespace {

// The two places records are read from: bytes in memory, and a file read piece by piece, so a
// huge damaged file costs no more than the records looked at.
class ByteSource {
public:
    explicit ByteSource(const QByteArray& bytes) : m_p(bytes.constData()), m_size(bytes.size()) {}
    qsizetype Left() const { return m_size - m_at; }
    bool Read(char* out, qsizetype n)
    {
        if (Left() < n)
            return false;
        std::memcpy(out, m_p + m_at, static_cast<size_t>(n));
        m_at += n;
        return true;
    }
    bool Skip(qsizetype n)
    {
        if (Left() < n)
            return false;
        m_at += n;
        return true;
    }
    bool Failed() const { return false; }

private:
    const char* m_p;
    qsizetype m_size;
    qsizetype m_at = 0;
};

class FileSource {
public:
    // The size is taken once: asking the file at every field costs a system call each.
    explicit FileSource(QIODevice& file) : m_file(file), m_left(file.size() - file.pos()) {}
    qsizetype Left() const { return m_left; }
    bool Read(char* out, qsizetype n)
    {
        if (m_left < n)
            return false;
        while (n > 0) {
            if (m_at == m_end && !Fill())
                return false;
            const qsizetype step = std::min(n, m_end - m_at);
            std::memcpy(out, m_buffer.data() + m_at, static_cast<size_t>(step));
            m_at += step;
            out += step;
            n -= step;
            m_left -= step;
        }
        return true;
    }
    bool Skip(qsizetype n)
    {
        if (m_left < n)
            return false;
        const qsizetype buffered = m_end - m_at;
        if (n > buffered) {
            if (!m_file.seek(m_file.pos() + (n - buffered))) {
                m_failed = true;
                return false;
            }
            m_at = m_end = 0;
        } else {
            m_at += n;
        }
        m_left -= n;
        return true;
    }
    // A read failed, or the file ended before the size it had when reading began.
    bool Failed() const { return m_failed; }

private:
    // Fields are taken from a piece read here: every read through the device, buffered or not,
    // cost more than the few bytes of a field. A piece never reaches past what is left.
    bool Fill()
    {
        const qint64 got = m_file.read(m_buffer.data(), std::min<qsizetype>(kPiece, m_left));
        if (got <= 0) {
            m_failed = true;
            return false;
        }
        m_at = 0;
        m_end = static_cast<qsizetype>(got);
        return true;
    }

    static constexpr qsizetype kPiece = 64 * 1024;
    QIODevice& m_file;
    qsizetype m_left;
    std::vector<char> m_buffer = std::vector<char>(kPiece);
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    bool m_failed = false;
};

template <typename Source>
ReadEnd EndOf(const Source& in)
{
    if (in.Failed())
        return ReadEnd::Failed;
    return in.Left() == 0 ? ReadEnd::Whole : ReadEnd::NotRecords;
}

bool StoreHoldsTraining(double day, float speed, float rate)
{
    if (!KeptDay(day))
        return false;
    // Comparisons with NaN are false, so these refuse it as well as infinities.
    return std::fabs(speed) <= kMaxSpeed && rate >= 0.0f && rate <= 100.0f;
}

template <typename Source>
std::vector<TrainingRecord> ReadTraining(Source& in, RecordTexts lessons, ReadEnd* end)
{
    std::vector<TrainingRecord> records;
    QByteArray text;
    char head[18];
    for (int looked = 0; looked < kMaxRecords && in.Left() >= 20; ++looked) {
        if (!in.Read(head, sizeof head))
            break;
        const qsizetype n = ReadU16(head + 16);
        if (in.Left() < n + 2)
            break;
        const double day = ReadDouble(head);
        const float speed = ReadFloat(head + 8);
        const float rate = ReadFloat(head + 12);
        if (!StoreHoldsTraining(day, speed, rate)) {
            if (!in.Skip(n + 2))
                break;
            continue;
        }
        // Text and style in one read: a read from a file costs more than the bytes it copies.
        text.resize(n + 2);
        if (!in.Read(text.data(), n + 2))
            break;
        const qint16 style = ReadI16(text.constData() + n);
        records.push_back({day, speed, rate,
                           lessons == RecordTexts::Decoded ? TextOf(text.constData(), n) : QString(),
                           style});
    }
    if (end)
        *end = EndOf(in);
    return records;
}

// One character of the code page: one or two bytes that decode to a single character and
// encode back to the same bytes (bytes the code page does not know decode to a stand-in that
// does not).
bool IsCodePageCharacter(const QByteArray& bytes, const QString& word)
{
    return word.size() == 1 && word[0].unicode() != 0 && ToAnsi(word) == bytes;
}

template <typename Source>
std::vector<MistakeRecord> ReadMistakes(Source& in, ReadEnd* end)
{
    std::vector<MistakeRecord> records;
    QByteArray word;
    char head[2];
    char tail[2];
    for (int looked = 0; looked < kMaxRecords && in.Left() >= 4; ++looked) {
        if (!in.Read(head, sizeof head))
            break;
        const qsizetype n = ReadU16(head);
        if (in.Left() < n + 2)
            break;
        if (n < 1 || n > 2) {
            if (!in.Skip(n + 2))
                break;
            continue;
        }
        word.resize(n);
        if (!in.Read(word.data(), n) || !in.Read(tail, 2))
            break;
        MistakeRecord r{TextOf(word.constData(), n), ReadI16(tail)};
        if (IsCodePageCharacter(word, r.Word))
            records.push_back(std::move(r));
    }
    if (end)
        *end = EndOf(in);
    return records;
}

} // namespace

std::vector<TrainingRecord> ReadTrainingRecords(const QByteArray& bytes, RecordTexts lessons)
{
    ByteSource in(bytes);
    return ReadTraining(in, lessons, nullptr);
}

std::vector<TrainingRecord> ReadTrainingRecords(QIODevice& file, RecordTexts lessons, ReadEnd* end)
{
    FileSource in(file);
    return ReadTraining(in, lessons, end);
}

std::vector<MistakeRecord> ReadMistakeRecords(const QByteArray& bytes)
{
    ByteSource in(bytes);
    return ReadMistakes(in, nullptr);
}

std::vector<MistakeRecord> ReadMistakeRecords(QIODevice& file, ReadEnd* end)
{
    FileSource in(file);
    return ReadMistakes(in, end);
}

namespace {

// Records of fixed bytes plus the text whose 16-bit length stands at lengthAt, back to back.
bool WholeRecords(const QByteArray& bytes, qsizetype fixed, qsizetype lengthAt)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < fixed)
            return false;
        at += fixed + ReadU16(bytes.constData() + at + lengthAt);
    }
    return at == bytes.size();
}

} // namespace

bool WholeTrainingRecords(const QByteArray& bytes) { return WholeRecords(bytes, 20, 16); }

bool WholeMistakeRecords(const QByteArray& bytes) { return WholeRecords(bytes, 4, 0); }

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
