#pragma once
// The per-user record store: one user's training records in four record ranges and two lists
// of mistake counts, read from and written to the record files in the user folder, and the
// user's placement-test flag in the user's settings file.
//
// Every user of the store makes its own instance, sets CurrentUser, opens the one list it
// needs, reads or changes it, saves it when it changed and drops the instance. Nothing is
// cached and dropping an instance saves nothing. No operation reports an error: refused input
// and ranges outside 0 to 3 change nothing.
//
// A list is never without elements: an empty list is one marker element (a training record
// dated 1 January 1000, or a mistake with an empty word). Markers are never written.
#include "users/recordfiles.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

// The names of the list files in a user's folder: the training records of range 0 to 3 (English,
// Pinyin, Wubi, speed test) and the mistake lists (0 English, else Chinese).
QString TrainingRecordFileName(qint16 nRange);
QString MistakeRecordFileName(qint16 nFlag);

class IUserRecord {
public:
    IUserRecord();

    // The user whose files every later call reads and writes.
    void CurrentUser(const QString& strUser);

    // The placement-test flag, read from and written to the settings file on every call.
    bool IfBeginTest() const;
    void IfBeginTest(bool IfTest);

    // Training ranges: 0 text drill, 1 and 2 unused, 3 speed test and free input.
    // With lessons Skipped every record's Lesson stays empty (a caller that shows none of them
    // spares decoding them); the records and their other fields are the same.
    void OpenTrainingRecord(qint16 nRange, RecordTexts lessons = RecordTexts::Decoded);
    void CloseTrainingRecord(qint16 nRange);
    void AddTrainingRecord(float aSpeed, float aVeracity, const QString& strLesson,
                           qint16 aRecordRange);
    void DeleteTrainningRecord(qint16 nRange, qint32 lIndex);
    void ClearAllTrainingRecord(qint16 nRange);
    void SaveTrainingRecordFile(qint16 nRange);
    qint16 TrainingRecordAmount(qint16 nRange) const;
    void GetTrainingRecord(qint16 nRange, qint16 nIndex, double& aDate, float& Speed,
                           float& Veracity, QString& Lesson, qint16& style) const;
    // nField 1 is the speed, any other value the correct rate.
    void GetTrainingLimit(qint16 nRange, qint16 nField, float& Max, float& Min, float& aSpeed,
                          float& aVeracity);
    void GetTrainingAverage(qint16 nRange, float& nAverage) const;
    void GetTrainingVeracityAverage(qint16 nRange, float& nAverage) const;

    // Mistake lists: nFlag 0 English keys, any other value Chinese characters. A printable
    // ASCII character always goes to the English list, and AddMistakeRecord sets the caller's
    // nFlag to 0 to say so.
    void OpenMistakeRecord(qint16 nFlag);
    void AddMistakeRecord(const QString& aStr, qint16 nMistakeAmount, qint16& nFlag);
    void DeleteMistakeRecord(qint16 nFlag, const QString& aStr);
    void ClearAllMistakeRecord(qint16 nFlag);
    void SaveMistakeRecordFile(qint16 nFlag);
    qint16 MistakeENRecordAmount() const;
    qint16 MistakeCNRecordAmount() const;
    // Entry nOrder of the list, most frequent first; nAmount is how many entries the caller
    // means to read, and an nOrder outside it or the list leaves the outputs alone.
    void GetMistakeENRecord(qint16 nOrder, QString& Word, qint16& Amount, qint16 nAmount);
    void GetMistakeCNRecord(qint16 nOrder, QString& Word, qint16& Amount, qint16 nAmount);

private:
    static bool IsAsciiChar(const QString& s);
    // nList 0 and 1 are the English and Chinese mistake lists (by count), 2 to 5 the
    // training ranges 0 to 3 by nKey: 0 date, 1 speed, 2 correct rate. Largest first.
    void SortRecords(qint16 nList, qint16 nKey);

    std::vector<MistakeRecord>& MistakeList(qint16 nFlag);
    const std::vector<MistakeRecord>& MistakeList(qint16 nFlag) const;
    void GetMistakeRecord(qint16 nFlag, qint16 nOrder, QString& Word, qint16& Amount,
                          qint16 nAmount);
    void GetAverage(qint16 nRange, bool bSpeed, float& nAverage) const;
    QString FilePath(const QString& fileName) const;
    void SaveFile(const QString& fileName, bool bEmpty, const QByteArray& bytes) const;
    // True, noting the failure, when the list's file was there but could not be read.
    bool SkipUnreadFile(const QString& fileName, int error) const;

    QString m_strUser;
    std::array<std::vector<TrainingRecord>, 4> m_Training;
    std::vector<MistakeRecord> m_MistakeEN;
    std::vector<MistakeRecord> m_MistakeCN;
    // Per list (the training ranges, then the English and Chinese mistakes): the error of a
    // file that was there at the last open but could not be read to its end, 0 when it was
    // read or missing. Such a list (what was read before the failure, if anything) is not
    // saved over the file, unless it was cleared on purpose.
    std::array<int, 6> m_nUnreadError{};
};
