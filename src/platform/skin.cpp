#include "skin.h"

#include "idleaction.h"
#include "paths.h"
#include "resourcefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QResource>
#include <QSet>
#include <QThread>

#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One skin file as it was registered. Entries stay registered when their last reference
// goes, so that the next painting call finds the mapping ready.
struct SkinFile {
    QString nativePath;
    QString mapRoot;                     // where the file's resources appear, ":<mapRoot>/NAME"
    const uchar* mapped = nullptr;       // the registered version's bytes
    qint64 mappedSize = 0;
    QDateTime modified;
    qint64 size = 0;
    int references = 0;
    QHash<QString, QString> namesByKey;  // lower-case name -> name as stored
    QHash<QString, QImage> decoded;      // lower-case name -> decoded bitmap
};

std::map<SkinHandle, SkinFile>& Files()
{
    static std::map<SkinHandle, SkinFile> files;
    return files;
}

// Program paths of files loaded now, so that loading a library some window already holds
// touches no file (painting calls load it around every key press).
QHash<QString, SkinHandle>& HeldPaths()
{
    static QHash<QString, SkinHandle> held;
    return held;
}

// Program paths that gave no library (missing, not a library, damaged). A miss costs listings of
// the folders to be sure of, and a window whose library is missing paints around every key
// press, so a failed path is not looked for again while the program runs.
QSet<QString>& FailedPaths()
{
    static QSet<QString> failed;
    return failed;
}

SkinHandle& LastHandle()
{
    static SkinHandle last = 0;
    return last;
}

// A library as mapped: read-only and private, so its pages are clean copies of the file.
struct Mapping {
    const uchar* data = nullptr;
    qint64 size = 0;
};

// Every version ever registered stays mapped for the program's life (bitmaps handed out show
// its pixels), so this list only grows.
std::vector<Mapping>& Mappings()
{
    static std::vector<Mapping> mappings;
    return mappings;
}

// Maps the whole file when it is a whole resource file (resourcefile.h); an empty mapping
// otherwise.
Mapping MapLibrary(const QString& nativePath)
{
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return {};
    const auto* bytes = static_cast<const uchar*>(data);
    if (!ResourceFileIsWhole(bytes, st.st_size)) {
        ::munmap(data, size_t(st.st_size));
        return {};
    }
    return {bytes, st.st_size};
}

bool Register(SkinFile& file, const QFileInfo& info, SkinHandle handle)
{
    // Each registration gets a fresh root, so a file replaced on disk never mixes with the
    // names of its earlier version. Counted, not named by the file's time: a file rebuilt within
    // the same millisecond would otherwise be looked up in the old version's root.
    static int registrations = 0;
    file.mapRoot = QStringLiteral("/quillora-skin/%1-%2").arg(handle).arg(++registrations);
    const Mapping mapping = MapLibrary(file.nativePath);
    if (!mapping.data)
        return false;
    if (!QResource::registerResource(mapping.data, file.mapRoot)) {
        ::munmap(const_cast<uchar*>(mapping.data), size_t(mapping.size));
        return false;
    }
    Mappings().push_back(mapping);
    file.mapped = mapping.data;
    file.mappedSize = mapping.size;
    file.modified = info.lastModified();
    file.size = info.size();
    file.namesByKey.clear();
    file.decoded.clear();
    const QStringList names = QDir(QLatin1Char(':') + file.mapRoot).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        file.namesByKey.insert(name.toLower(), name);
    return true;
}

// Once the look-ups have been quiet for this long, the screen has been drawn and nothing reads
// the libraries until the next painting call.
constexpr int kQuietMs = 1000;

// Giving the mapped pages back after painting. The windows' painting calls look bitmaps up in
// bursts; between bursts the pages only count as resident memory. They are clean pages of
// read-only file mappings, so dropping them loses nothing: the next read brings them back from
// the page cache.
void ReleasePages()
{
    for (const Mapping& mapping : Mappings())
        ::madvise(const_cast<uchar*>(mapping.data), size_t(mapping.size), MADV_DONTNEED);
}

void NoteLookup()
{
    static QPointer<IdleAction> release;
    if (!release) {
        // On the program's thread, and gone with the application object.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        release = new IdleAction(kQuietMs, ReleasePages, app);
    }
    release->Touch();
}

