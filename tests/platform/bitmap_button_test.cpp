// The bitmap buttons: the frame each state shows, the disabled frame, clicks, and the
// irregular button's outline with its enter and leave events.
#include "platform/XBmpStyleButton.h"
#include "platform/XUnRegularButton.h"
#include "platform/skin.h"
#include "test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString BuiltLibrary()
{
    return QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")) + QStringLiteral("/Bitmap/1024_CH.dll");
}

// A window that counts the presses that reach it, to see what a button lets through.
class Surface : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void Move(QWidget& widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

void Leave(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

// The pixel the button shows at a point, against the face pixel of a given frame.
QRgb Shown(QWidget& button, QPoint at) { return button.grab().toImage().pixel(at); }

QRgb FacePixel(const XBmpStyleButton& button, int frame, QPoint at)
{
    const int frameWidth = button.Face().width() / button.FrameCount();
    return button.Face().pixel(frame * frameWidth + at.x(), at.y());
}

class ButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_skin = LoadSkinLibrary(BuiltLibrary());
        ASSERT_NE(m_skin, 0);
        m_window.resize(400, 200);
    }
    void TearDown() override { FreeSkinLibrary(m_skin); }

    // Faces a button the way the windows do: size from the strip, face, then free.
    template <typename Button>
    void Face(Button& button, const char* name, int frames, QPoint at)
    {
        const QString resource = QString::fromLatin1(name);
        button.SetLeft(at.x());
        button.SetTop(at.y());
        button.SetWidth(SkinBitmapWidth(m_skin, resource) / frames);
        button.SetHeight(SkinBitmapHeight(m_skin, resource));
        if (frames == 4)
            button.SetButton(m_skin, resource);
        else
            button.SetButtonEx(m_skin, resource, frames);
    }

    SkinHandle m_skin = 0;
    Surface m_window;
};

} // namespace

