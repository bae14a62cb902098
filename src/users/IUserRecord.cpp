#include "users/IUserRecord.h"

#include "frame/rounding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "users/exchangesort.h"
#include "users/recorddate.h"
#include "users/userfolder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace {

const QString kTrainingFiles[4] = {
    QStringLiteral("RecordEN.Dat"), QStringLiteral("RecordPY.Dat"),
    QStringLiteral("RecordWB.Dat"), QStringLiteral("RecordEX.Dat"),
};
const QString kMistakeENFile = QStringLiteral("MistakeEN.Dat");
const QString kMistakeCNFile = QStringLiteral("MistakeCN.Dat");
const QString kWorkFile = QStringLiteral("temp");
const QString kSettingsFile = QStringLiteral("setting.ini");

// Punctuation that the Chinese speed test meets as "wrong characters" but that says nothing
// about the learner's typing: a space and full-width signs (the ellipsis stands in it twice,
// as it is typed).
const QString kRefusedMistakes = QString::fromUtf16(
    u" \uFF0C\u3002\uFF01\u00B7\u3001\u00D7\u2026\u2026\uFF08\uFF09\uFF5B\uFF5D\u3014\u3015"
    u"\uFF1A\uFF1B\u201C\u201D\u2018\u2019\uFF1F");

bool ValidRange(qint16 nRange) { return nRange >= 0 && nRange <= 3; }

// Where a list's read error is kept: the training ranges 0 to 3, then the mistake lists.
size_t MistakeSlot(qint16 nFlag) { return nFlag == 0 ? 4 : 5; }

// The error of a failed open or read, as the system gave it.
int OpenError()
{
    return errno != 0 ? errno : EIO;
}

TrainingRecord TrainingMarker()
{
    static const double day = DayNumberOf(QDate(1000, 1, 1));
    return TrainingRecord{day, 0, 0, QString(), 0};
}

bool IsEmpty(const std::vector<TrainingRecord>& list)
{
    const std::optional<QDate> date = DateOfDayNumber(list.front().aDate);
    return date && date->year() == 1000;
}

bool IsEmpty(const std::vector<MistakeRecord>& list)
{
    return list.size() == 1 && list.front().Word.isEmpty();
}

double DateKey(const TrainingRecord& r) { return r.aDate; }
double SpeedKey(const TrainingRecord& r) { return r.Speed; }
double VeracityKey(const TrainingRecord& r) { return r.Veracity; }
double AmountKey(const MistakeRecord& r) { return r.Amount; }

bool DatesAllDifferent(const std::vector<TrainingRecord>& list)
{
    std::vector<double> dates;
    dates.reserve(list.size());
    for (const TrainingRecord& r : list)
        dates.push_back(r.aDate);
    std::sort(dates.begin(), dates.end());
    return std::adjacent_find(dates.begin(), dates.end()) == dates.end();
}

qint16 SaturatedSum(qint16 a, qint16 b)
{
    const int sum = int(a) + int(b);
    return static_cast<qint16>(std::clamp(sum, int(std::numeric_limits<qint16>::min()),
                                          int(std::numeric_limits<qint16>::max())));
}

// A settings value read as a number the way the settings reader reads integers, fraction and
// exponent included: leading blanks, a sign, digits; anything else ends the number, and no
// digits at all read as 0.
double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype count = digits();
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        if (digits() > 0)
            end = i;
    }
    return QStringView(text).mid(start, end - start).toDouble();
}

} // namespace

QString TrainingRecordFileName(qint16 nRange) { return ValidRange(nRange) ? kTrainingFiles[nRange] : QString(); }

QString MistakeRecordFileName(qint16 nFlag) { return nFlag == 0 ? kMistakeENFile : kMistakeCNFile; }

IUserRecord::IUserRecord()
{
    for (auto& list : m_Training)
        list = {TrainingMarker()};
    m_MistakeEN = {MistakeRecord{}};
    m_MistakeCN = {MistakeRecord{}};
}

void IUserRecord::CurrentUser(const QString& strUser)
{
    m_strUser = strUser;
}

QString IUserRecord::FilePath(const QString& fileName) const
{
    const QString folder = UserFolder(m_strUser);
    return folder.isEmpty() ? QString() : folder + fileName;
}

// Every save goes through the work file "temp": the old file is replaced only once the new
// content is completely written and closed, so a failed save keeps it. An empty list leaves
// no file behind.
void IUserRecord::SaveFile(const QString& fileName, bool bEmpty, const QByteArray& bytes) const
{
    const QString path = FilePath(fileName);
    if (path.isEmpty())
        return;
    if (bEmpty) {
        if (FileExists(path) && !RemoveFile(path)) {
            const int error = errno;
            NoteSaveFailure(ResolvePath(path), error);
        }
        return;
    }
    ReplaceFile(path, bytes, FilePath(kWorkFile));
}