// A bitmap stored as its pixels (see skin.h), shown straight from the mapped library: nothing is
// decoded or copied on the way to the screen. Empty when the resource is not of that form.
QImage StoredPixels(const QResource& resource)
{
    constexpr qint64 kHeader = 16;
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() < kHeader)
        return {};
    const uchar* data = resource.data();
    if (std::memcmp(data, kSkinPixelsMagic, 4) != 0)
        return {};
    quint32 width = 0;
    quint32 height = 0;
    std::memcpy(&width, data + 4, 4);
    std::memcpy(&height, data + 8, 4);
    if (width == 0 || height == 0 || width > 32767 || height > 32767
        || resource.size() < kHeader + qint64(width) * height * 4)
        return {};
    const uchar* pixels = data + kHeader;
    const QImage mapped(pixels, int(width), int(height), int(width) * 4, QImage::Format_ARGB32_Premultiplied);
    // The image's rows must start on whole pixels; a library laid out otherwise is copied.
    return reinterpret_cast<quintptr>(pixels) % 4 == 0 ? mapped : mapped.copy();
}

SkinFile* LoadedFile(SkinHandle handle)
{
    auto it = Files().find(handle);
    if (it == Files().end() || it->second.references <= 0)
        return nullptr;
    return &it->second;
}

const QImage* Bitmap(SkinHandle handle, const QString& resourceName)
{
    SkinFile* file = LoadedFile(handle);
    if (!file)
        return nullptr;
    NoteLookup();
    const QString key = resourceName.toLower();
    auto cached = file->decoded.constFind(key);
    if (cached != file->decoded.constEnd())
        return &cached.value();
    const auto stored = file->namesByKey.constFind(key);
    if (stored == file->namesByKey.constEnd())
        return nullptr;
    const QString path = QLatin1Char(':') + file->mapRoot + QLatin1Char('/') + stored.value();
    const QResource resource(path);
    // A damaged library may name bytes past its end: such a bitmap stays empty.
    const auto at = reinterpret_cast<quintptr>(resource.data());
    const auto start = reinterpret_cast<quintptr>(file->mapped);
    const bool inside = at >= start && resource.size() >= 0 && qint64(at - start) <= file->mappedSize - resource.size();
    QImage image = inside ? StoredPixels(resource) : QImage();
    if (inside && image.isNull()) {
        image = QImage(path);
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // A resource that does not decode is remembered as empty, so it is not tried again.
    return &file->decoded.insert(key, image).value();
}

// Registers the library found at the program path, or takes the registered one again; 0 when
// there is none to take.
SkinHandle LoadFromDisk(const QString& programPath);

} // namespace

SkinHandle LoadSkinLibrary(const QString& programPath)
{
    if (programPath.isEmpty())
        return 0;
    if (const auto held = HeldPaths().constFind(programPath); held != HeldPaths().constEnd()) {
        if (SkinFile* file = LoadedFile(held.value())) {
            ++file->references;
            return held.value();
        }
    }
    if (FailedPaths().contains(programPath))
        return 0;
    const SkinHandle handle = LoadFromDisk(programPath);
    if (handle == 0)
        FailedPaths().insert(programPath);
    return handle;
}

namespace {

SkinHandle LoadFromDisk(const QString& programPath)
{
    QFileInfo info(ResolvePath(programPath));
    if (!info.isFile())
        info = QFileInfo(ResolvePathAfresh(programPath));
    if (!info.isFile())
        return 0;
    const QString nativePath = info.absoluteFilePath();

    for (auto& [handle, file] : Files()) {
        if (file.nativePath != nativePath)
            continue;
        const bool changed = file.modified != info.lastModified() || file.size != info.size();
        if (changed && file.references == 0) {
            // Rebuilt on disk while nobody held it: take the new contents. The old version stays
            // registered, since bitmaps handed out earlier may show its pixels.
            if (!Register(file, info, handle))
                return 0;
        }
        ++file.references;
        HeldPaths().insert(programPath, handle);
        return handle;
    }

    const SkinHandle handle = ++LastHandle();
    SkinFile file;
    file.nativePath = nativePath;
    if (!Register(file, info, handle))
        return 0;
    file.references = 1;
    Files().emplace(handle, std::move(file));
    HeldPaths().insert(programPath, handle);
    return handle;
}

} // namespace

void FreeSkinLibrary(SkinHandle handle)
{
    SkinFile* file = LoadedFile(handle);
    if (!file || --file->references > 0)
        return;
    // Nobody holds it now: the next load checks the file again.
    for (auto it = HeldPaths().begin(); it != HeldPaths().end();)
        it = it.value() == handle ? HeldPaths().erase(it) : std::next(it);
}

QImage LoadSkinBitmap(SkinHandle handle, const QString& resourceName)
{
    const QImage* image = Bitmap(handle, resourceName);
    return image ? *image : QImage();
}

int SkinBitmapWidth(SkinHandle handle, const QString& resourceName)
{
    const QImage* image = Bitmap(handle, resourceName);
    return image ? image->width() : 0;
}

int SkinBitmapHeight(SkinHandle handle, const QString& resourceName)
{
    const QImage* image = Bitmap(handle, resourceName);
    return image ? image->height() : 0;
}
