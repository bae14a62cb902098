#include "platform/designstyle.h"

#include <QGroupBox>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool Differs(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 30;
}

// The first row from the top, in column x, that is not the background inside the frame.
int FirstLineIn(const QImage& image, int x)
{
    const QColor background = image.pixelColor(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height() / 2; ++y)
        if (Differs(image.pixelColor(x, y), background))
            return y;
    return -1;
}

}  // namespace

// The dialogs put a frame's first option 16 pixels below the frame's top (the placement offer,
// the test settings): the border must run through the caption, not under it, where the option's
// circle stood on the line.
TEST(DesignStyle, ACaptionedFrameHasItsBorderThroughItsCaption)
{
    DesignPixelStyle style(QStringLiteral("Fusion"));
    QGroupBox frame(QStringLiteral("Test for"));
    frame.setStyle(&style);
    frame.resize(265, 65);
    const QImage image = frame.grab().toImage();
    const int captionHeight = frame.fontMetrics().height();

    const int top = FirstLineIn(image, 200);  // right of the caption
    ASSERT_GE(top, 0) << "no border found";
    EXPECT_LT(top, captionHeight) << "the border runs through the caption's height";
    EXPECT_LT(top, 16) << "above where the first option stands";
    // The left edge comes down from the same line, below the caption's start.
    EXPECT_EQ(FirstLineIn(image, 0), top);

}
