#pragma once
// Wave-file playback by program path ("Sound\SoundEffect\Type.WAV"), the way the drills sound
// their keys: one sound at a time, each new one cutting off the one still playing. Decoded
// files are kept in memory, so a sound starts as soon as its key is handled. A missing or
// unreadable file, or a machine without a sound device, plays nothing and reports nothing;
// none of these calls ever waits on the device.
#include <QString>

#include <functional>

// Plays a wave file. Without wait the call returns at once and the sound plays on by itself.
// With wait the call returns when the sound has ended (events are processed meanwhile, user
// input excepted); it returns at once when nothing can be played.
void PlayWave(const QString& path, bool wait = false);

// Cuts off the sound that PlayWave started, if one is still playing.
void StopWave();

// True while a sound started by PlayWave is still playing.
bool IsWavePlaying();

// Decodes the wave files directly in a folder ahead of their first use (files that are
// already cached and unchanged are skipped, changed ones are read again). Files found missing
// before are looked for again at their next use.
void PreloadWaves(const QString& folder);

// Whether a wave file is there to play. A file once seen, or once found missing, counts so
// without another look at the disk (until PreloadWaves), so a key's sound costs no file-system
// call.
bool WaveFileExists(const QString& path);

// Whether the system offers a sound output device now.
bool SoundDeviceAvailable();

// Tests hear what would play: while a listener is set, PlayWave hands it the path and the wait
// flag and plays nothing. An empty function restores real playback.
void SetTestWaveListener(std::function<void(const QString& path, bool wait)> listener);
