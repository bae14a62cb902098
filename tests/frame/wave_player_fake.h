#pragma once
// Stands in for the sound layer's playback in this test program: records what would play.
#include <QString>
#include <QStringList>

QStringList& PlayedWaves();
