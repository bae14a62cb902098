#pragma once
// Wave playback by file name.
#include <QString>

// Starts playing a wave file (a program path) and returns at once; a new sound replaces the
// one still playing. A missing or unreadable file, or no sound device, plays nothing.
void PlayWaveAsync(const QString& programPath);
