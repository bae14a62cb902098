#pragma once
// Private-profile (INI) files with the rules the program's settings rely on: section and key
// names compare ignoring case, blanks around names and values are trimmed, every call reads
// the file afresh (the last writer wins), lines end in CR LF and text is in the ANSI code page.
#include <QString>

// The value of a key, or `def` when the file, section or key is missing. The result is cut at
// the first NUL and to bufferLength - 1 characters.
QString ProfileReadString(const QString& file, const QString& section, const QString& key,
                          const QString& def, int bufferLength = 256);

// The value read as an integer: leading blanks, an optional sign and the leading digits
// ("55zz" is 55, "abc" is 0). A missing file, section or key, or an empty value, gives `def`.
int ProfileReadInt(const QString& file, const QString& section, const QString& key, int def);

// Writes a key: creates the file and the section when missing, replaces the value in place and
// keeps every other line, comment and their order. Never creates folders. The file is replaced
// through a work file; false when anything fails (the old file then stays).
bool ProfileWriteString(const QString& file, const QString& section, const QString& key,
                        const QString& value);
