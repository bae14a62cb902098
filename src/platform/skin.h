#pragma once
// The skin library: one file of named bitmaps (Bitmap\1024_CH.dll in the installation folder,
// a Qt binary resource file). Windows load it, take the bitmaps they need by name and free it
// again around every painting call, so loading is cheap: the file stays mapped after the
// first load and each bitmap is decoded once; the load and free calls only count references.
// While a load is held (a window holds one for its life), loading the same program path again
// touches no file at all; the first load after the last free looks at the file again.
//
// A missing or unreadable file gives the handle 0, and a missing name (or the handle 0, or a
// freed handle) gives an empty bitmap of size 0 x 0. Nothing here reports an error.
#include <QImage>
#include <QString>

// Handle of a loaded skin library; 0 means "not loaded".
using SkinHandle = int;

// Loads the library at a program path ('\' or '/', any case). Each successful load must be
// matched by one FreeSkinLibrary; loading the same file again gives the same handle.
SkinHandle LoadSkinLibrary(const QString& programPath);

// Releases one load of the handle. Freeing 0, an unknown handle or a handle already freed as
// often as it was loaded does nothing.
void FreeSkinLibrary(SkinHandle handle);

// The bitmap of that resource name, matched ignoring case ("ur_exam_back" finds
// "UR_Exam_BACK"). The image is the caller's own: it stays valid after the library is freed.
QImage LoadSkinBitmap(SkinHandle handle, const QString& resourceName);

// Width and height of a bitmap in pixels, 0 when it is missing.
int SkinBitmapWidth(SkinHandle handle, const QString& resourceName);
int SkinBitmapHeight(SkinHandle handle, const QString& resourceName);
