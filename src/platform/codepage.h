#pragma once
// The ANSI code page of the program's text files and settings (GBK, code page 936).
#include <QByteArray>
#include <QString>

QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);

// Cells a character takes on screen: 2 for one that takes two bytes in the code page, else 1.
int DisplayWidth(char32_t ch);
// Cells of a whole text.
int DisplayWidth(const QString& text);
