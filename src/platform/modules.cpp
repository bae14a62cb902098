#include "modules.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <dlfcn.h>

namespace {

struct Loaded {
    const void* entries = nullptr;
    QString error;
};

struct Loader {
    QMutex lock;
    QString folder;  // empty until first needed, then kept
    QString chosenFolder;  // set by SetModuleFolder; empty for the executable's own
    QHash<const ModuleName*, Loaded> modules;
};

Loader& TheLoader()
{
    static Loader loader;
    return loader;
}

QString FolderLocked(Loader& loader)
{
    if (loader.folder.isEmpty()) {
        loader.folder = loader.chosenFolder.isEmpty() ? QCoreApplication::applicationDirPath() : loader.chosenFolder;
        if (!loader.folder.endsWith(QLatin1Char('/')))
            loader.folder += QLatin1Char('/');
    }
    return loader.folder;
}

Loaded Load(const ModuleName& module, const QString& folder)
{
    Loaded result;
    const QString path = folder + QLatin1String(module.file);
    // Bound now rather than at the first call, so a module that does not fit fails here, in
    // one place, and not in the middle of a sound.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        result.error = reason != nullptr ? QString::fromLocal8Bit(reason) : path + QStringLiteral(": cannot be loaded");
        return result;
    }
    using EntryFunction = const void* (*)();
    const auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, module.entry));
    if (entry != nullptr)
        result.entries = entry();
    if (result.entries == nullptr)
        result.error = path + QStringLiteral(": not a ") + QLatin1String(module.purpose) +
                       QStringLiteral(" module of this build (no ") + QLatin1String(module.entry) + QLatin1Char(')');
    // Never closed: a module's libraries keep state (threads, registrations) past any one use.
    return result;
}

} // namespace

const void* LoadModule(const ModuleName& module, QString* error)
{
    Loader& loader = TheLoader();
    const QMutexLocker locker(&loader.lock);
    auto found = loader.modules.constFind(&module);
    if (found == loader.modules.constEnd()) {
        found = loader.modules.insert(&module, Load(module, FolderLocked(loader)));
        if (found->entries == nullptr)
            qWarning("Quillora: %s is off: %s", module.purpose, qUtf8Printable(found->error));
    }
    if (error != nullptr)
        *error = found->error;
    return found->entries;
}

void SetModuleFolder(const QString& folder)
{
    Loader& loader = TheLoader();
    const QMutexLocker locker(&loader.lock);
    loader.chosenFolder = folder;
    loader.folder.clear();
    loader.modules.clear();
}

QString ModuleFolder()
{
    Loader& loader = TheLoader();
    const QMutexLocker locker(&loader.lock);
    return FolderLocked(loader);
}
