#include "frame_support.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/SkinnedDialog.h"
#include "frame/skinservices.h"

#include "platform/PictureBox.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/formregistry.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class PlainForm : public Form {};

class BareDialog : public SkinnedDialog {
protected:
    void DefaultButton_Click() override {}
    void CancelButton_Click() override {}
};

} // namespace

TEST(SkinServices, PageTable)
{
    struct Case {
        int page;
        const char* label;
        const char* panel;
    };
    const Case cases[] = {
        {0, "EN_LABEL_KEY_B", "EN_KEY_BACK_B"},      {1, "EN_LABEL_KEY_E", "EN_KEY_BACK_E"},
        {5, "EN_LABEL_ARTICLE", "TEST_FUGAI_BACK"},   {6, "PINYIN_LABEL_YINJIE", "PINYIN_YINJIE_BACK"},
        {13, "WUBI_LABEL_CIZU", "EN_KEY_BACK_E"},     {20, "TEST_LABEL_WAIBU", "TEST_FUGAI_BACK"},
        {23, "TEST_LABEL_TINGDA", "TEST_FUGAI_BACK"}, {24, "", "BEGINTEST_BACK"}, {25, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormTypeBitmaps(c.page).strLabel, c.label) << c.page;
        EXPECT_EQ(FormTypeBitmaps(c.page).strPanel, c.panel) << c.page;
    }
}

