/*
 * Turns the display's twips per pixel into four whole screen sizes, which InitFontSizes copies to
 * the globals, and into a print size that stays fractional until PrintRestoredSize rounds it.
 */
#include "fontsizes.h"

#include "Globals.h"
#include "rounding.h"

namespace {

constexpr float kDesignTwips = 15.0f;

int Scaled(int size, float factor)
{
    // Single precision on purpose: it decides which way a size near a half rounds.
    const float scaled = static_cast<float>(size) * factor;
    return RoundHalfEven(scaled);
}

} // namespace

FontSizes FontSizesForTwips(float sngTwipsPerPixel)
{
    FontSizes sizes;
    // Zero, a negative value and NaN keep the default sizes too: the negated comparison is also
    // true for NaN.
    if (sngTwipsPerPixel == kDesignTwips || !(sngTwipsPerPixel > 0.0f))
        return sizes;
    const float factor = sngTwipsPerPixel / kDesignTwips;
    // At 12 twips per pixel the factor is 0.8, so 24, 20, 32 and 12 become 19, 16, 26 and 10.
    sizes.nEn = Scaled(sizes.nEn, factor);
    sizes.nCn = Scaled(sizes.nCn, factor);
    sizes.nKey = Scaled(sizes.nKey, factor);
    sizes.nLabel = Scaled(sizes.nLabel, factor);
    return sizes;
}

void InitFontSizes(float sngTwipsPerPixel)
{
    const FontSizes sizes = FontSizesForTwips(sngTwipsPerPixel);
    g_nEnFontSize1024 = sizes.nEn;
    g_nCnFontSize1024 = sizes.nCn;
    g_nKeyFontSize1024 = sizes.nKey;
    g_nLabelFontSize1024 = sizes.nLabel;
}

float PrintScaledSize(float sngFontSize, float sngTwipsPerPixel)
{
    if (sngTwipsPerPixel == kDesignTwips || !(sngTwipsPerPixel > 0.0f))
        return sngFontSize;
    return sngFontSize * sngTwipsPerPixel / kDesignTwips;
}

int PrintRestoredSize(float sngFontSize) { return RoundHalfEven(sngFontSize); }
