// Mistake record files: whatever the bytes, every mistake read is one character of the code
// page, and the file the store writes from them reads back to the same mistakes and bytes.
#include "fuzz_support.h"
#include "platform/codepage.h"
#include "users/recordfiles.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = InputBytes(data, size);
    const std::vector<MistakeRecord> first = ReadMistakeRecords(bytes);
    FUZZ_CHECK(static_cast<int>(first.size()) <= kMaxRecords);
    for (const MistakeRecord& r : first) {
        FUZZ_CHECK(r.Word.size() == 1 && r.Word[0].unicode() != 0);
        FUZZ_CHECK(ToAnsi(r.Word).size() <= 2);
    }
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const std::vector<MistakeRecord> fromDevice = ReadMistakeRecords(device);
    FUZZ_CHECK(fromDevice.size() == first.size());

    const QByteArray written = WriteMistakeRecords(first);
    const std::vector<MistakeRecord> again = ReadMistakeRecords(written);
    FUZZ_CHECK(again.size() == first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        FUZZ_CHECK(first[i].Word == again[i].Word && first[i].Amount == again[i].Amount);
        FUZZ_CHECK(first[i].Word == fromDevice[i].Word && first[i].Amount == fromDevice[i].Amount);
    }
    FUZZ_CHECK(written.size() <= static_cast<qsizetype>(first.size()) * 6);
    FUZZ_CHECK(WriteMistakeRecords(again) == written);
    return 0;
}