TEST(SkinServices, TilingCoversTheSurfaceAndSkipsAnEmptyTile)
{
    PlainForm form;
    form.resize(100, 60);
    form.Image().EnsureSize();
    TileBitmap(form.Image(), QImage(), 100, 60);  // must return, drawing nothing

    // Every pixel of the surface is the tile's pixel at its place in the pattern, whatever the
    // tile's size against the surface's and its format.
    const struct {
        int w, h;
        QImage::Format format;
    } cases[] = {
        {30, 25, QImage::Format_RGB32}, {32, 32, QImage::Format_ARGB32_Premultiplied},
        {7, 60, QImage::Format_ARGB32_Premultiplied}, {100, 13, QImage::Format_RGB32},
        {150, 70, QImage::Format_RGB32}, {9, 11, QImage::Format_RGB888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " format " << c.format);
        QImage tile(c.w, c.h, c.format);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                tile.setPixel(x, y, qRgb(x * 255 / c.w, y * 255 / c.h, (x * 7 + y * 13) % 256));
        TileBitmap(form.Image(), tile, 100, 60);
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                wrong += form.Image().Pixel(x, y) != tile.pixel(x % c.w, y % c.h);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SkinServices, DialogGeometry)
{
    g_rcScreen = {0, 0, 1023, 768};
    EXPECT_EQ(DialogPosition(300, 160), QPointF(361.5, 304));

    // Before start-up has the screen rectangle (the refusal message), the real screen counts.
    g_rcScreen = {};
    SetTestScreenSize(800, 600);
    EXPECT_EQ(DialogPosition(300, 160), QPointF(249.5, 220));
    SetTestScreenSize(0, 0);
    g_rcScreen = {0, 0, 1023, 768};

    struct Case {
        int width, okWidth, buttons, ok, cancel;
    };
    const Case cases[] = {{400, 80, 2, 80, 240}, {400, 80, 1, 280, 0}, {301, 80, 2, 47, 174}};
    for (const Case& c : cases) {
        const ButtonLefts lefts = DialogButtonLefts(c.width, c.okWidth, c.buttons);
        EXPECT_EQ(lefts.nOk, c.ok);
        if (c.buttons == 2) {
            EXPECT_EQ(lefts.nCancel, c.cancel);
        }
    }
}

TEST(SkinServices, MessageBoxGeometry)
{
    const std::pair<int, int> heights[] = {{12, 160}, {50, 160}, {51, 131}, {79, 159}, {100, 180}};
    for (const auto& [label, box] : heights)
        EXPECT_EQ(MessageBoxHeight(label), box) << label;

    const MessageButtonLefts yesNo = MessageButtonPositions(300, 80, 80, 2);
    EXPECT_NEAR(yesNo.fOk, 46.67, 0.01);
    EXPECT_NEAR(yesNo.fCancel, 173.33, 0.01);
    EXPECT_DOUBLE_EQ(MessageButtonPositions(300, 80, 80, 1).fOk, 110);
}

TEST(SkinServices, ProgressBarWidthAndTooltip)
{
    UseBuiltInstallation();
    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const QImage green = LoadSkinBitmap(skin, QStringLiteral("PROGRESSBAR_GREEN"));
    const QImage blue = LoadSkinBitmap(skin, QStringLiteral("PROGRESSBAR_BLUE"));
    FreeSkinLibrary(skin);
    ASSERT_FALSE(green.isNull());

    PlainForm form;
    form.resize(1024, 768);
    PictureBox progress(&form);
    LayoutPoint points[kLayoutPoints];
    points[7] = {500, 700};
    PaintTrainingBackground(0, 2, form.Image(), progress, points);
    EXPECT_EQ(progress.ToolTipText(), "00 %");
    EXPECT_EQ(progress.geometry(), QRect(500, 700, blue.width(), blue.height()));

    for (int percent : {0, 37, 100}) {
        DrawProgressBar(progress, percent);
        EXPECT_EQ(progress.ToolTipText(), QString::number(percent) + " %");
        const int filled = percent * green.width() / 100;
        const int y = green.height() / 2;
        for (int x : {filled - 1, filled}) {
            if (x < 0 || x >= green.width())
                continue;
            const QRgb expected = x < filled ? green.pixel(x, y) : blue.pixel(x, y);
            EXPECT_EQ(progress.Image().Pixel(x, y), expected) << percent << "% at x " << x;
        }
    }
}

TEST(SkinServices, TitleIsPrefixedOnce)
{
    PlainForm form;
    form.resize(400, 100);
    for (const auto& [in, out] : std::initializer_list<std::pair<QString, QString>>{
             {"Key Drill", "Quillora -- Key Drill"},
             {"Quillora -- Key Drill", "Quillora -- Key Drill"},
             {"", "Quillora -- "},
             {"quillora -- x", "Quillora -- quillora -- x"}}) {
        QString title = in;
        DrawFormTitle(2, form, title);
        EXPECT_EQ(title, out);
    }
}

TEST(SkinServices, PrintScaledKeepsTheFontSize)
{
    PlainForm form;
    form.resize(400, 100);
    SetTestTwipsPerPixel(12);
    form.Image().FontSize = 13;
    PrintScaled(form.Image(), "Quillora");
    EXPECT_DOUBLE_EQ(form.Image().FontSize, 13);
    SetTestTwipsPerPixel(0);
}

// A dialog's caption is the same picture at any display density: at 13 points a 120- or 144-dpi
// display made it taller than the title bar, cut off at its foot.
TEST(SkinServices, DialogCaptionKeepsItsPixelsOnDenseDisplays)
{
    UseBuiltInstallation();
    const auto titleBar = [](int twips) {
        SetTestTwipsPerPixel(twips);
        BareDialog d;
        d.resize(300, 160);
        SkinDialog(d, QStringLiteral("Personal Management"));
        SetTestTwipsPerPixel(0);
        return d.Image().Image().copy(0, 0, 300, d.ImgTitleBar.height() + 20);
    };
    const QImage usual = titleBar(15);
    ASSERT_FALSE(usual.isNull());
    for (const int twips : {12, 10})
        EXPECT_TRUE(titleBar(twips) == usual) << twips << " twips per pixel";
}

// On a dense display every text of a dialog keeps the pixel size it has at 96 dpi: the
// window's font, the controls that take it, and the controls with a font of their own (a frame
// and its option buttons, a list, a text box) alike, each adapted once. The controls with their
// own fonts kept them, and a key drill's sound choices and lesson list ran out of their boxes.
TEST(SkinServices, EveryTextOfADialogKeepsItsPixelsOnDenseDisplays)
{
    UseBuiltInstallation();
    for (const int twips : {15, 12, 10}) {
        SetTestTwipsPerPixel(twips);
        BareDialog d;
        d.resize(300, 200);
        d.setFont(MakeFont(QStringLiteral("Arial"), 9));
        QLabel label(QStringLiteral("Sound Effect"), &d);
        QGroupBox frame(&d);
        frame.setFont(MakeFont(QStringLiteral("Arial"), 9));
        QRadioButton option(QStringLiteral("No Knock Sound"), &frame);
        QListWidget list(&d);
        list.setFont(MakeFont(QStringLiteral("Arial"), 10.5));
        QTextEdit rich(&d);
        SkinDialog(d, QStringLiteral("Quillora"));
        SetTestTwipsPerPixel(0);
        const auto pixels = [twips](const QWidget& w) { return w.font().pointSizeF() * (1440.0 / twips) / 72.0; };
        EXPECT_NEAR(pixels(label), 12, 0.01) << twips;
        EXPECT_NEAR(pixels(option), 12, 0.01) << twips;
        EXPECT_NEAR(pixels(list), 14, 0.01) << twips;
        EXPECT_NEAR(pixels(rich), 12, 0.01) << twips;
    }
}

TEST(SkinServices, FrameStandsAtTheWindowsOwnEdges)
{
    PlainForm form;
    form.resize(1023, 768);
    form.Image().EnsureSize();
    DrawFormFrame(form);
    EXPECT_EQ(form.Image().Pixel(1022, 300), QColor(141, 148, 167).rgb());
    EXPECT_EQ(form.Image().Pixel(1021, 300), QColor(211, 214, 224).rgb());
    EXPECT_EQ(form.Image().Pixel(500, 767), QColor(141, 148, 167).rgb());
    EXPECT_EQ(form.Image().Pixel(0, 0), QColor(141, 148, 167).rgb());
}

// A window laid out a pixel narrower than the screen that the window manager makes as wide as
// the screen (a full-screen window) keeps its frame where its layout puts it; the column beyond
// shows the outer colour, as the home screen's edge behind it did.
TEST(SkinServices, FrameOfAWidenedFullScreenWindowStaysAtItsLayoutsEdges)
{
    PlainForm form;
    form.CoverScreen(QRect(0, 0, 1023, 768));
    form.resize(1024, 768);
    form.Image().EnsureSize();
    DrawFormFrame(form);
    EXPECT_EQ(form.LayoutSize(), QSize(1023, 768));
    for (const int y : {0, 300, 767})
        EXPECT_EQ(form.Image().Pixel(1023, y), QColor(141, 148, 167).rgb()) << y;
    EXPECT_EQ(form.Image().Pixel(1022, 300), QColor(141, 148, 167).rgb());
    EXPECT_EQ(form.Image().Pixel(1021, 300), QColor(211, 214, 224).rgb());
    EXPECT_EQ(form.Image().Pixel(1020, 300), form.BackColor().rgb());
    EXPECT_EQ(form.Image().Pixel(500, 767), QColor(141, 148, 167).rgb());
    EXPECT_EQ(form.Image().Pixel(500, 766), QColor(211, 214, 224).rgb());
}
