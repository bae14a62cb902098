#pragma once
// The screen's size in pixels, as the windows lay themselves out on it.
int ScreenWidth();
int ScreenHeight();
// Tests pretend a screen of another size; 0, 0 returns to the real one.
void SetTestScreenSize(int width, int height);
