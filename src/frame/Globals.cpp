#include "Globals.h"

QString g_strAppPath;
QString g_strUserName;
PixelRect g_rcScreen;

// The 96-dpi sizes until start-up adapts them, so a window built without start-up (a test)
// still lays out readable text.
int g_nEnFontSize1024 = 24;
int g_nCnFontSize1024 = 20;
int g_nKeyFontSize1024 = 32;
int g_nLabelFontSize1024 = 12;

int g_nEnSound = 0;
int g_nChSound = 0;

// The test settings start at the values a new user reads; every login reads them again.
int g_nTestMode = 0;
int g_nCompMode[3] = {0, 3, 0};
int g_nNewLine = 0;
int g_nFrequency = 0;
int g_nOverType = 0;
std::int16_t g_nLimitTime = 10;
bool g_bShowOrg = true;
