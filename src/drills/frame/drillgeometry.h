#pragma once
// Where the 994 x 704 design area of a training window lies on the screen. Every position of
// a training window is given from its origin (L, T), the window buttons from the right edge W.
#include "frame/Globals.h"

struct DrillGeometry {
    int ScreenMode = 2;    // the 1024 layout, the only one the skin services are given
    int ScreenWidth = 0;   // W = Right - Left
    int ScreenHeight = 0;  // H = Bottom - Top
    int OriginX = 0;       // L = (W - 994) \ 2
    int OriginY = 0;       // T = (H - 704) \ 2 + 18, at least 41
};

DrillGeometry ComputeDrillGeometry(const PixelRect& rcScreen);
