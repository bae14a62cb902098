/*
 * Defers an action with one single-shot timer that is restarted from its own timeout, not from
 * each touch.
 */
#include "idleaction.h"

IdleAction::IdleAction(int quietMs, std::function<void()> action, QObject* parent)
    : QObject(parent), m_timer(this), m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Elapsed(); });
}

void IdleAction::Touch()
{
    if (m_timer.isActive()) {
        m_bTouched = true;
        return;
    }
    m_bTouched = false;
    m_timer.start();
}

void IdleAction::Elapsed()
{
    // At 100 ms, touches at 0 and 30 run the action near 200.
    if (m_bTouched) {
        m_bTouched = false;
        m_timer.start();
        return;
    }
    m_action();
}
