#include "wave_player_fake.h"

#include "platform/sound.h"

QList<PlayedWave>& PlayedWaves()
{
    static QList<PlayedWave> played;
    return played;
}

namespace {

// Every frame test hears the sounds instead of playing them.
const bool kListening = [] {
    SetTestWaveListener([](const QString& path, bool wait) { PlayedWaves().append({path, wait}); });
    return true;
}();

} // namespace
