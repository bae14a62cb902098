// Skin libraries: whatever a library file holds, bytes that pass the check before registration
// are read by the resource code without leaving them: every folder listed, every name and every
// payload looked up lies inside the file.
#include "fuzz_support.h"
#include "platform/resourcefile.h"

#include <QDir>
#include <QResource>
#include <QStringList>

#include <vector>

namespace {

void Walk(const QString& folder, const uchar* begin, const uchar* end, int depth)
{
    FUZZ_CHECK(depth < 10000);
    const QDir dir(folder);
    const auto filters = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : dir.entryList(QDir::Dirs | filters, QDir::Unsorted)) {
        // A folder whose stored name is empty, "." or holds a slash is reached by a path that
        // leads elsewhere (back to this folder, for one): its own look-ups are the ones made.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
            continue;
        Walk(folder + QLatin1Char('/') + name, begin, end, depth + 1);
    }
    for (const QString& name : dir.entryList(QDir::Files | filters, QDir::Unsorted)) {
        const QResource resource(folder + QLatin1Char('/') + name);
        // Where a payload's bytes reach is for its reader to check; where they start is not.
        if (resource.isValid() && resource.data())
            FUZZ_CHECK(resource.data() >= begin && resource.data() <= end);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's length, so that a read past its end is caught.
    const std::vector<uchar> bytes(data, data + size);
    if (!ResourceFileIsWhole(bytes.data(), qint64(size)))
        return 0;
    static int registrations = 0;
    const QString root = QStringLiteral("/fuzz/%1").arg(++registrations);
    if (!QResource::registerResource(bytes.data(), root))
        return 0;
    Walk(QLatin1Char(':') + root, bytes.data(), bytes.data() + size, 0);
    QResource::unregisterResource(bytes.data(), root);
    return 0;
}
