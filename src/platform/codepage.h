#pragma once
// The ANSI code page of the program's text files and settings (GBK, code page 936).
#include <QByteArray>
#include <QString>

QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);

// The UTF-8 byte-order mark an editor may put in front of a file; it is no part of the text.
inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
inline constexpr qsizetype kUtf8MarkSize = sizeof kUtf8Mark - 1;
// The bytes after a leading byte-order mark; all of them where there is none.
inline QByteArray WithoutUtf8Mark(const QByteArray& bytes)
{
    return bytes.startsWith(kUtf8Mark) ? bytes.mid(kUtf8MarkSize) : bytes;
}
// A path read back from a file in the code page, which writes "?" for the letters it lacks:
// where it begins with `folder` as the code page spelled it, `folder` itself is put back, so a
// file under an installation folder the code page cannot spell (/home/bjørn/) is found again.
QString WithFolderRestored(const QString& path, const QString& folder);
// A path read back from a file in the code page whose file or folder names the code page cannot
// spell: where the path as read is not on disk, each such name is put back from the one entry of
// its folder that the code page spells the same. A name two entries share stays as it was read.
QString WithNamesRestored(const QString& path);
// A text file the user picked or added, which may come from anywhere: read as UTF-8 when its
// bytes are valid UTF-8 and not plain ASCII, as UTF-16 behind its byte-order mark, else in the
// code page. A leading UTF-8 byte-order mark is no part of the text; the text ends at an
// end-of-file mark (Ctrl+Z), and NULs at its end are dropped.
QString FromTextFile(const QByteArray& bytes);

// Cells a character takes on screen: 2 for one that takes two bytes in the code page, else 1.
int DisplayWidth(char32_t ch);
// Cells of a whole text.
int DisplayWidth(const QString& text);

// The UTF-16 units of the character that ends at `end` of the text: 2 for a character beyond
// the basic plane (a rare Chinese character, an emoji), 1 for any other, 0 at the start. What
// Backspace takes back.
inline qsizetype UnitsOfCharacterBefore(const QString& text, qsizetype end)
{
    if (end <= 0)
        return 0;
    return end >= 2 && end <= text.size() && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()
               ? 2
               : 1;
}
