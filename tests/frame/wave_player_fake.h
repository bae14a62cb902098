#pragma once
// What the sound layer was asked to play in this test program (it plays nothing here).
#include <QList>
#include <QString>

struct PlayedWave {
    QString strPath;
    bool bWait;
};

QList<PlayedWave>& PlayedWaves();
