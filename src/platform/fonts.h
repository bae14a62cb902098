#pragma once
// Fonts and the display's pixel density. The windows name the faces of their design ("Arial",
// "宋体", "黑体"); these map them to faces installed here, with a Chinese-capable fallback so
// Chinese text in an English face still shows.
#include <QFont>
#include <QString>

// Starts the work the start-up would otherwise wait for on a worker thread, so that it overlaps
// the application's start: the font configuration, the list of installed fonts and the fallback
// lists of the first windows' fonts, then the desktop's session bus. Called first thing in main;
// the first font look-up below waits for the font list.
void StartStartupWork();

// The installed family that stands in for a design face: "Arial" -> Liberation Sans (metric
// compatible), "宋体"/"黑体" and other Chinese faces -> an installed Chinese face (WenQuanYi Zen
// Hei first). A face that is installed, or unknown, is returned unchanged.
QString MapFontFace(const QString& face);

// A font of a design face at a point size (fractions kept) and weight, with the Chinese
// fallback behind it.
QFont MakeFont(const QString& face, double pointSize, bool bold = false);

// The installed Chinese face used for Chinese text; empty when none is installed.
QString ChineseFontFace();

// The display's twips per pixel, 1440 / dots per inch (15 at 96 dpi, 12 at 120, 10 at 144).
int TwipsPerPixel();
// Dots per inch that the kept images draw text at, 1440 / TwipsPerPixel().
double DisplayDpi();
// Tests pretend another density; 0 returns to the display's own.
void SetTestTwipsPerPixel(int twips);
