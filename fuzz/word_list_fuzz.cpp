// Word lists: whatever a ".ID" file holds, every word that enters the list is non-empty and
// does not begin with "{", and the records come in file order, never more than the bytes allow.
#include "drills/words/clsEn_IDict.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const std::vector<WordIndexRecord> records = clsEn_IDict::ReadRecords(bytes);
    // A record takes at least 8 bytes and one of word.
    FUZZ_CHECK(records.size() * 9 <= size);
    for (const WordIndexRecord& r : records)
        FUZZ_CHECK(!r.strWord.isEmpty() && !r.strWord.startsWith(QLatin1Char('{')));
    return 0;
}
