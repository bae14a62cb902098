#include "drillgeometry.h"

DrillGeometry ComputeDrillGeometry(const PixelRect& rcScreen)
{
    DrillGeometry g;
    g.ScreenWidth = rcScreen.Right - rcScreen.Left;
    g.ScreenHeight = rcScreen.Bottom - rcScreen.Top;
    // Integer division truncates toward zero, as the layout has always been computed.
    g.OriginX = (g.ScreenWidth - 994) / 2;
    g.OriginY = (g.ScreenHeight - 704) / 2 + 18;
    if (g.OriginY < 41)
        g.OriginY = 41;
    return g;
}
