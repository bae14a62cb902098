#include "sound.h"

#include "SoundOutput.h"
#include "files.h"
#include "paths.h"
#include "wavefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

struct CachedWave {
    qint64 m_nSize = -1;
    QDateTime m_modified;
    std::shared_ptr<const WaveData> m_wave;  // empty when the file would not decode
};

// The player lives under the application object, so it is gone before Qt's audio back end
// is torn down at exit.
class WavePlayer : public QObject {
public:
    explicit WavePlayer(QObject* parent) : QObject(parent), m_output(this) {}

    // The decoded file. Once decoded it is played from memory with no look at the disk (a key
    // press sounds it); with `check` the file is looked at and read afresh when it changed.
    std::shared_ptr<const WaveData> Load(const QString& path, bool check)
    {
        const QString native = ResolvePath(path);
        auto found = m_cache.find(native);
        if (found != m_cache.end() && !check)
            return found->m_wave;
        const QFileInfo info(native);
        const qint64 size = info.size();
        const QDateTime modified = info.lastModified();
        if (found != m_cache.end() && found->m_nSize == size && found->m_modified == modified)
            return found->m_wave;
        CachedWave entry;
        entry.m_nSize = size;
        entry.m_modified = modified;
        if (std::optional<WaveData> wave = ReadWaveFile(path))
            entry.m_wave = std::make_shared<const WaveData>(std::move(*wave));
        m_cache.insert(native, entry);
        return entry.m_wave;
    }

    SoundOutput& Output() { return m_output; }

private:
    QHash<QString, CachedWave> m_cache;
    SoundOutput m_output;
};

QPointer<WavePlayer>& PlayerPointer()
{
    static QPointer<WavePlayer> player;
    return player;
}

// The output must close while the sound system is still up: at exit that system goes down
// after the application object, whose children are deleted too late for it.
void DestroyPlayer()
{
    delete PlayerPointer().data();
}

// Null without an application object, or when called off the user-interface thread.
WavePlayer* Player()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread())
        return nullptr;
    QPointer<WavePlayer>& player = PlayerPointer();
    if (player.isNull()) {
        player = new WavePlayer(app);
        qAddPostRoutine(DestroyPlayer);  // after the output's own clean-up, so it runs first
    }
    return player.data();
}

// Native paths of wave files seen on disk, so that a key's sound is found without a look at
// the disk each time.
QSet<QString>& PresentWaves()
{
    static QSet<QString> present;
    return present;
}

// Program paths of wave files looked for and not found. A missing name costs listings of its
// folders to be sure of, so without this every key of a drill whose sound is missing would
// search the disk again; it is looked for again only when sounds are preloaded.
QSet<QString>& MissingWaves()
{
    static QSet<QString> missing;
    return missing;
}

} // namespace

namespace {

std::function<void(const QString&, bool)>& TestWaveListener()
{
    static std::function<void(const QString&, bool)> listener;
    return listener;
}

} // namespace

void SetTestWaveListener(std::function<void(const QString& path, bool wait)> listener)
{
    TestWaveListener() = std::move(listener);
}

void PlayWave(const QString& path, bool wait)
{
    if (const auto& listener = TestWaveListener()) {
        listener(path, wait);
        return;
    }
    if (!WaveFileExists(path))
        return;
    WavePlayer* player = Player();
    if (player == nullptr || !SoundOutput::DeviceAvailable())
        return;
    const std::shared_ptr<const WaveData> wave = player->Load(path, false);
    if (!wave || wave->Frames() == 0)
        return;
    SoundOutput& output = player->Output();
    output.Stream().SetSound(wave);
    if (!output.Start())
        return;
    output.Stream().Play(false);
    if (!wait)
        return;

    // Waiting keeps the event loop turning (the device is fed from it), bounded by the
    // sound's length so a stalled device cannot hold the caller.
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = static_cast<qint64>(wave->Seconds() * 1000.0) + 500;
    QPointer<WavePlayer> alive(player);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const bool sounding = !alive.isNull() && alive->Output().IsOpen() && alive->Output().Stream().IsPlaying()
                              && alive->Output().Stream().Sound() == wave;
        if (!sounding || clock.elapsed() >= limit)
            loop.quit();
    });
    poll.start(10);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void StopWave()
{
    if (QPointer<WavePlayer>& player = PlayerPointer(); !player.isNull())
        player->Output().Stream().Stop();
}

bool IsWavePlaying()
{
    QPointer<WavePlayer>& player = PlayerPointer();
    return !player.isNull() && player->Output().IsOpen() && player->Output().Stream().IsPlaying();
}

void PreloadWaves(const QString& folder)
{
    // The disk is looked at now: what was missing may have come since.
    MissingWaves().clear();
    WavePlayer* player = Player();
    if (player == nullptr)
        return;
    for (const QString& name : ListFiles(folder, QStringLiteral("*.wav")))
        player->Load(JoinPath(folder, name), true);
}

bool WaveFileExists(const QString& path)
{
    if (MissingWaves().contains(path))
        return false;
    if (PresentWaves().contains(ResolvePath(path)))
        return true;
    if (!FileExists(path)) {
        MissingWaves().insert(path);
        return false;
    }
    PresentWaves().insert(ResolvePath(path));
    return true;
}

bool SoundDeviceAvailable()
{
    return SoundOutput::DeviceAvailable();
}
