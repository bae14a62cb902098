#pragma once
// One open channel to the default sound device, fed by a WaveStream. The device is opened
// on the first sound and closed again after a little silence, so drills that play a sound
// on every key keep it open and start each sound without the cost of opening the device.
// The device side lives in the sound module, loaded with the first sound or the first question
// about the device. With no device (headless machines, tests), or without the module,
// everything here is a quiet no-op.
#include "WaveStream.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

struct SoundModuleEntries;
struct SoundSink;

class SoundOutput : public QObject {
    Q_OBJECT

public:
    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // Whether the system offers a sound output device now.
    static bool DeviceAvailable();

    WaveStream& Stream() { return m_stream; }
    const WaveStream& Stream() const { return m_stream; }

    // Makes sure the device is open and pulling from the stream; false when there is no
    // device or it cannot be opened. Cheap when it is already open.
    bool Start();
    // Closes the device (the stream keeps its state).
    void Close();
    bool IsOpen() const { return m_sink != nullptr; }

private:
    void CloseWhenIdle();

    WaveStream m_stream;
    const SoundModuleEntries* m_module = nullptr;  // the module m_sink came from
    SoundSink* m_sink = nullptr;
    QByteArray m_deviceId;
    QTimer m_idleTimer;
    int m_nIdleTicks = 0;
};
