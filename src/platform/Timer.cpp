#include "Timer.h"

#include <QPointer>

Timer::Timer(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::SetInterval(int ms)
{
    m_nInterval = ms < 0 ? 0 : ms;
    Restart();
}

void Timer::SetEnabled(bool on)
{
    m_bEnabled = on;
    Restart();
}

void Timer::Restart()
{
    if (m_bEnabled && m_nInterval > 0)
        m_timer.start(m_nInterval);
    else
        m_timer.stop();
}

void Timer::Tick()
{
    if (m_bInTick) {
        m_bTickMissed = true;
        return;
    }
    QPointer<Timer> self(this);
    do {
        m_bTickMissed = false;
        m_bInTick = true;
        // A copy, so a handler that deletes this timer does not pull itself from under its feet.
        if (const auto handler = m_handler)
            handler();
        if (!self)
            return;  // the handler unloaded the window that owns this timer
        m_bInTick = false;
    } while (m_bTickMissed && m_timer.isActive());
}
