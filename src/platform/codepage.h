#pragma once
// The ANSI code page of the program's text files and settings (GBK, code page 936).
#include <QByteArray>
#include <QString>

QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);
// A text file the user picked, which may come from anywhere: read as UTF-8 when its bytes are
// valid UTF-8 and not plain ASCII, else in the code page.
QString FromTextFile(const QByteArray& bytes);

// Cells a character takes on screen: 2 for one that takes two bytes in the code page, else 1.
int DisplayWidth(char32_t ch);
// Cells of a whole text.
int DisplayWidth(const QString& text);
