#pragma once
// The sound device's side of the sound output, kept in a module of its own (modules.h): the
// device libraries are large and a start plays no sound. This table is what the module offers;
// the program and the module are built from it together.
#include "SoundFormat.h"
#include "modules.h"

#include <QByteArray>
#include <functional>

class QIODevice;
struct SoundSink;  // a stream open on an output device; only the module knows what it holds

struct SoundModuleEntries {
    // Whether the system offers any sound output device now.
    bool (*AnyOutput)();
    // The default output device's id; false when there is none.
    bool (*DefaultOutput)(QByteArray* deviceId);
    // Opens a stream on the default output device that pulls from `source`, in a format the
    // device takes (the program's own sounds' format where it can); `useFormat` hears that
    // format before the first pull, and the device's id goes to *deviceId. Null only when
    // there is no device; a stream that would not start comes back for Started to tell.
    SoundSink* (*Open)(QIODevice* source, int nBufferMilliseconds,
                       const std::function<void(const SoundFormat&)>& useFormat, QByteArray* deviceId);
    // Whether the stream started without an error.
    bool (*Started)(const SoundSink* sink);
    // Whether the stream has stopped (its device went away or failed).
    bool (*Stopped)(const SoundSink* sink);
    // Stops the stream and frees it.
    void (*Close)(SoundSink* sink);
};

// The function the module exports; its number is the table's version.
#define QUILLORA_SOUND_MODULE_ENTRY QuilloraSoundEntries1
inline constexpr ModuleName kSoundModule{"libquillora_sound.so", QT_STRINGIFY(QUILLORA_SOUND_MODULE_ENTRY), "sound"};

// The loaded module's entries; null without it (logged once).
inline const SoundModuleEntries* SoundModule()
{
    return static_cast<const SoundModuleEntries*>(LoadModule(kSoundModule));
}
