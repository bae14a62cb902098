#pragma once
// The program's own pictures, compiled into it (they are drawn by code, so no binary file has
// to travel with the program): the message box's four icons, the application icon and the
// window-menu icon of the main window.
#include <QIcon>
#include <QImage>
#include <QString>

// A 32 x 32 message-box icon by resource name, ignoring case: "DLG_MESSAGE_INFORMATION",
// "DLG_MESSAGE_STOP", "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION". Any other name gives an
// empty image.
QImage LoadResourceBitmap(const QString& resourceName);

// The application icon, at the usual sizes from 16 to 256 pixels.
QIcon ApplicationIcon();

// The 16 x 16 picture of the main window's window-menu image.
QImage WindowMenuIcon();

// The program's own message string by number: 106 "You changed the setting, would you like to
// retest?". Any other number gives "".
QString LoadResString(int nId);
