#include "platform/PictureBox.h"
#include "platform/form.h"
#include "platform/fonts.h"
#include "platform/keptimage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtMath>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QRgb White = QColor(Qt::white).rgb();

QImage Pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 10, y * 10, 50));
    return img;
}

}  // namespace

TEST(KeptImage, LinesAreOnePixelWideAndLeaveTheirEndPointOut)
{
    PictureBox box;
    box.resize(20, 20);
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    const QColor c(141, 148, 167);
    k.Line(0, 0, 10, 0, c);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(k.Pixel(x, 0), c.rgb()) << x;
    EXPECT_EQ(k.Pixel(10, 0), White) << "end point excluded";
    EXPECT_EQ(k.Pixel(5, 1), White) << "one pixel wide";

    k.Line(3, 10, 3, 4, c);  // upwards
    EXPECT_EQ(k.Pixel(3, 10), c.rgb());
    EXPECT_EQ(k.Pixel(3, 5), c.rgb());
    EXPECT_EQ(k.Pixel(3, 4), White);

    k.Line(10, 10, 14, 14, c);  // diagonal
    EXPECT_EQ(k.Pixel(13, 13), c.rgb());
    EXPECT_EQ(k.Pixel(14, 14), White);

    k.Line(7, 7, 7, 7, c);  // zero length draws nothing
    EXPECT_EQ(k.Pixel(7, 7), White);
    k.Line(-5, 19, 40, 19, c);  // clipped, no crash
    EXPECT_EQ(k.Pixel(19, 19), c.rgb());
}

TEST(KeptImage, BitmapsCopyWholeByRectangleAndStretch)
{
    PictureBox box;
    box.resize(40, 40);
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    const QImage bmp = Pattern(4, 3);

    k.Copy(1, 1, bmp);
    EXPECT_EQ(k.Pixel(1, 1), bmp.pixel(0, 0));
    EXPECT_EQ(k.Pixel(4, 3), bmp.pixel(3, 2));
    EXPECT_EQ(k.Pixel(5, 1), White);

    // Two columns from x 2 (the right edge of a title bar).
    k.CopyRect(10, 0, bmp, 2, 0, 2, 3);
    EXPECT_EQ(k.Pixel(10, 0), bmp.pixel(2, 0));
    EXPECT_EQ(k.Pixel(11, 2), bmp.pixel(3, 2));
    EXPECT_EQ(k.Pixel(12, 0), White);

    // One column stretched over 6 x 6: every pixel takes that column's colour of its row.
    k.Stretch(20, 20, 6, 6, bmp, 1, 0, 1, 3);
    EXPECT_EQ(k.Pixel(20, 20), bmp.pixel(1, 0));
    EXPECT_EQ(k.Pixel(25, 25), bmp.pixel(1, 2));
    EXPECT_EQ(k.Pixel(26, 20), White);

    // An empty bitmap (a skin name that was not found) draws nothing.
    k.Copy(0, 30, QImage());
    EXPECT_EQ(k.Pixel(0, 30), White);

    k.FillRect(30, 30, 3, 2, Qt::blue);
    EXPECT_EQ(k.Pixel(32, 31), QColor(Qt::blue).rgb());
    EXPECT_EQ(k.Pixel(33, 31), White);
    EXPECT_EQ(k.Pixel(32, 32), White);
}

TEST(KeptImage, PrintDrawsAtTheTopLeftOfThePositionAndMovesToTheNextLine)
{
    PictureBox box;
    box.resize(300, 120);
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::black);
    k.FontName = QStringLiteral("Arial");
    k.FontSize = 13;
    k.FontBold = true;
    k.ForeColor = Qt::white;
    k.CurrentX = 20;
    k.CurrentY = 6;
    const int lineHeight = k.TextHeight(QStringLiteral("Q"));
    k.Print(QStringLiteral("Quillora"));
    EXPECT_EQ(k.CurrentX, 0);
    EXPECT_EQ(k.CurrentY, 6 + lineHeight);

    int minX = 1000, minY = 1000, maxX = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            if (qRed(k.Pixel(x, y)) > 128) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
            }
    EXPECT_GE(minX, 20);
    EXPECT_LE(minX, 23) << "text starts at the print position";
    EXPECT_GE(minY, 6);
    EXPECT_LE(minY, 6 + lineHeight / 2);
    EXPECT_NEAR(maxX - 20, k.TextWidth(QStringLiteral("Quillora")), 3);

    // The background stays: a second print on top keeps the first.
    k.Print(QStringLiteral("x"));
    EXPECT_EQ(k.CurrentY, 6 + 2 * lineHeight);
    EXPECT_GT(qRed(k.Pixel(minX + 1, minY + 2)) + qRed(k.Pixel(minX, minY + 3)), 0);
}

