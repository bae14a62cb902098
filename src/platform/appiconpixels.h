#pragma once
// The application icon's pixels at each size the desktop is offered, written at build time by
// tools/appicon from DrawProductMark(): premultiplied ARGB, one 32-bit word a pixel, rows top
// to bottom.
#include <QtGlobal>

struct AppIconPixels {
    int size;
    const quint32* pixels;
};

// Smallest first.
extern const AppIconPixels kAppIconSizes[];
extern const int kAppIconSizeCount;
