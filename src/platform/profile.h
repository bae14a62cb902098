#pragma once
// Private-profile (INI) files with the rules the program's settings rely on: section and key
// names compare ignoring case, blanks around names and values are trimmed (a full-width space is
// text, not a blank), every call sees the
// file as it is now (the last writer wins), lines end in CR LF and text is in the ANSI code page.
// A parsed file is kept while its device, inode, size and modification time stay the same, so
// a read costs a stat and a lookup, not a parse.
#include <QString>

// The value of a key, or `def` (without its trailing blanks) when the file, section or key is
// missing. A value between a matching pair of double or single quotes is read without them
// ("quoted" and 'quoted' read quoted; an unmatched quote stays). The result is cut at the
// first NUL and to bufferLength - 1 characters.
QString ProfileReadString(const QString& file, const QString& section, const QString& key,
                          const QString& def, int bufferLength = 256);

// A path: as ProfileReadString, except that a path longer than the buffer (an installation
// folder deep in the tree) is read whole, since cut short it would name another file or none.
QString ProfileReadPath(const QString& file, const QString& section, const QString& key, const QString& def,
                        int bufferLength);

// The value read as an integer: the unquoted value's leading blanks, an optional sign and the
// leading digits, hexadecimal after 0x or 0X ("55zz" is 55, "0x1A" is 26, "abc" is 0), saturating
// where it overflows. A missing file, section or key, or an empty value, gives `def`.
int ProfileReadInt(const QString& file, const QString& section, const QString& key, int def);

// Writes a key: creates the file and the section when missing, replaces the value in place (the
// key keeps its name as the file spells it) and keeps every other line, comment and their
// order. Never creates folders. The file is replaced through a work file; false when anything
// fails (the old file then stays), and when the section, the key or the value holds a line
// break, which the file's lines cannot hold.
bool ProfileWriteString(const QString& file, const QString& section, const QString& key,
                        const QString& value);
