#include "events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
bool g_bPumping = false;
}

void DoEvents()
{
    if (g_bPumping)
        return;
    g_bPumping = true;
    // Posted events first (they include deferred keys and queued calls), then what the
    // window system has; deferred deletions wait for the handler to return.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    g_bPumping = false;
}

bool InDoEvents() { return g_bPumping; }

DoEventsSuspender::DoEventsSuspender() : m_saved(g_bPumping) { g_bPumping = false; }

DoEventsSuspender::~DoEventsSuspender() { g_bPumping = m_saved; }
