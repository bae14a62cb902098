#pragma once
// The skin library: one file of named bitmaps (Bitmap\1024_CH.dll in the installation folder,
// a Qt binary resource file). Windows load it, take the bitmaps they need by name and free it
// again around every painting call, so loading is cheap: the file stays mapped after the
// first load and each bitmap is decoded once; the load and free calls only count references.
// While a load is held (a window holds one for its life), loading the same program path again
// touches no file at all; the first load after the last free looks at the file again.
// The mapped pages count as the program's memory while they are in; once no bitmap has been
// looked up for a second (the screen is drawn), they are given back, and the next read brings
// them in again from the file, unchanged.
//
// A bitmap is stored either as an image file (PNG) or, as the built library stores them, as its
// pixels, so showing it decodes nothing: the 4 bytes kSkinPixelsMagic, the width and the height
// as 32-bit numbers and 4 reserved bytes, then the rows of 32-bit premultiplied ARGB pixels in
// the machine's byte order, stored uncompressed.
//
// A missing or unreadable file gives the handle 0, and a missing name (or the handle 0, or a
// freed handle) gives an empty bitmap of size 0 x 0. Nothing here reports an error. A path that
// gave no library is not looked at again while the program runs, so windows painting without
// their library (around every key press) cost no file-system calls.
#include <QImage>
#include <QString>

inline constexpr char kSkinPixelsMagic[4] = {'Q', 'S', 'P', 'X'};

// Handle of a loaded skin library; 0 means "not loaded".
using SkinHandle = int;

// Loads the library at a program path ('\' or '/', any case). Each successful load must be
// matched by one FreeSkinLibrary; loading the same file again gives the same handle.
SkinHandle LoadSkinLibrary(const QString& programPath);

// Releases one load of the handle. Freeing 0, an unknown handle or a handle already freed as
// often as it was loaded does nothing.
void FreeSkinLibrary(SkinHandle handle);

// The bitmap of that resource name, matched ignoring case ("ur_exam_back" finds
// "UR_Exam_BACK"). The image stays valid after the library is freed: a library once registered
// stays so (even when rebuilt on disk), so images may share its pixels for the program's life.
QImage LoadSkinBitmap(SkinHandle handle, const QString& resourceName);

// Width and height of a bitmap in pixels, 0 when it is missing.
int SkinBitmapWidth(SkinHandle handle, const QString& resourceName);
int SkinBitmapHeight(SkinHandle handle, const QString& resourceName);
