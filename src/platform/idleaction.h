#pragma once
// An action run once a stretch of quiet has passed: each Touch marks the stretch as busy, and
// the action runs when a whole interval has gone by without one (so between one and two
// intervals after the last touch). Touching only sets a flag while the timer runs, so it may
// stand on paths that run at every key press.
#include <QObject>
#include <QTimer>

#include <functional>

class IdleAction : public QObject {
public:
    IdleAction(int quietMs, std::function<void()> action, QObject* parent = nullptr);

    void Touch();

private:
    void Elapsed();

    QTimer m_timer;
    std::function<void()> m_action;
    bool m_bTouched = false;  // touched since the timer last started
};
