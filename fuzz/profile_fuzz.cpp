// Settings files: read, write one key, read again. Whatever the file held, the key then reads as
// written, and a key of another name reads as it did before the write.
#include "fuzz_support.h"
#include "platform/profile.h"

namespace {

const char* const kSections[] = {"Main", "English", "Exam", "main", " Exam "};
const char* const kKeys[] = {"EnSound", "KeyTrain_Index", "LimitTime", "ensound", "BeginTest"};

// A value the profile can hold as it is: no line end, NUL or blank at either end.
QString ValueFrom(const QByteArray& bytes)
{
    static const char alphabet[] = "abcXYZ0189 _.-;=[]";
    QString value;
    for (char c : bytes)
        value += QLatin1Char(alphabet[static_cast<unsigned char>(c) % (sizeof alphabet - 1)]);
    return value.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const QByteArray bytes = InputBytes(data, size);
    const int choice = static_cast<unsigned char>(bytes[0]);
    const int valueLength = static_cast<unsigned char>(bytes[1]) % 24;
    const QString section = QLatin1String(kSections[choice % 5]);
    const QString key = QLatin1String(kKeys[(choice / 5) % 5]);
    const QString other = QLatin1String(kKeys[(choice / 25 + 1 + (choice / 5) % 5) % 5]);
    const QString value = ValueFrom(bytes.mid(2, valueLength));
    const QByteArray content = bytes.mid(2 + valueLength);

    const QString file = ScratchFolder() + QStringLiteral("setting.ini");
    WriteScratchFile(file, content);
    const QString missing = QStringLiteral("\x01missing");
    const QString otherBefore = ProfileReadString(file, section, other, missing, 4096);
    ProfileReadInt(file, section, key, 7);

    if (!ProfileWriteString(file, section, key, value))
        return 0;
    FUZZ_CHECK(ProfileReadString(file, section, key, missing, 4096) == value);
    if (other.compare(key, Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(ProfileReadString(file, section, other, missing, 4096) == otherBefore);
    // Writing the same again changes nothing.
    const QByteArray once = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ProfileWriteString(file, section, key, value);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    FUZZ_CHECK(f.readAll() == once);
    return 0;
}
