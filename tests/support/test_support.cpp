#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

TempInstall::TempInstall() = default;

TempInstall::TempInstall(std::initializer_list<std::pair<QString, QByteArray>> files)
{
    for (const auto& [name, bytes] : files)
        Write(name, bytes);
}

QString TempInstall::Root() const { return m_dir.path() + QLatin1Char('/'); }

QString TempInstall::Path(const QString& relative) const { return Root() + relative; }

void TempInstall::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempInstall::Read(const QString& relative) const
{
    QFile f(Path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempInstall::Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

QString FixturePath(const QString& relative)
{
    return QStringLiteral(QUILLORA_FIXTURES "/") + relative;
}

void QueueAction(std::function<void()> action, int delayMs)
{
    QTimer::singleShot(delayMs, [action = std::move(action)] { action(); });
}

QString BuiltInstallation()
{
    const QString env = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")).absolutePath();
}
