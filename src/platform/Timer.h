#pragma once
// The timer control: an interval, an enabled flag and a tick handler that runs in the event
// loop. A tick that falls due while the handler still runs (it pumped events or opened a
// dialog) is not queued: at most one tick follows when the handler returns.
#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    // Milliseconds; 0 stops the ticks without clearing Enabled, as a timer control does.
    int Interval() const { return m_nInterval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_bEnabled; }
    void SetEnabled(bool on);
    void SetHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    void Restart();
    void Tick();

    QTimer m_timer;
    std::function<void()> m_handler;
    int m_nInterval = 0;
    bool m_bEnabled = true;
    bool m_bInTick = false;
    bool m_bTickMissed = false;
};
