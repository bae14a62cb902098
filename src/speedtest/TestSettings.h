#pragma once
// The test settings beside those the login road reads (frame/Globals.h): the text of each test
// mode, and writing the settings back to the user's settings file.
#include <QString>

// Full path of the test text per test mode (0 screen text, 1 printed text, 2 listening); empty
// until the first choice.
extern QString g_strTestFile[3];

// The screen-text test's text until another is chosen.
QString DefaultTestFile();

// The speed test's settings, written when its engine is released: "InComp", "AuditionComp",
// "ShowOrg", "Frequency", "OverType", "LimitTime" in "Exam" and "NewLine" in "Main". "OutComp"
// is set before every use and so never written.
void WriteTestSettings();
// The line-break mode alone, which free input writes.
void WriteNewLineSetting();
