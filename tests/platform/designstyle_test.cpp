#include "platform/designstyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtMath>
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

namespace {

// What the screen shows of a window, as its own painting left it.
QImage Shown(QWidget& window)
{
    // The offscreen screen's copy of a window keeps to the window's size in pixels of the
    // desktop; the window is made big enough that what is looked at lies inside that.
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId(), 0, 0, window.width(), window.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// On a desktop scaled by a ratio that is not whole, a list (the login dialog's users, a lesson
// chooser) has its border on all four sides, wherever the list stands; the entries covered its
// bottom line. (Run also with the desktop scaled, see tests/CMakeLists.txt.)
TEST(DesignStyle, AListHasItsWholeBorderOnAScaledDesktop)
{
    DesignPixelStyle style(QStringLiteral("Fusion"));
    const QColor ground(0, 255, 0);
    const QPoint placements[] = {{24, 114}, {25, 115}, {3, 2}, {26, 117}, {27, 113}};
    for (const QPoint at : placements) {
        SCOPED_TRACE(QStringLiteral("list at %1,%2, ratio %3")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(qApp->devicePixelRatio())
                         .toStdString());
        QWidget window;
        window.resize(1200, 700);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, ground);
        window.setPalette(palette);
        auto* list = new QListWidget(&window);
        list->setStyle(&style);
        list->setGeometry(QRect(at, QSize(249, 116)));
        list->addItems({QStringLiteral("Home row: ASDF JKL;"), QStringLiteral("Top row: QWERT YUIOP")});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const QImage shown = Shown(window);
        const QColor base = list->viewport()->palette().color(list->viewport()->backgroundRole());

        // The screen pixels of the list's outermost row or column of its own pixels, on each side.
        const qreal ratio = window.devicePixelRatioF();
        const QRectF area(QPointF(at) * ratio, QSizeF(list->size()) * ratio);
        ASSERT_TRUE(shown.rect().contains(area.toAlignedRect()));
        const int midX = qRound(area.center().x());
        const int midY = qRound(area.center().y());
        const auto bordered = [&](int from, int to, bool across) {
            for (int k = from; k < to; ++k) {
                const QColor seen = shown.pixelColor(across ? QPoint(k, midY) : QPoint(midX, k));
                if (Differs(seen, ground) && Differs(seen, base))
                    return true;
            }
            return false;
        };
        const int step = qCeil(ratio);
        EXPECT_TRUE(bordered(qFloor(area.top()), qFloor(area.top()) + step, false)) << "top";
        EXPECT_TRUE(bordered(qCeil(area.bottom()) - step, qCeil(area.bottom()), false)) << "bottom";
        EXPECT_TRUE(bordered(qFloor(area.left()), qFloor(area.left()) + step, true)) << "left";
        EXPECT_TRUE(bordered(qCeil(area.right()) - step, qCeil(area.right()), true)) << "right";
    }
}
