#include "skin.h"

#include "paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QResource>

#include <cstring>
#include <map>

namespace {

// One skin file as it was registered. Entries stay registered when their last reference
// goes, so that the next painting call finds the mapping ready.
struct SkinFile {
    QString nativePath;
    QString mapRoot;                     // where the file's resources appear, ":<mapRoot>/NAME"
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

SkinHandle& LastHandle()
{
    static SkinHandle last = 0;
    return last;
}

bool Register(SkinFile& file, const QFileInfo& info, SkinHandle handle)
{
    // Each registration gets a fresh root, so a file replaced on disk never mixes with the
    // names of its earlier version.
    file.mapRoot = QStringLiteral("/quillora-skin/%1-%2").arg(handle).arg(info.lastModified().toMSecsSinceEpoch());
    if (!QResource::registerResource(file.nativePath, file.mapRoot))
        return false;
    file.modified = info.lastModified();
    file.size = info.size();
    file.namesByKey.clear();
    file.decoded.clear();
    const QStringList names = QDir(QLatin1Char(':') + file.mapRoot).entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        file.namesByKey.insert(name.toLower(), name);
    return true;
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
    const QString key = resourceName.toLower();
    auto cached = file->decoded.constFind(key);
    if (cached != file->decoded.constEnd())
        return &cached.value();
    const auto stored = file->namesByKey.constFind(key);
    if (stored == file->namesByKey.constEnd())
        return nullptr;
    const QString path = QLatin1Char(':') + file->mapRoot + QLatin1Char('/') + stored.value();
    QImage image = StoredPixels(QResource(path));
    if (image.isNull()) {
        image = QImage(path);
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // A resource that does not decode is remembered as empty, so it is not tried again.
    return &file->decoded.insert(key, image).value();
}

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
