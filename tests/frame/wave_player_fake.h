#pragma once
// Stands in for the sound layer's playback in this test program: records what would play.
#include <QList>
#include <QString>

struct PlayedWave {
    QString strPath;
    bool bWait;
};

QList<PlayedWave>& PlayedWaves();
