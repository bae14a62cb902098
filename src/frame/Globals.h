#pragma once
// Program-wide state shared by the windows: where the program lives, who is logged in, the
// screen every full-screen window covers, the font sizes, and the sound and test settings
// that the login road reads for the speed test and free input.
#include <QString>
#include <cstdint>

// A rectangle in pixels, edges as the screen rectangle keeps them (right = width - 1,
// bottom = height).
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// Installation folder with one trailing separator; every data path is relative to it. Set
// once at start-up.
extern QString g_strAppPath;
// Current user; empty while nobody is logged in. Only the login dialog writes it.
extern QString g_strUserName;
// Left 0, top 0, right = screen width - 1, bottom = screen height. Set once at start-up.
extern PixelRect g_rcScreen;

// Point sizes of the 1024-pixel layout, adapted to the display once at start-up.
extern int g_nEnFontSize1024;     // English typing text
extern int g_nCnFontSize1024;     // Chinese typing text and the test's input lines
extern int g_nKeyFontSize1024;    // key-cap prompts
extern int g_nLabelFontSize1024;  // status labels

// The main window's copies of the user's sound settings; 0 while nobody is logged in.
extern int g_nEnSound;
extern int g_nChSound;

// Speed test: 0 screen text, 1 printed text, 2 simultaneous input. Indexes g_nCompMode.
extern int g_nTestMode;
// Comparison layout per test mode: 0 Line, 1 Text, 2 Coverage, 3 no text, 4 free input.
extern int g_nCompMode[3];
// When a full typed line goes on: 0 at once, 1 on Enter, 2 on Space.
extern int g_nNewLine;
// Playback rate of the listening recording in hertz; 0 keeps the recording's own.
extern int g_nFrequency;
// 0 a test ends with its text; 1 a screen-text test also ends after g_nLimitTime minutes.
extern int g_nOverType;
extern std::int16_t g_nLimitTime;
// The listening test shows its text.
extern bool g_bShowOrg;