TEST(KeptImage, TextSizeFollowsTheDisplayDensity)
{
    PictureBox box;
    box.resize(100, 100);
    KeptImage& k = box.Image();
    k.FontSize = 12;
    SetTestTwipsPerPixel(15);
    const int at96 = k.TextHeight(QStringLiteral("Ag"));
    SetTestTwipsPerPixel(12);
    const int at120 = k.TextHeight(QStringLiteral("Ag"));
    SetTestTwipsPerPixel(0);
    EXPECT_GT(at120, at96);
    EXPECT_NEAR(static_cast<double>(at120) / at96, 1.25, 0.15);
}

TEST(KeptImage, DiscardClearsToTheBackgroundAndTheImageSurvivesResizing)
{
    PictureBox box;
    box.resize(10, 10);
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    k.FillRect(0, 0, 5, 5, Qt::red);
    box.resize(4, 4);
    box.resize(20, 20);
    EXPECT_EQ(k.Pixel(4, 4), QColor(Qt::red).rgb()) << "shrinking and growing keeps the drawing";
    EXPECT_EQ(k.Pixel(15, 15), White);
    k.Discard();
    EXPECT_EQ(k.Pixel(4, 4), White);
    EXPECT_TRUE(k.On());
    k.CurrentX = 5;
    k.Clear();
    EXPECT_EQ(k.CurrentX, 0);

    // What the widget shows is the kept image.
    k.FillRect(0, 0, 20, 20, Qt::green);
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), QColor(Qt::green).rgb());
    box.SetToolTipText(QStringLiteral("00 %"));
    EXPECT_EQ(box.ToolTipText(), QStringLiteral("00 %"));
}

TEST(KeptImage, TheSurfaceIsAsLargeAsTheWidgetWasSizedNotItsDefault)
{
    // Windows are made at a default size (640 x 480) before their code sizes them; a surface of
    // that size would be kept for their life, since the image only grows.
    Form form;
    form.resize(300, 297);
    form.Image().SetBackColor(QColor(115, 132, 198));
    EXPECT_EQ(form.grab().toImage().pixel(299, 296), QColor(115, 132, 198).rgb())
        << "shown in the background colour before anything is drawn";
    form.Image().Print(QStringLiteral("x"));
    EXPECT_EQ(form.Image().Image().size(), QSize(300, 297));
    EXPECT_EQ(form.Image().Pixel(299, 296), QColor(115, 132, 198).rgb());
    PictureBox box;
    box.resize(16, 16);
    box.Image().FillRect(0, 0, 4, 4, Qt::red);
    EXPECT_EQ(box.Image().Image().size(), QSize(16, 16));
    EXPECT_EQ(box.Image().Pixel(15, 15), QColor(240, 240, 240).rgb()) << "the background until drawn on";
}

