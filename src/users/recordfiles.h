#pragma once
// The byte layouts of the record files. Records lie back to back with no header or count;
// numbers are little-endian and texts are in the ANSI code page behind a 16-bit byte length.
//
//   training record:  date (double, 8) | speed (float, 4) | rate (float, 4) |
//                     n (uint16, 2) | lesson (n bytes) | style (int16, 2)
//   mistake record:   n (uint16, 2) | word (n bytes) | amount (int16, 2)
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtGlobal>
#include <vector>

struct TrainingRecord {
    double aDate = 0;    // day number (see recorddate.h)
    float Speed = 0;     // in the unit of the record range
    float Veracity = 0;  // correct rate in percent
    QString Lesson;      // the caller's label of what was practised
    qint16 style = 0;    // the record range
};

struct MistakeRecord {
    QString Word;        // one character
    qint16 Amount = 0;   // how often it was typed wrong
};

// A list never holds more elements than a 16-bit count can index.
constexpr int kMaxRecords = 32767;
// The longest text a 16-bit length can carry.
constexpr int kMaxTextBytes = 65535;

// The largest speed the store holds: the sum of a full list of them stays a number.
constexpr float kMaxSpeed = 1e34f;

// Reads records from the start of a file, given as its bytes or open for reading. Reading stops
// at the first record that does not fit in the bytes left (a truncated or corrupt tail) and
// after kMaxRecords records, kept or skipped: the store never writes more, so whatever follows
// is not its own and is not looked at. Damaged records are skipped, and their texts are not even
// read: a training record whose date is not a valid day (see DateOfDayNumber) or lies in the
// year 1899, whose speed is not a number within kMaxSpeed either way, or whose correct rate is
// not a percentage from 0 to 100; a mistake record whose word is not one character of the code
// page (or is NUL).
//
// A caller that never looks at the lessons may leave them undecoded: every record then has an
// empty Lesson, and which records are read and all their other fields stay the same.
//
// Where the reading of a file ended, for a caller that must not save a list over a file it did not
// read whole: at its last byte, at bytes that are not records of the layout (or beyond what the
// store writes), or at a read of the file that failed or came short of the file's size.
enum class RecordTexts { Decoded, Skipped };
enum class ReadEnd { Whole, NotRecords, Failed };
std::vector<TrainingRecord> ReadTrainingRecords(const QByteArray& bytes,
                                                RecordTexts lessons = RecordTexts::Decoded);
std::vector<TrainingRecord> ReadTrainingRecords(QIODevice& file,
                                                RecordTexts lessons = RecordTexts::Decoded,
                                                ReadEnd* end = nullptr);
std::vector<MistakeRecord> ReadMistakeRecords(const QByteArray& bytes);
std::vector<MistakeRecord> ReadMistakeRecords(QIODevice& file, ReadEnd* end = nullptr);
// Whether the bytes are records of the layout back to back up to the last byte, whatever the
// records hold: a file of whole records that the readers skip, every one, holds an empty list.
bool WholeTrainingRecords(const QByteArray& bytes);
bool WholeMistakeRecords(const QByteArray& bytes);

// The file bytes of a list, in list order. A text longer than kMaxTextBytes in the code page
// is cut at the last whole character that fits.
QByteArray WriteTrainingRecords(const std::vector<TrainingRecord>& records);
QByteArray WriteMistakeRecords(const std::vector<MistakeRecord>& records);
