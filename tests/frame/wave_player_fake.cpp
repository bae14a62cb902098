#include "wave_player_fake.h"

#include "platform/sound.h"

QStringList& PlayedWaves()
{
    static QStringList played;
    return played;
}

void PlayWaveAsync(const QString& programPath) { PlayedWaves().append(programPath); }
