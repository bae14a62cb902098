// Starts the font worker the way the program does, then goes as far as its argument says:
// "exit" ends before any application exists, "application" builds one and ends without a font
// look-up, "look-up" also prints what three look-ups find, one a line.
#include "platform/fonts.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    StartStartupWork();
    const char* stage = argc > 1 ? argv[1] : "";
    if (std::strcmp(stage, "exit") == 0)
        return 0;
    QGuiApplication app(argc, argv);
    if (std::strcmp(stage, "application") == 0)
        return 0;
    for (const QString& line : {MapFontFace(QStringLiteral("Arial")), MapFontFace(QStringLiteral("宋体")), ChineseFontFace()})
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