namespace {

// Runs the event loop until the image is parked, for at most a second.
bool WaitUntilParked(const KeptImage& k)
{
    QElapsedTimer clock;
    clock.start();
    while (!k.Parked() && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return k.Parked();
}

QImage Grab(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// A small surface, and one of a screen's size.
TEST(KeptImage, AParkedSurfaceShowsReadsAndTakesDrawingAsAWholeOne)
{
    for (const QSize size : {QSize(120, 90), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        PictureBox box;
        box.resize(size);
        KeptImage& k = box.Image();
        k.SetBackColor(Qt::white);
        k.Copy(5, 5, Pattern(60, 40));
        k.FillRect(70, 50, 30, 20, QColor(115, 132, 198));
        const QImage drawn = k.Image().copy();
        const QImage shown = Grab(box);

        k.SetParkWhenIdle(0);
        ASSERT_TRUE(WaitUntilParked(k));
        EXPECT_EQ(Grab(box), shown) << "painting a parked surface shows what was drawn";
        EXPECT_FALSE(k.Parked()) << "painting made it whole";

        ASSERT_TRUE(WaitUntilParked(k));
        EXPECT_EQ(k.Pixel(10, 10), drawn.pixel(10, 10));
        ASSERT_TRUE(WaitUntilParked(k));
        k.Line(0, 80, 50, 80, Qt::red);
        QImage expected = drawn.copy();
        for (int x = 0; x < 50; ++x)
            expected.setPixel(x, 80, QColor(Qt::red).rgb());
        EXPECT_EQ(k.Image(), expected) << "drawing on a parked surface keeps what was there";

        // Growing while parked: what was drawn stays, the new part is background.
        ASSERT_TRUE(WaitUntilParked(k));
        box.resize(size + QSize(30, 10));
        EXPECT_EQ(k.Pixel(10, 10), drawn.pixel(10, 10));
        EXPECT_EQ(k.Pixel(size.width() + 20, size.height() + 5), White);
    }
}

// A picture drawn by a worker is the one this thread would have drawn, at the density of the
// moment it was asked for, and drawing asked for later lands on top of it.
TEST(KeptImage, APictureDrawnAsideIsTheOneDrawnHere)
{
    const auto picture = [](KeptImage& k) {
        k.Tile(Pattern(7, 5), 300, 120);
        k.FillRect(40, 30, 50, 20, Qt::yellow);
        k.Line(0, 100, 300, 100, Qt::red);
        k.CurrentX = 12;
        k.Print(QStringLiteral("Quillora 打字\nsecond line"));
    };
    const auto prepare = [](PictureBox& box) {
        box.resize(300, 120);
        KeptImage& k = box.Image();
        k.SetBackColor(QColor(115, 132, 198));
        k.FontSize = 13;
        k.FontBold = true;
        k.ForeColor = Qt::white;
        k.CurrentY = 8;
    };
    for (const int twips : {15, 12}) {
        SCOPED_TRACE(twips);
        SetTestTwipsPerPixel(twips);
        PictureBox here;
        prepare(here);
        picture(here.Image());
        const QImage expected = here.Image().Image().copy();

        PictureBox aside;
        prepare(aside);
        aside.Image().FillRect(0, 0, 300, 120, Qt::green);
        aside.Image().DrawAside(picture);
        SetTestTwipsPerPixel(0);  // the display changing while the picture is drawn
        EXPECT_EQ(aside.Image().CurrentY, 8) << "the drawing's print settings stay its own";
        EXPECT_EQ(Grab(aside), expected) << "the first paint shows the drawing, not what was there";
        EXPECT_EQ(aside.Image().Image(), expected);

        SetTestTwipsPerPixel(twips);
        aside.Image().DrawAside(picture);
        aside.Image().Line(0, 110, 300, 110, Qt::black);
        QImage withLine = expected.copy();
        for (int x = 0; x < 300; ++x)
            withLine.setPixel(x, 110, QColor(Qt::black).rgb());
        EXPECT_EQ(aside.Image().Image(), withLine);
    }
    SetTestTwipsPerPixel(0);

    // A parked surface is given up the same way, and a window may go while its picture is drawn.
    PictureBox parked;
    prepare(parked);
    parked.Image().FillRect(0, 0, 300, 120, Qt::green);
    parked.Image().SetParkWhenIdle(0);
    ASSERT_TRUE(WaitUntilParked(parked.Image()));
    parked.Image().DrawAside([](KeptImage& k) { k.FillRect(0, 0, 10, 10, Qt::red); });
    EXPECT_EQ(parked.Image().Pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(parked.Image().Pixel(50, 50), QColor(115, 132, 198).rgb());
    // A resize to the size it is drawn at (the window's showing) does not wait for the picture.
    std::atomic<bool> released = false;
    bool drawnAfterRelease = false;
    PictureBox shown;
    prepare(shown);
    shown.Image().DrawAside([&](KeptImage& k) {
        for (int waited = 0; !released && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        drawnAfterRelease = released;
        k.FillRect(0, 0, 10, 10, Qt::red);
    });
    shown.Image().EnsureSize();
    released = true;
    EXPECT_EQ(shown.Image().Pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_TRUE(drawnAfterRelease);

    auto gone = std::make_unique<PictureBox>();
    prepare(*gone);
    gone->Image().DrawAside([](KeptImage& k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        k.FillRect(0, 0, 300, 120, Qt::red);
    });
    gone.reset();
}

// A child started by the program does not share a screen-sized surface, so drawing it after the
// child is gone takes no fault for each of its pages.
TEST(KeptImage, AScreenSizedSurfaceIsNotSharedWithAChildProcess)
{
    PictureBox box;
    box.resize(1280, 1024);
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    k.FillRect(0, 0, 1280, 1024, Qt::black);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    k.FillRect(0, 0, 1280, 1024, QColor(115, 132, 198));
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 100) << "a surface of 1280 pages";
    EXPECT_EQ(k.Pixel(1279, 1023), QColor(115, 132, 198).rgb());
}

TEST(KeptImage, ClearingOrDiscardingAParkedSurfaceLeavesTheBackground)
{
    for (const bool discard : {false, true}) {
        PictureBox box;
        box.resize(40, 30);
        KeptImage& k = box.Image();
        k.SetBackColor(QColor(233, 233, 233));
        k.FillRect(0, 0, 20, 20, Qt::black);
        k.SetParkWhenIdle(0);
        ASSERT_TRUE(WaitUntilParked(k));
        if (discard)
            k.Discard();
        else
            k.Clear();
        EXPECT_FALSE(k.Parked());
        EXPECT_EQ(k.Image().size(), QSize(40, 30)) << discard;
        EXPECT_EQ(k.Pixel(5, 5), QColor(233, 233, 233).rgb()) << discard;
    }
}

namespace {

// Neighbouring screen pixels inside one widget pixel that differ: none where a picture drawn at
// the widget's pixels was only enlarged.
int DetailInsideWidgetPixels(const QImage& surface, const QRect& area)
{
    const qreal ratio = surface.devicePixelRatio();
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (qFloor(x / ratio) == qFloor((x + 1) / ratio) && surface.pixel(x, y) != surface.pixel(x + 1, y))
                ++differ;
        }
    }
    return differ;
}

}  // namespace

// On a desktop scaled by a ratio the surface has the screen's pixels: text and slanting lines
// are drawn at those, not drawn at the widget's and enlarged, while positions, sizes and reads
// stay in the widget's pixels and the widget shows the surface one to one.
// (Run also with the desktop scaled, see tests/CMakeLists.txt.)
TEST(KeptImage, OnAScaledDesktopTextAndLinesAreDrawnAtTheScreensPixels)
{
    const qreal ratio = qApp->devicePixelRatio();
    if (ratio == 1.0)
        GTEST_SKIP() << "the desktop is not scaled";
    PictureBox box;
    box.resize(300, 120);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    k.FontName = QStringLiteral("Arial");
    k.FontSize = 12;
    k.CurrentX = 10;
    k.CurrentY = 10;
    const QString text = QStringLiteral("Quillora 打字");
    const int width = k.TextWidth(text);
    k.Print(text);
    k.Line(10, 60, 200, 100, Qt::black);

    const QImage& surface = k.Image();
    EXPECT_EQ(surface.devicePixelRatio(), ratio);
    EXPECT_EQ(surface.width(), qCeil(300 * ratio - 1e-6));
    const QRect textArea(qRound(10 * ratio), qRound(10 * ratio), qRound(width * ratio), qRound(30 * ratio));
    EXPECT_GT(DetailInsideWidgetPixels(surface, textArea), 40) << "text has the screen's detail";
    EXPECT_GT(DetailInsideWidgetPixels(surface, QRect(0, qRound(55 * ratio), surface.width(), qRound(50 * ratio))), 10)
        << "a slanting line steps by screen pixels";

    // Measured in the widget's pixels: the ink ends near the measured width.
    int inkRight = -1;
    for (int y = textArea.top(); y <= textArea.bottom(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (qGray(surface.pixel(x, y)) < 128)
                inkRight = std::max(inkRight, x);
    EXPECT_NEAR(inkRight / ratio - 10, width, 3);

    // Lines along a row or a column and fills cover the same screen pixels for the same widget
    // pixels, the end point left out, and reads find them there.
    struct Case {
        QRect line;  // from the top-left to the bottom-right, as Line takes them
        QRect fill;
    };
    const Case cases[] = {
        {QRect(QPoint(3, 110), QPoint(41, 110)), QRect(3, 110, 38, 1)},
        {QRect(QPoint(41, 111), QPoint(3, 111)), QRect(4, 111, 38, 1)},    // leftwards
        {QRect(QPoint(250, 5), QPoint(250, 30)), QRect(250, 5, 1, 25)},
        {QRect(QPoint(251, 30), QPoint(251, 5)), QRect(251, 6, 1, 25)},   // upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("line %1,%2 to %3,%4")
                         .arg(c.line.left())
                         .arg(c.line.top())
                         .arg(c.line.right())
                         .arg(c.line.bottom())
                         .toStdString());
        PictureBox lined;
        lined.resize(300, 120);
        lined.Image().SetBackColor(Qt::white);
        lined.Image().Line(c.line.left(), c.line.top(), c.line.right(), c.line.bottom(), Qt::black);
        PictureBox filled;
        filled.resize(300, 120);
        filled.Image().SetBackColor(Qt::white);
        filled.Image().FillRect(c.fill.x(), c.fill.y(), c.fill.width(), c.fill.height(), Qt::black);
        EXPECT_TRUE(lined.Image().Image() == filled.Image().Image());
        EXPECT_EQ(lined.Image().Pixel(c.fill.left(), c.fill.top()), QColor(Qt::black).rgb());
        EXPECT_EQ(lined.Image().Pixel(c.fill.right(), c.fill.bottom()), QColor(Qt::black).rgb());
        EXPECT_EQ(lined.Image().Pixel(c.fill.right() + 1, c.fill.bottom() + 1), White);
    }

    // What the window shows is the surface, pixel for pixel; a part repainted alone too.
    const auto shown = [&box] {
        return box.windowHandle()
            ->screen()
            ->grabWindow(box.winId(), 0, 0, box.width(), box.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QTest::qWait(20);
    QImage onScreen = shown();
    QImage expected = surface.copy(QRect(QPoint(0, 0), onScreen.size()));
    expected.setDevicePixelRatio(1);
    onScreen.setDevicePixelRatio(1);
    EXPECT_TRUE(onScreen == expected);
    k.FillRect(33, 47, 7, 5, Qt::red);
    box.repaint(QRect(33, 47, 7, 5));
    onScreen = shown();
    onScreen.setDevicePixelRatio(1);
    expected = k.Image().copy(QRect(QPoint(0, 0), onScreen.size()));
    expected.setDevicePixelRatio(1);
    EXPECT_TRUE(onScreen == expected) << "after a repaint of a part";

    // Kept through parking and drawn aside alike.
    const QImage drawn = k.Image().copy();
    k.SetParkWhenIdle(0);
    ASSERT_TRUE(WaitUntilParked(k));
    EXPECT_TRUE(k.Image() == drawn);
    EXPECT_EQ(k.Image().devicePixelRatio(), ratio);
    PictureBox aside;
    aside.resize(300, 120);
    aside.Image().SetBackColor(Qt::white);
    aside.Image().FontSize = 12;
    aside.Image().DrawAside([&text](KeptImage& s) {
        s.CurrentX = 10;
        s.CurrentY = 10;
        s.Print(text);
        s.Line(10, 60, 200, 100, Qt::black);
        s.FillRect(33, 47, 7, 5, Qt::red);
    });
    EXPECT_TRUE(aside.Image().Image() == drawn) << "drawn aside at the screen's pixels";
}

// A window moved to a screen of another scale shows what was drawn, scaled to that screen, and
// its surface takes that screen's pixels once it is cleared. (Run with two screens of ratios 1
// and 2, see tests/CMakeLists.txt; skipped elsewhere.)
TEST(KeptImage, AWindowMovedToAScreenOfAnotherScaleOnMixedScreens)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs two screens of different ratios";
    PictureBox box;
    box.resize(120, 80);
    box.move(screens[0]->geometry().topLeft() + QPoint(10, 10));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    KeptImage& k = box.Image();
    k.SetBackColor(Qt::white);
    k.FillRect(20, 20, 30, 10, Qt::blue);
    const qreal first = k.Image().devicePixelRatio();
    EXPECT_EQ(first, screens[0]->devicePixelRatio());

    box.windowHandle()->setScreen(screens[1]);
    box.move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    QTest::qWait(50);
    ASSERT_EQ(box.devicePixelRatioF(), screens[1]->devicePixelRatio());
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_EQ(shown.pixel(qRound(30 * ratio), qRound(25 * ratio)), QColor(Qt::blue).rgb()) << "kept and scaled";
    EXPECT_EQ(shown.pixel(qRound(60 * ratio), qRound(25 * ratio)), White);
    EXPECT_EQ(k.Pixel(30, 25), QColor(Qt::blue).rgb());
    EXPECT_EQ(k.Image().devicePixelRatio(), first) << "drawn on as it was until cleared";

    k.Clear();
    k.FillRect(20, 20, 30, 10, Qt::red);
    EXPECT_EQ(k.Image().devicePixelRatio(), screens[1]->devicePixelRatio());
    EXPECT_EQ(k.Pixel(30, 25), QColor(Qt::red).rgb());
    EXPECT_EQ(k.Pixel(60, 25), White);
    const QImage again = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(again.pixel(qRound(30 * ratio), qRound(25 * ratio)), QColor(Qt::red).rgb());
}
