// Training record files: whatever the bytes, the records read are sound, and the file the store
// writes from them reads back to the same records and the same bytes.
#include "fuzz_support.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"

#include <QBuffer>
#include <cmath>

namespace {

bool Sound(const TrainingRecord& r)
{
    const std::optional<QDate> date = DateOfDayNumber(r.aDate);
    return date && date->year() != 1899 && std::isfinite(r.Speed) && std::fabs(r.Speed) <= kMaxSpeed &&
           r.Veracity >= 0 && r.Veracity <= 100;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = InputBytes(data, size);
    const std::vector<TrainingRecord> first = ReadTrainingRecords(bytes);
    FUZZ_CHECK(static_cast<int>(first.size()) <= kMaxRecords);
    for (const TrainingRecord& r : first)
        FUZZ_CHECK(Sound(r));

    // The file reader, piece by piece, keeps exactly what the bytes reader keeps.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const std::vector<TrainingRecord> fromDevice = ReadTrainingRecords(device);
    FUZZ_CHECK(fromDevice.size() == first.size());

    const QByteArray written = WriteTrainingRecords(first);
    const std::vector<TrainingRecord> again = ReadTrainingRecords(written);
    FUZZ_CHECK(again.size() == first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const TrainingRecord& a = first[i];
        const TrainingRecord& b = again[i];
        FUZZ_CHECK(fromDevice[i].aDate == a.aDate && fromDevice[i].Lesson == a.Lesson);
        FUZZ_CHECK(a.aDate == b.aDate && a.Speed == b.Speed && a.Veracity == b.Veracity && a.style == b.style);
        // Bytes the code page does not know come in as a stand-in and go out as the code page's
        // own replacement; everything else survives as it was.
        if (!a.Lesson.contains(QChar::ReplacementCharacter))
            FUZZ_CHECK(a.Lesson == b.Lesson);
    }
    FUZZ_CHECK(WriteTrainingRecords(again) == written);
    return 0;
}
