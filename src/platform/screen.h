#pragma once
#include <QString>

// The screen's size in pixels, as the windows lay themselves out on it: the primary screen,
// which the full-screen windows cover and the dialogs centre on.
int ScreenWidth();
int ScreenHeight();
// Where that screen's top-left corner lies on the desktop. It is (0, 0) on a single screen, but
// not always beside another screen: there the windows' (0, 0) is the screen's, not the desktop's.
int ScreenLeft();
int ScreenTop();
// Tests pretend a screen of another size; 0, 0 returns to the real one.
void SetTestScreenSize(int width, int height);

// Called before the application object is made. The windows take the places, the stacking over
// each other and the taskbar marks the program gives them, which an X server honours and a
// Wayland compositor does not (there the login dialog stayed behind the full-screen home
// screen). Where the desktop offers X11 beside Wayland, X11 is used, Wayland only when X11
// fails; a platform the learner names (QT_QPA_PLATFORM, -platform) still wins.
void PreferX11WindowSystem();

// Called before the application object is made, with main's arguments. Where the learner names
// no platform and there is no display at all (started from a console: no X display and no
// Wayland socket), the toolkit would end the program with an abort after a message about its
// platform plugins; this says what is missing instead, for the program to end with. Empty when a
// display is there or a platform is named.
QString MissingDisplayMessage(int argc, char** argv);