TEST_F(ButtonTest, EachStateShowsItsFrame)
{
    XBmpStyleButton ok(&m_window);
    Face(ok, "BTN_OK", 4, {20, 20});
    int clicks = 0;
    ok.Click = [&] { ++clicks; };
    m_window.show();
    const QPoint middle(ok.Width() / 2, ok.Height() / 2);
    const QPoint corner(3, 3);  // inside the face's rounded border, where the frames differ

    EXPECT_EQ(ok.CurrentFrame(), 0);
    EXPECT_EQ(Shown(ok, corner), FacePixel(ok, 0, corner));
    Move(ok, middle);
    EXPECT_EQ(ok.CurrentFrame(), 1);
    EXPECT_EQ(Shown(ok, corner), FacePixel(ok, 1, corner));
    QTest::mousePress(&ok, Qt::LeftButton, {}, middle);
    EXPECT_EQ(ok.CurrentFrame(), 2);
    EXPECT_EQ(Shown(ok, corner), FacePixel(ok, 2, corner));
    QTest::mouseRelease(&ok, Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ok.CurrentFrame(), 1);
    Leave(ok);
    EXPECT_EQ(ok.CurrentFrame(), 0);

    m_window.activateWindow();
    ok.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    ok.setFocus(Qt::TabFocusReason);
    {
        EXPECT_EQ(ok.CurrentFrame(), 3);
        EXPECT_EQ(Shown(ok, corner), FacePixel(ok, 3, corner));
        QTest::keyClick(&ok, Qt::Key_Space);
        EXPECT_EQ(clicks, 2);
    }
    // The four frames are four different pictures.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(FacePixel(ok, a, corner), FacePixel(ok, b, corner)) << a << " " << b;
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheButtonWithTheLeftButton)
{
    XBmpStyleButton back(&m_window);
    Face(back, "BTN_BACK", 4, {10, 10});
    int clicks = 0;
    back.Click = [&] { ++clicks; };
    m_window.show();
    const QPoint middle(back.Width() / 2, back.Height() / 2);

    QTest::mouseClick(&back, Qt::RightButton, {}, middle);
    EXPECT_EQ(clicks, 0);
    QTest::mousePress(&back, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(&back, Qt::LeftButton, {}, QPoint(back.Width() + 20, middle.y()));
    EXPECT_EQ(clicks, 0) << "released off the button";
    EXPECT_EQ(back.CurrentFrame(), 0);
    QTest::mouseClick(&back, Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicks, 1);

    // A click handler that hides the button (a window closing) is safe.
    back.Click = [&] { ++clicks; back.SetVisible(false); };
    QTest::mouseClick(&back, Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(back.Visible());
}

TEST_F(ButtonTest, DisabledShowsTheFifthFrameAndIgnoresThePointer)
{
    XUnRegularButton save(&m_window);
    Face(save, "BTN_SAVE", 5, {10, 10});
    XBmpStyleButton ok(&m_window);
    Face(ok, "BTN_OK", 4, {10, 80});
    int clicks = 0;
    save.Click = [&] { ++clicks; };
    m_window.show();
    const QPoint middle(save.Width() / 2, save.Height() / 2);

    EXPECT_EQ(save.FrameCount(), 5);
    EXPECT_EQ(save.Width() * 5, save.Face().width());
    save.SetEnabled(false);
    EXPECT_FALSE(save.Enabled());
    EXPECT_EQ(save.CurrentFrame(), 4);
    EXPECT_EQ(Shown(save, middle), FacePixel(save, 4, middle));
    EXPECT_NE(FacePixel(save, 4, middle), FacePixel(save, 0, middle));
    QTest::mouseClick(&save, Qt::LeftButton, {}, middle);
    Move(save, middle);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(save.CurrentFrame(), 4);

    save.SetEnabled(true);
    EXPECT_EQ(save.CurrentFrame(), 0);
    QTest::mouseClick(&save, Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicks, 1);

    // A four-frame strip has no disabled frame: it keeps its normal face.
    ok.SetEnabled(false);
    EXPECT_EQ(ok.CurrentFrame(), 0);
}

TEST_F(ButtonTest, FaceIsKeptAfterTheLibraryIsFreed)
{
    XBmpStyleButton close(&m_window);
    const SkinHandle own = LoadSkinLibrary(BuiltLibrary());
    close.SetButton(own, QStringLiteral("btn_close"));  // names are matched ignoring case
    close.resize(SkinBitmapWidth(own, QStringLiteral("BTN_CLOSE")) / 4, SkinBitmapHeight(own, QStringLiteral("BTN_CLOSE")));
    const QImage expected = LoadSkinBitmap(own, QStringLiteral("BTN_CLOSE"));
    FreeSkinLibrary(own);
    FreeSkinLibrary(m_skin);
    m_skin = 0;
    ASSERT_FALSE(close.Face().isNull());
    EXPECT_EQ(close.Face(), expected);
    const QPoint middle(close.width() / 2, close.height() / 2);
    EXPECT_EQ(Shown(close, middle), FacePixel(close, 0, middle));

    // A missing name or library leaves the button without a face, drawing nothing.
    XBmpStyleButton blank(&m_window);
    blank.SetButton(0, QStringLiteral("BTN_CLOSE"));
    EXPECT_TRUE(blank.Face().isNull());
    blank.resize(30, 20);
    blank.grab();  // paints without a face
    SkinHandle skin = LoadSkinLibrary(BuiltLibrary());
    blank.SetButtonEx(skin, QStringLiteral("NO_SUCH_STRIP"), 5);
    FreeSkinLibrary(skin);
    EXPECT_TRUE(blank.Face().isNull());
}

TEST_F(ButtonTest, PlacementPropertiesAreThoseOfTheControl)
{
    XBmpStyleButton button(&m_window);
    button.SetLeft(12);
    button.SetTop(34);
    button.SetWidth(56);
    button.SetHeight(78);
    EXPECT_EQ(button.Left(), 12);
    EXPECT_EQ(button.Top(), 34);
    EXPECT_EQ(button.Width(), 56);
    EXPECT_EQ(button.Height(), 78);
    EXPECT_EQ(button.geometry(), QRect(12, 34, 56, 78));
    button.SetVisible(false);
    EXPECT_FALSE(button.Visible());
    button.SetVisible(true);
    EXPECT_TRUE(button.Visible());  // even while its window is not shown yet
}

TEST_F(ButtonTest, IrregularButtonEntersAndLeavesOnItsOutline)
{
    XUnRegularButton english(&m_window);
    Face(english, "BTN_YINGWEN", 4, {40, 40});
    int enters = 0, leaves = 0, clicks = 0;
    english.MouseEnter = [&] { ++enters; };
    english.MouseLeave = [&] { ++leaves; };
    english.Click = [&] { ++clicks; };
    m_window.show();
    const QPoint middle(english.Width() / 2, english.Height() / 2);
    const QPoint corner(1, 1);  // inside the rectangle, outside the rounded outline

    ASSERT_FALSE(english.IsOnOutline(corner));
    ASSERT_TRUE(english.IsOnOutline(middle));
    EXPECT_FALSE(english.IsOnOutline(QPoint(-1, middle.y())));
    EXPECT_FALSE(english.IsOnOutline(QPoint(english.Width(), middle.y())));

    Move(english, corner);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(english.CurrentFrame(), 0);
    Move(english, middle);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(english.CurrentFrame(), 1);
    Move(english, middle + QPoint(5, 0));
    EXPECT_EQ(enters, 1) << "moving on the outline raises nothing new";
    Move(english, corner);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(english.CurrentFrame(), 0);
    Move(english, middle);
    Leave(english);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(leaves, 2);
    Leave(english);
    EXPECT_EQ(leaves, 2) << "no second leave without an enter";

    // A press off the outline is not the button's: it goes on to the window beneath.
    const int before = m_window.presses;
    QTest::mouseClick(&english, Qt::LeftButton, {}, corner);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(m_window.presses, before + 1);
    QTest::mouseClick(&english, Qt::LeftButton, {}, middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_window.presses, before + 1);

    // A new face brings its own outline: none at all for a face the library lacks.
    english.SetButton(m_skin, QStringLiteral("NO_SUCH_BITMAP"));
    EXPECT_FALSE(english.IsOnOutline(middle));
}
