/*
 * Tests get their files, disks and timing from here. TempInstall resolves relative names under a
 * scratch folder, and SmallDisk mounts a size-limited tmpfs over such a folder so that full and
 * read-only disks can be produced for real. The free functions locate fixtures and the built
 * installation, and put actions on the event loop.
 */
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

TempInstall::TempInstall() = default;

TempInstall::TempInstall(std::initializer_list<std::pair<QString, QByteArray>> files)
{
    for (const auto& [name, bytes] : files)
        Write(name, bytes);
}

// The trailing slash lets callers append a relative name directly.
QString TempInstall::Root() const { return m_dir.path() + QLatin1Char('/'); }

QString TempInstall::Path(const QString& relative) const { return Root() + relative; }

void TempInstall::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    // The old name may be a hard link made by Link; removing it first keeps the write from
    // changing the file it shares.
    QFile::remove(path);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void TempInstall::Link(const QString& relative, const QString& source) const
{
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    // Neither link nor QFile::copy replaces an existing file. The copy serves where a hard link is
    // impossible, such as across file systems.
    QFile::remove(path);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::copy(source, path);
}

QByteArray TempInstall::Read(const QString& relative) const
{
    QFile f(Path(relative));
    // A missing file and an empty one both read as empty; Exists tells them apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempInstall::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

SmallDisk::SmallDisk(int kilobytes)
{
    // Mounting needs privileges; without root the folder stays an ordinary one.
    if (::geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    const QByteArray root = QFile::encodeName(m_dir.Root());
    m_mounted = ::mount("quillora-test", root.constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Runs before m_dir is destroyed, and detaches even while files on the disk are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.Root()).constData(), MNT_DETACH);
}

void SmallDisk::Fill(int leaveKilobytes) const
{
    // The room to leave is held by a file of its own while the rest fills, then freed.
    const QString room = m_dir.Path(QStringLiteral("room"));
    m_dir.Write(QStringLiteral("room"), QByteArray(leaveKilobytes * 1024, 'r'));
    const int fd = ::open(QFile::encodeName(m_dir.Path(QStringLiteral("ballast"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // Each refused write halves the piece, 512, 256 and so on down to 1, then 0 ends the loop; by
    // then not even one byte fits.
    const QByteArray block(512, 'b');
    // Smaller pieces after a refused one: tmpfs keeps whole pages, but a file's last page has
    // room for more.
    for (qsizetype piece = block.size(); piece > 0;)
        if (::write(fd, block.constData(), static_cast<size_t>(piece)) < 0)
            piece /= 2;
    ::close(fd);
    QFile::remove(room);
}

void SmallDisk::ReadOnly(bool on) const
{
    if (!m_mounted)
        return;
    // Remounting changes the flags in place, so the files already there remain.
    unsigned long flags = MS_REMOUNT;
    if (on)
        flags |= MS_RDONLY;
    ::mount("quillora-test", QFile::encodeName(m_dir.Root()).constData(), "tmpfs", flags, nullptr);
}

QStringList SmallDisk::Names(const QString& under) const
{
    // Hidden and system entries are included so that stray leftovers show up too; Fill's own
    // ballast is taken out.
    QStringList names = QDir(m_dir.Path(under)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                                          QDir::Hidden, QDir::Name);
    names.removeAll(QStringLiteral("ballast"));
    return names;
}

QString FixturePath(const QString& relative)
{
    return QStringLiteral(QUILLORA_FIXTURES "/") + relative;
}

void QueueAction(std::function<void()> action, int delayMs)
{
    // Even with no delay the action waits for the event loop, which may be the nested one of a
    // modal dialog.
    QTimer::singleShot(delayMs, [action = std::move(action)] { action(); });
}

QString BuiltInstallation()
{
    const QString env = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (!env.isEmpty())
        return env;
    // Needs the application object to exist. A program in /build/tests gives /build/Quillora.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")).absolutePath();
}
