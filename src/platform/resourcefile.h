#pragma once
// The bytes of a Qt binary resource file (what the resource compiler writes with --binary), checked
// before they are handed to Qt's resource code. That code reads the tree, the names and the payload
// lengths at the offsets the file gives, without looking where they point, so a damaged file would
// send every look-up outside it. A file passes when every node that a look-up can reach lies inside
// the tree, its name and its payload's length field lie inside the file, a folder's children come
// after the folder, and nothing is compressed (the skin library never is). How far a payload
// reaches is for its reader to check against the file's size.
#include <QtGlobal>

bool ResourceFileIsWhole(const uchar* bytes, qint64 size);
