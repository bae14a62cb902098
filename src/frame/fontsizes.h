#pragma once
// Font sizes adapted to the display's pixel density. The layouts were drawn at 96 dots per
// inch (15 twips per pixel); at another density every size is multiplied by twips / 15, so
// text keeps its size in pixels.

struct FontSizes {
    int nEn = 24;     // English typing text
    int nCn = 20;     // Chinese typing text
    int nKey = 32;    // key-cap prompts
    int nLabel = 12;  // status labels
};

// The four sizes for a display of the given horizontal twips per pixel (1440 / dpi).
FontSizes FontSizesForTwips(float sngTwipsPerPixel);

// Sets the four font-size globals for the display; called once at start-up.
void InitFontSizes(float sngTwipsPerPixel);

// Printing a text at a font size: the size to print with, scaled like the font sizes above
// (unchanged at 15 twips per pixel).
float PrintScaledSize(float sngFontSize, float sngTwipsPerPixel);
// The whole size the font goes back to after printing.
int PrintRestoredSize(float sngFontSize);
