#include "frame/Globals.h"

QString g_strAppPath;
QString g_strUserName;
