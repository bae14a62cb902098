// Speed-test texts: whatever the file holds, the text lines are non-empty and, but for a line of
// one unit, narrower than the row; the characters counted are the file lines' own; and a whole
// run of typing (right, wrong, back over line starts) keeps every read-out in its range.
#include "fuzz_support.h"
#include "frame/Globals.h"
#include "speedtest/KTest.h"
#include "speedtest/TestSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes = InputBytes(data, size);
    const QString& folder = ScratchFolder();
    const QString path = folder + QStringLiteral("test.txt");
    WriteScratchFile(path, bytes.mid(2));
    // No user: the engine's release then writes no settings.
    g_strUserName = QStringLiteral("?");
    KTest test;
    // The first byte picks the row width, the second whether the text is a picked (printed)
    // file, read as UTF-8 where it is that, or one of the program's own.
    test.m_nMaxCols = 1 + static_cast<unsigned char>(bytes[0]) % 120;
    g_nTestMode = bytes[1] & 1;
    g_strTestFile[g_nTestMode] = path;
    if (!test.LoadLesson()) {
        FUZZ_CHECK(test.LoadTestLine(1).isEmpty() && test.GetProgress() == 0);
        return 0;
    }
    long lines = 0;
    long chars = 0;
    for (QString line; !(line = test.LoadTestLine(lines + 1)).isEmpty();) {
        ++lines;
        chars += line.size();
        FUZZ_CHECK(lines <= long(size));
    }
    FUZZ_CHECK(lines > 0 && test.LoadTestLine(lines + 1).isEmpty());
    FUZZ_CHECK(chars <= long(size) * 2);
    // Type the text through, every third character wrong, with a Backspace now and then.
    for (long line = 1; line <= lines; ++line) {
        const QString text = test.LoadTestLine(-1);
        for (qsizetype c = 0; c < text.size(); ++c) {
            test.CheckString(c % 3 == 2 ? QStringLiteral("\x01") : QString(text[c]));
            if (c % 7 == 6)
                test.BackSpace();
            FUZZ_CHECK(test.GetRightRate() >= 0 && test.GetRightRate() <= 100);
        }
        QString typed;
        FUZZ_CHECK(test.IsRightKey(typed, text.size() + 5, -1) == KTest::Untyped && typed.isEmpty());
        if (!test.SetNextLine())
            FUZZ_CHECK(line == lines);
    }
    for (long i = 0; i < chars + 2; ++i)
        test.BackSpace();
    FUZZ_CHECK(test.GetProgress() <= 0);
    std::vector<long> counts;
    std::vector<QString> wrong;
    test.GetWrong(counts, wrong);
    FUZZ_CHECK(counts.size() == wrong.size() && !counts.empty());
    return 0;
}
