// Key lessons: whatever the file holds, every item is a non-empty piece without blanks or tabs,
// and the start index always names an item or is 0.
#include "drills/keys/KeyLesson.h"
#include "fuzz_support.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    KeyLesson lesson;
    lesson.SetLessonText(bytes);
    for (const QString& item : lesson.Items())
        FUZZ_CHECK(!item.isEmpty() && !item.contains(QLatin1Char(' ')) && !item.contains(QLatin1Char('\t')));
    FUZZ_CHECK(lesson.HasTitleLine() || lesson.ItemCount() == 0);
    const int saved = size >= 4 ? static_cast<int>(qFromLittleEndian<quint32>(data)) : -1;
    const int start = KeyLesson::StartIndex(saved, lesson.ItemCount());
    FUZZ_CHECK(start == 0 || (start > 0 && start < lesson.ItemCount()));
    FUZZ_CHECK(lesson.Item(start) == (lesson.ItemCount() ? lesson.Items()[start] : QString()));
    FUZZ_CHECK(lesson.Item(-1).isEmpty() && lesson.Item(lesson.ItemCount()).isEmpty());
    return 0;
}
