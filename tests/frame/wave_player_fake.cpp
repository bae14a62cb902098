#include "wave_player_fake.h"

#include "platform/sound.h"

QList<PlayedWave>& PlayedWaves()
{
    static QList<PlayedWave> played;
    return played;
}

void PlayWave(const QString& path, bool wait) { PlayedWaves().append({path, wait}); }