bool IUserRecord::SkipUnreadFile(const QString& fileName, int error) const
{
    if (error == 0)
        return false;
    // What the file holds was never read: the list in memory is not all of it, and writing it
    // would put it in place of the rest.
    if (const QString path = FilePath(fileName); !path.isEmpty())
        NoteSaveFailure(ResolvePath(path), error);
    return true;
}

bool IUserRecord::IfBeginTest() const
{
    const QString path = FilePath(kSettingsFile);
    if (path.isEmpty())
        return true;
    const QString value =
        ProfileReadString(path, QStringLiteral("Main"), QStringLiteral("BeginTest"),
                          QStringLiteral("1"), 24);
    return RoundHalfEven(LeadingNumber(value)) == 1;
}

void IUserRecord::IfBeginTest(bool IfTest)
{
    const QString path = FilePath(kSettingsFile);
    if (path.isEmpty())
        return;
    ProfileWriteString(path, QStringLiteral("Main"), QStringLiteral("BeginTest"),
                       IfTest ? QStringLiteral("1") : QStringLiteral("0"));
}

void IUserRecord::OpenTrainingRecord(qint16 nRange, RecordTexts lessons)
{
    if (!ValidRange(nRange))
        return;
    auto& list = m_Training[nRange];
    list = {TrainingMarker()};
    m_nUnreadError[size_t(nRange)] = 0;
    const QString path = FilePath(kTrainingFiles[nRange]);
    if (!FileExists(path))
        return;
    // Read piece by piece (a system call per piece of 64 KiB): a damaged file may be huge, and
    // reading stops after the pieces the store keeps.
    QFile file(ResolvePath(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_nUnreadError[size_t(nRange)] = OpenError();
        return;
    }
    ReadEnd end = ReadEnd::Whole;
    std::vector<TrainingRecord> records = ReadTrainingRecords(file, lessons, &end);
    // The records read before a failed read are shown, but they are not all the file holds.
    if (end == ReadEnd::Failed)
        m_nUnreadError[size_t(nRange)] = OpenError();
    if (records.empty())
        return;
    list = std::move(records);
    SortRecords(static_cast<qint16>(2 + nRange), 0);
}

void IUserRecord::CloseTrainingRecord(qint16 nRange)
{
    ClearAllTrainingRecord(nRange);
}

void IUserRecord::AddTrainingRecord(float aSpeed, float aVeracity, const QString& strLesson,
                                    qint16 aRecordRange)
{
    if (aSpeed == 0 || !ValidRange(aRecordRange))
        return;
    auto& list = m_Training[aRecordRange];
    const double today = TodayDayNumber();
    TrainingRecord record{today, aSpeed, aVeracity, strLesson, aRecordRange};
    // An empty list is known by its element 0 alone: only that element is taken, and records
    // behind it (older than the year 1000, from a damaged file) stay as they were read.
    if (IsEmpty(list)) {
        list.front() = std::move(record);
        return;
    }
    // One record per day: today's is replaced only by a strictly faster result.
    for (TrainingRecord& r : list) {
        if (r.aDate == today) {
            if (aSpeed > r.Speed)
                r = std::move(record);
            return;
        }
    }
    if (static_cast<int>(list.size()) < kMaxRecords)
        list.push_back(std::move(record));
}

void IUserRecord::DeleteTrainningRecord(qint16 nRange, qint32 lIndex)
{
    if (!ValidRange(nRange))
        return;
    auto& list = m_Training[nRange];
    if (lIndex < 0 || IsEmpty(list) || lIndex >= static_cast<qint32>(list.size()))
        return;
    if (list.size() == 1)
        list = {TrainingMarker()};
    else
        list.erase(list.begin() + lIndex);
}

void IUserRecord::ClearAllTrainingRecord(qint16 nRange)
{
    if (!ValidRange(nRange))
        return;
    m_Training[nRange] = {TrainingMarker()};
    // Nothing of the file is wanted any more, read or not.
    m_nUnreadError[size_t(nRange)] = 0;
}

void IUserRecord::SaveTrainingRecordFile(qint16 nRange)
{
    if (!ValidRange(nRange))
        return;
    const auto& list = m_Training[nRange];
    if (SkipUnreadFile(kTrainingFiles[nRange], m_nUnreadError[size_t(nRange)]))
        return;
    const bool bEmpty = IsEmpty(list);
    SaveFile(kTrainingFiles[nRange], bEmpty,
             bEmpty ? QByteArray() : WriteTrainingRecords(list));
}

qint16 IUserRecord::TrainingRecordAmount(qint16 nRange) const
{
    if (!ValidRange(nRange) || IsEmpty(m_Training[nRange]))
        return 0;
    return static_cast<qint16>(m_Training[nRange].size());
}

void IUserRecord::GetTrainingRecord(qint16 nRange, qint16 nIndex, double& aDate, float& Speed,
                                    float& Veracity, QString& Lesson, qint16& style) const
{
    if (!ValidRange(nRange))
        return;
    const auto& list = m_Training[nRange];
    if (nIndex < 0 || nIndex >= static_cast<qint32>(list.size()))
        return;
    const TrainingRecord& r = list[nIndex];
    aDate = r.aDate;
    Speed = r.Speed;
    Veracity = r.Veracity;
    Lesson = r.Lesson;
    style = r.style;
}

void IUserRecord::GetTrainingLimit(qint16 nRange, qint16 nField, float& Max, float& Min,
                                   float& aSpeed, float& aVeracity)
{
    if (!ValidRange(nRange))
        return;
    auto& list = m_Training[nRange];
    const bool bSpeed = nField == 1;
    auto field = [bSpeed](const TrainingRecord& r) { return bSpeed ? r.Speed : r.Veracity; };
    if (list.size() < 2) {
        Max = field(list.front());
        return;
    }
    bool comparable = true;
    for (const TrainingRecord& r : list) {
        if (std::isnan(field(r)))
            comparable = false;
    }
    if (comparable && DatesAllDifferent(list)) {
        // The same answer as sorting by the field and back by date, without the quadratic
        // sort: the best record is the first one holding the largest value, and with all
        // dates different the list comes back in the one newest-first order.
        const TrainingRecord* best = &list.front();
        float low = field(list.front());
        for (const TrainingRecord& r : list) {
            if (field(r) > field(*best))
                best = &r;
            low = std::min(low, field(r));
        }
        Max = field(*best);
        Min = low;
        aSpeed = best->Speed;
        aVeracity = best->Veracity;
        SortRecords(static_cast<qint16>(2 + nRange), 0);
        return;
    }
    SortRecords(static_cast<qint16>(2 + nRange), bSpeed ? 1 : 2);
    Max = field(list.front());
    Min = field(list.back());
    aSpeed = list.front().Speed;
    aVeracity = list.front().Veracity;
    SortRecords(static_cast<qint16>(2 + nRange), 0);
}

void IUserRecord::GetAverage(qint16 nRange, bool bSpeed, float& nAverage) const
{
    if (!ValidRange(nRange))
        return;
    const auto& list = m_Training[nRange];
    auto field = [bSpeed](const TrainingRecord& r) { return bSpeed ? r.Speed : r.Veracity; };
    if (list.size() < 2) {
        nAverage = field(list.front());
        return;
    }
    // The sum is kept in single precision, as the figures shown have always been computed;
    // the division is in double precision and the result is cut, not rounded, to two decimals.
    // The hundredths are taken before the division: a single sum times 100 is exact in double
    // precision, so an average of two decimals is not cut one hundredth short (403 / 5 read
    // 80.59, as 80.6 times 100 falls a hair under 8060).
    float sum = 0;
    for (const TrainingRecord& r : list)
        sum = static_cast<float>(sum + field(r));
    const double hundredths = static_cast<double>(sum) * 100.0 / static_cast<double>(list.size());
    nAverage = static_cast<float>(std::floor(hundredths) / 100.0);
}

void IUserRecord::GetTrainingAverage(qint16 nRange, float& nAverage) const
{
    GetAverage(nRange, true, nAverage);
}

void IUserRecord::GetTrainingVeracityAverage(qint16 nRange, float& nAverage) const
{
    GetAverage(nRange, false, nAverage);
}

std::vector<MistakeRecord>& IUserRecord::MistakeList(qint16 nFlag)
{
    return nFlag == 0 ? m_MistakeEN : m_MistakeCN;
}

const std::vector<MistakeRecord>& IUserRecord::MistakeList(qint16 nFlag) const
{
    return nFlag == 0 ? m_MistakeEN : m_MistakeCN;
}

void IUserRecord::OpenMistakeRecord(qint16 nFlag)
{
    auto& list = MistakeList(nFlag);
    list = {MistakeRecord{}};
    m_nUnreadError[MistakeSlot(nFlag)] = 0;
    const QString path = FilePath(nFlag == 0 ? kMistakeENFile : kMistakeCNFile);
    if (!FileExists(path))
        return;
    QFile file(ResolvePath(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_nUnreadError[MistakeSlot(nFlag)] = OpenError();
        return;
    }
    ReadEnd end = ReadEnd::Whole;
    std::vector<MistakeRecord> records = ReadMistakeRecords(file, &end);
    if (end == ReadEnd::Failed)
        m_nUnreadError[MistakeSlot(nFlag)] = OpenError();
    if (!records.empty())
        list = std::move(records);
}

bool IUserRecord::IsAsciiChar(const QString& s)
{
    return s.size() == 1 && s[0].unicode() >= 32 && s[0].unicode() <= 126;
}

void IUserRecord::AddMistakeRecord(const QString& aStr, qint16 nMistakeAmount, qint16& nFlag)
{
    if (aStr.size() != 1 || aStr[0].unicode() == 0 || kRefusedMistakes.contains(aStr[0]))
        return;
    if (IsAsciiChar(aStr))
        nFlag = 0;
    QString word = aStr;
    if (nFlag == 0) {
        const char16_t code = word[0].unicode();
        if (code < 33 || code > 126)
            return;
        word = word.toUpper();
    }
    auto& list = MistakeList(nFlag);
    if (IsEmpty(list)) {
        list = {MistakeRecord{word, nMistakeAmount}};
        return;
    }
    for (MistakeRecord& r : list) {
        if (r.Word == word) {
            r.Amount = SaturatedSum(r.Amount, nMistakeAmount);
            return;
        }
    }
    if (static_cast<int>(list.size()) < kMaxRecords)
        list.push_back(MistakeRecord{word, nMistakeAmount});
}

void IUserRecord::DeleteMistakeRecord(qint16 nFlag, const QString& aStr)
{
    if (aStr.size() != 1)
        return;
    const QString word(aStr[0].toUpper());
    if (nFlag == 0 && (word[0].unicode() < 33 || word[0].unicode() > 126))
        return;
    auto& list = MistakeList(nFlag);
    if (IsEmpty(list))
        return;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const MistakeRecord& r) { return r.Word == word; });
    if (it == list.end())
        return;
    if (list.size() == 1)
        list = {MistakeRecord{}};
    else
        list.erase(it);
}

