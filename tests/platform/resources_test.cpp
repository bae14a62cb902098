// The program's own pictures: the message box's icons, the application and window-menu icons.
#include "platform/productmark.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

TEST(ProgramResources, MessageIconsByNameIgnoringCase)
{
    const char* names[] = {"DLG_MESSAGE_INFORMATION", "DLG_MESSAGE_STOP", "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION"};
    QImage seen[4];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        seen[i] = LoadResourceBitmap(QString::fromLatin1(names[i]));
        ASSERT_FALSE(seen[i].isNull());
        EXPECT_EQ(seen[i].size(), QSize(32, 32));
        EXPECT_EQ(LoadResourceBitmap(QString::fromLatin1(names[i]).toLower()), seen[i]);
        EXPECT_GT(qAlpha(seen[i].pixel(16, 16)), 200);  // something is drawn in the middle
        for (int j = 0; j < i; ++j)
            EXPECT_NE(seen[i], seen[j]) << names[j];
    }
    EXPECT_TRUE(LoadResourceBitmap(QStringLiteral("DLG_MESSAGE_WARNING")).isNull());
    EXPECT_TRUE(LoadResourceBitmap(QString()).isNull());
}

// The icon's pixels come from the build; they must be the mark as drawn now, at every size the
// desktop is offered (a stale or misread pixel file shows here).
TEST(ProgramResources, ApplicationAndWindowMenuIcons)
{
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage shown = icon.pixmap(size).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), DrawProductMark(size.width()));
    }
    const QImage menu = WindowMenuIcon();
    EXPECT_EQ(menu, DrawProductMark(16));
    EXPECT_GT(qAlpha(menu.pixel(8, 8)), 200);
}
