#pragma once
// The product mark, a key cap with a Q on the home screen's blue, as drawn for the application
// icon. The build draws it once per icon size and compiles the pixels into the program (see
// appiconpixels.h), so the start does not paint it; tests hold the two to each other.
#include <QImage>

// The mark at size x size pixels, premultiplied ARGB.
QImage DrawProductMark(int size);