void IUserRecord::ClearAllMistakeRecord(qint16 nFlag)
{
    MistakeList(nFlag) = {MistakeRecord{}};
    m_nUnreadError[MistakeSlot(nFlag)] = 0;
}

void IUserRecord::SaveMistakeRecordFile(qint16 nFlag)
{
    if (SkipUnreadFile(nFlag == 0 ? kMistakeENFile : kMistakeCNFile, m_nUnreadError[MistakeSlot(nFlag)]))
        return;
    const bool bEmpty = IsEmpty(MistakeList(nFlag));
    if (!bEmpty)
        SortRecords(nFlag == 0 ? 0 : 1, 0);
    SaveFile(nFlag == 0 ? kMistakeENFile : kMistakeCNFile, bEmpty,
             bEmpty ? QByteArray() : WriteMistakeRecords(MistakeList(nFlag)));
}

qint16 IUserRecord::MistakeENRecordAmount() const
{
    return IsEmpty(m_MistakeEN) ? 0 : static_cast<qint16>(m_MistakeEN.size());
}

qint16 IUserRecord::MistakeCNRecordAmount() const
{
    return IsEmpty(m_MistakeCN) ? 0 : static_cast<qint16>(m_MistakeCN.size());
}

void IUserRecord::GetMistakeRecord(qint16 nFlag, qint16 nOrder, QString& Word, qint16& Amount,
                                   qint16 nAmount)
{
    const auto& list = MistakeList(nFlag);
    if (nOrder < 0 || nOrder > nAmount - 1 || nOrder >= static_cast<qint32>(list.size()))
        return;
    SortRecords(nFlag == 0 ? 0 : 1, 0);
    Word = list[nOrder].Word;
    Amount = list[nOrder].Amount;
}

void IUserRecord::GetMistakeENRecord(qint16 nOrder, QString& Word, qint16& Amount,
                                     qint16 nAmount)
{
    GetMistakeRecord(0, nOrder, Word, Amount, nAmount);
}

void IUserRecord::GetMistakeCNRecord(qint16 nOrder, QString& Word, qint16& Amount,
                                     qint16 nAmount)
{
    GetMistakeRecord(1, nOrder, Word, Amount, nAmount);
}

void IUserRecord::SortRecords(qint16 nList, qint16 nKey)
{
    switch (nList) {
    case 0:
        ExchangeSort(m_MistakeEN, AmountKey);
        return;
    case 1:
        ExchangeSort(m_MistakeCN, AmountKey);
        return;
    case 2:
    case 3:
    case 4:
    case 5: {
        auto& list = m_Training[nList - 2];
        if (nKey == 1)
            ExchangeSort(list, SpeedKey);
        else if (nKey == 2)
            ExchangeSort(list, VeracityKey);
        else
            ExchangeSort(list, DateKey);
        return;
    }
    default:
        return;
    }
}
