/*
 * Draws the program's look from skin bitmaps onto the kept images of windows and dialogs, and
 * places the controls that belong to it. Painting goes from back to front, since later pieces
 * cover earlier ones. PaintTrainingBackground sizes the progress picture that DrawProgressBar
 * repaints later, while SkinDialog and SkinDialogButtons work from the size the dialog has when
 * they are called. The screen rectangle g_rcScreen gives the background its size and dialogs their
 * centre; the twips per pixel decide how fonts are scaled, 15 meaning no change.
 */
#include "skinservices.h"

#include "Globals.h"
#include "SkinnedDialog.h"
#include "fontsizes.h"

#include "platform/PictureBox.h"
#include "platform/XBmpStyleButton.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/keptimage.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include <cstring>
#include <vector>

// The header's extern declaration gives this constant external linkage; a plain const at this
// level would be visible in this file only.
const QString kTitlePrefix = QStringLiteral("Quillora -- ");

namespace {

const QColor kDialogColor(233, 233, 233);
const QColor kFrameOuter(141, 148, 167);
const QColor kFrameInner(211, 214, 224);

// A pixel at 96 dpi is 15 twips, so the factor is 1 there. At 144 dpi it is 10 / 15, and a
// 12-point font becomes 8 points, which covers the same pixels.
float DensityFactor() { return static_cast<float>(TwipsPerPixel()) / 15.0f; }

} // namespace

QString SkinLibraryPath() { return g_strAppPath + QStringLiteral("Bitmap\\1024_CH.dll"); }

PageBitmaps FormTypeBitmaps(int nPage)
{
    // The row number is the page number, so rows must keep their order, and a new page also needs
    // the array size and the range check below changed.
    static const PageBitmaps kPages[24] = {
        {"EN_LABEL_KEY_B", "EN_KEY_BACK_B"},
        {"EN_LABEL_KEY_E", "EN_KEY_BACK_E"},
        {"EN_LABEL_WORD", "EN_WORD_BACK"},
        {"EN_LABEL_ARTICLE", "TEST_DANHANG_BACK"},
        {"EN_LABEL_ARTICLE", "TEST_DUIZHAO_BACK"},
        {"EN_LABEL_ARTICLE", "TEST_FUGAI_BACK"},
        {"PINYIN_LABEL_YINJIE", "PINYIN_YINJIE_BACK"},
        {"PINYIN_LABEL_CIHUI", "TEST_DANHANG_BACK"},
        {"PINYIN_LABEL_WENZHANG", "TEST_DANHANG_BACK"},
        {"PINYIN_LABEL_WENZHANG", "TEST_DUIZHAO_BACK"},
        {"PINYIN_LABEL_WENZHANG", "TEST_FUGAI_BACK"},
        {"WUBI_LABEL_ZIGEN", "EN_KEY_BACK_E"},
        {"WUBI_LABEL_DANZI", "EN_KEY_BACK_E"},
        {"WUBI_LABEL_CIZU", "EN_KEY_BACK_E"},
        {"WUBI_LABEL_WENZHANG", "TEST_DANHANG_BACK"},
        {"WUBI_LABEL_WENZHANG", "TEST_DUIZHAO_BACK"},
        {"WUBI_LABEL_WENZHANG", "TEST_FUGAI_BACK"},
        {"TEST_LABEL_NEIBU", "TEST_DANHANG_BACK"},
        {"TEST_LABEL_NEIBU", "TEST_DUIZHAO_BACK"},
        {"TEST_LABEL_NEIBU", "TEST_FUGAI_BACK"},
        {"TEST_LABEL_WAIBU", "TEST_FUGAI_BACK"},
        {"TEST_LABEL_TINGDA", "TEST_DANHANG_BACK"},
        {"TEST_LABEL_TINGDA", "TEST_DUIZHAO_BACK"},
        {"TEST_LABEL_TINGDA", "TEST_FUGAI_BACK"},
    };
    // The placement test's page has its panel alone.
    if (nPage == kPlacementPage)
        return {QString(), QStringLiteral("BEGINTEST_BACK")};
    if (nPage < 0 || nPage >= 24)
        return {};
    return kPages[nPage];
}

namespace {

// One row of the tiles the surface lays from x = 0 to W, side by side in one image: the
// surface then draws a few strips instead of a thousand small tiles, with the same pixels.
// Only plain 32-bit tiles at their own density are joined; any other is tiled as it is.
QImage TileRow(const QImage& tile, int W)
{
    const int w = tile.width();
    if (tile.isNull() || w <= 0 || W < w || tile.depth() != 32 || tile.devicePixelRatio() != 1.0)
        return tile;
    // The extra tile covers the remainder: W = 1024 and w = 100 give 11 tiles, 1100 pixels. When W
    // is an exact multiple of w, one tile is spare.
    const int count = W / w + 1;
    QImage row(w * count, tile.height(), tile.format());
    if (row.isNull())
        return tile;
    // Four bytes a pixel holds because tiles of any other depth were returned above. Only pixel
    // data is counted, so copies join without a gap.
    const size_t bytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < tile.height(); ++y) {
        const uchar* from = tile.constScanLine(y);
        uchar* to = row.scanLine(y);
        for (int i = 0; i < count; ++i)
            std::memcpy(to + i * bytes, from, bytes);
    }
    return row;
}

} // namespace

void TileBitmap(KeptImage& surface, const QImage& tile, int W, int H)
{
    surface.Tile(TileRow(tile, W), W, H);
}

void PaintTrainingBackground(int nPage, int nMode, KeptImage& hDC, PictureBox& picProgress,
                             const LayoutPoint aPos[kLayoutPoints], bool bProgress)
{
    const int W = static_cast<std::int16_t>(g_rcScreen.Right - g_rcScreen.Left);
    const int H = static_cast<std::int16_t>(g_rcScreen.Bottom - g_rcScreen.Top);
    const PageBitmaps page = FormTypeBitmaps(nPage);
    const SkinScope skin(nMode == 1 || nMode == 2 ? SkinLibraryPath() : QString());

    TileBitmap(hDC, skin.Bitmap(QStringLiteral("MAIN_BG")), W, H);
    // Each number is an index into aPos. Point 7 is the place of the progress bar, used further
    // down.
    const std::pair<QString, int> pieces[] = {
        {page.strLabel, 0},
        {page.strPanel, 1},
        {QStringLiteral("ICON_TIME"), 2},
        {QStringLiteral("ICON_SPEED"), 4},
        {QStringLiteral("ICON_SCHEDULE"), 6},
        {QStringLiteral("ICON_VERACITY"), 8},
    };
    for (const auto& [name, point] : pieces) {
        // Points 6 and 8 are the progress and correct-rate icons.
        if (!bProgress && (point == 6 || point == 8))
            continue;
        const QImage bitmap = skin.Bitmap(name);
        if (!bitmap.isNull())
            hDC.Copy(aPos[point].x, aPos[point].y, bitmap);
    }

    if (!bProgress) {
        picProgress.hide();
        return;
    }
    // The picture takes its size from this bitmap, so an empty bitmap leaves it 0 by 0. The
    // geometry is set first, so that EnsureSize runs with the widget already at its final size.
    const QImage blue = skin.Bitmap(QStringLiteral("PROGRESSBAR_BLUE"));
    picProgress.setGeometry(aPos[7].x, aPos[7].y, blue.width(), blue.height());
    picProgress.SetToolTipText(QStringLiteral("00 %"));
    picProgress.Image().SetOn(true);
    picProgress.Image().EnsureSize();
    picProgress.Image().Copy(0, 0, blue);
    picProgress.Image().Refresh();
    picProgress.show();
}

// Repaints the whole bar on each call, blue first and green over its left part, so the percentage
// may fall as well as rise. Position and size stay as PaintTrainingBackground set them.
void DrawProgressBar(PictureBox& pic, int nPercent)
{
    const SkinScope skin;
    const QImage blue = skin.Bitmap(QStringLiteral("PROGRESSBAR_BLUE"));
    const QImage green = skin.Bitmap(QStringLiteral("PROGRESSBAR_GREEN"));
    KeptImage& image = pic.Image();
    image.Clear();
    image.Copy(0, 0, blue);
    // Whole-number division rounds down: 33 % of a 150-pixel bar fills 49 pixels. A small
    // percentage of a short bar can give 0, and then no green is copied.
    const int filled = nPercent * green.width() / 100;
    if (filled > 0)
        image.CopyRect(0, 0, green, 0, 0, filled, green.height());
    pic.SetToolTipText(QString::number(nPercent) + QStringLiteral(" %"));
    image.Refresh();
}

void PrintScaled(KeptImage& surface, const QString& strText)
{
    const int tx = surface.TwipsPerPixel();
    if (tx == 15) {
        surface.Print(strText);
        return;
    }
    // Worked out before FontSize is overwritten, because it depends on the old size. Putting it
    // back keeps repeated prints from scaling an already scaled size.
    const int remembered = PrintRestoredSize(static_cast<float>(surface.FontSize));
    surface.FontSize = PrintScaledSize(static_cast<float>(surface.FontSize), static_cast<float>(tx));
    surface.Print(strText);
    surface.FontSize = remembered;
}

void DrawFormTitle(int nMode, Form& frm, QString& strTitle)
{
    KeptImage& image = frm.Image();
    image.FontName = QStringLiteral("Arial");
    // Only mode 2 sets the position and size; in other modes the title prints wherever the
    // surface's print position stands, in its current size.
    if (nMode == 2) {
        image.CurrentX = 20;
        image.CurrentY = 6;
        image.FontSize = 13;
    }
    image.ForeColor = Qt::white;
    image.FontBold = true;
    // Because the prefixed title goes back into the caller's string, a later call with the same
    // string adds no second prefix.
    if (!strTitle.startsWith(kTitlePrefix))
        strTitle = kTitlePrefix + strTitle;
    PrintScaled(image, strTitle);
}

void DrawFormFrame(Form& frm)
{
    // The size the window is laid out in: a training window is a pixel narrower than the
    // screen, though as a full-screen window it is as wide as the screen.
    DrawFormFrame(frm.Image(), frm.LayoutSize(), frm.width());
}

void DrawFormFrame(KeptImage& image, QSize laidOut, int width)
{
    const int W = laidOut.width();
    const int H = laidOut.height();
    // Right of that, the outer colour, as the home screen's edge showed there behind the
    // narrower window.
    for (int x = W; x < width; ++x)
        image.Line(x, 0, x, H, kFrameOuter);
    image.Line(0, 0, W, 0, kFrameOuter);
    image.Line(0, 0, 0, H, kFrameOuter);
    image.Line(0, H - 1, W, H - 1, kFrameOuter);
    image.Line(W - 1, 0, W - 1, H, kFrameOuter);
    // The inner ring lies one pixel inside the outer one: for W = 1023 the right-hand lines are at
    // x = 1022 and x = 1021.
    image.Line(1, 1, W - 1, 1, kFrameInner);
    image.Line(1, 1, 1, H - 1, kFrameInner);
    image.Line(2, H - 2, W - 2, H - 2, kFrameInner);
    image.Line(W - 2, 2, W - 2, H - 2, kFrameInner);
}

// The same conversion PrintScaled uses, for callers that need the size itself; it goes by the
// surface's density.
float SurfacePoints(const KeptImage& surface, float sngPoints)
{
    return PrintScaledSize(sngPoints, static_cast<float>(surface.TwipsPerPixel()));
}

// Call it once per window: each call multiplies the sizes again, so at factor 2/3 a 12-point font
// becomes 8 points and, on a second call, about 5.3.
void ScaleFormFonts(Form& frm)
{
    if (TwipsPerPixel() == 15)
        return;
    const float factor = DensityFactor();
    frm.Image().FontSize *= factor;
    // The window's font, its rich text boxes' and those of the controls with a font of their own
    // (a frame's, a list's, a text box's), which do not follow the window's: each is adapted
    // once, from the size it had before any of them changed.
    std::vector<std::pair<QWidget*, QFont>> fonts{{&frm, frm.font()}};
    for (QWidget* control : frm.findChildren<QWidget*>()) {
        if (control->testAttribute(Qt::WA_SetFont) || qobject_cast<QTextEdit*>(control))
            fonts.emplace_back(control, control->font());
    }
    for (auto& [control, font] : fonts) {
        // Qt reports -1 point for a font set in pixels. Such a font does not depend on the density
        // and is left alone.
        if (!(font.pointSizeF() > 0))
            continue;
        font.setPointSizeF(font.pointSizeF() * factor);
        control->setFont(font);
    }
}

QPointF DialogPosition(int CW, int CH)
{
    PixelRect screen = g_rcScreen;
    if (screen.Right <= screen.Left || screen.Bottom <= screen.Top)
        screen = {0, 0, ScreenWidth() - 1, ScreenHeight()};
    // Dividing by 2.0 keeps the half pixel: a 400-pixel dialog on 1023 pixels starts 311.5 from
    // the left. Rounding is left to the caller.
    return {ScreenLeft() + (screen.Right - screen.Left - CW) / 2.0, ScreenTop() + (screen.Bottom - screen.Top - CH) / 2.0};
}

// The dialog must have its final size before this call, since the bar, edges and close button are
// all placed from CW and CH.
void SkinDialog(SkinnedDialog& frm, const QString& strCaption)
{
    const int CW = frm.width();
    const int CH = frm.height();
    frm.SetBackColor(kDialogColor);
    frm.Image().SetOn(true);
    // Runs before the caption's size is set further down, so that the 13 points are converted
    // once, by PrintScaled.
    ScaleFormFonts(frm);

    const QPointF at = DialogPosition(CW, CH);
    frm.move(qRound(at.x()), qRound(at.y()));

    const SkinScope skin;
    KeptImage& image = frm.Image();

    const QImage title = skin.Bitmap(QStringLiteral("DIALOG_TITLE"));
    const int tw = title.width();
    const int T = title.height();
    // The middle is stretched over the full width, then both two-pixel ends are drawn over it
    // unstretched. A 10-pixel bitmap stretches columns 1 to 8 and copies 0 to 1 and 8 to 9. Below
    // 3 pixels no middle column would be left.
    if (tw >= 3) {
        image.Stretch(0, 0, CW, T, title, 1, 0, tw - 2, T);
        image.CopyRect(0, 0, title, 0, 0, 2, T);
        image.CopyRect(CW - 2, 0, title, tw - 2, 0, 2, T);
    }
    frm.ImgTitleBar.setGeometry(0, 0, CW, T);

    const QImage close = skin.Bitmap(QStringLiteral("DLG_BTN_CLOSE"));
    // The button is a quarter as wide as its bitmap: a 120-pixel strip gives a 30-pixel button.
    frm.XBtn_Sys_Close.resize(close.width() / 4, close.height());
    frm.XBtn_Sys_Close.move(CW - frm.XBtn_Sys_Close.width() - 10, (T - close.height()) / 2);
    frm.XBtn_Sys_Close.SetButton(skin.Handle(), QStringLiteral("DLG_BTN_CLOSE"));
    // ImgTitleBar spans the whole bar, the button's place included, so the button is raised above
    // it.
    frm.XBtn_Sys_Close.raise();

    image.FontSize = 13;
    image.ForeColor = Qt::white;
    image.FontBold = true;
    image.CurrentX = 30;
    image.CurrentY = 8;
    // In its pixel size, as the windows' titles: 13 points of a dense display ran below the
    // title bar, under the dialog's first controls.
    PrintScaled(image, strCaption);

    const QImage left = skin.Bitmap(QStringLiteral("EDGE_LEFT"));
    const QImage right = skin.Bitmap(QStringLiteral("EDGE_RIGHT"));
    const QImage bottom = skin.Bitmap(QStringLiteral("EDGE_BOTTOM"));
    const QImage leftDown = skin.Bitmap(QStringLiteral("EDGE_LEFTDOWN"));
    const QImage rightDown = skin.Bitmap(QStringLiteral("EDGE_RIGHTDOWN"));
    // The sides run from under the title bar to the dialog's foot. The bottom edge then crosses
    // their lower ends, and the corners come last to cover the joins.
    if (!left.isNull())
        image.Stretch(0, T, left.width(), CH - T, left, 0, 0, left.width(), left.height());
    if (!right.isNull())
        image.Stretch(CW - right.width(), T, right.width(), CH - T, right, 0, 0, right.width(), right.height());
    if (!bottom.isNull())
        image.Stretch(0, CH - bottom.height(), CW, bottom.height(), bottom, 0, 0, bottom.width(), bottom.height());
    if (!leftDown.isNull())
        image.Copy(0, CH - leftDown.height(), leftDown);
    if (!rightDown.isNull())
        image.Copy(CW - rightDown.width(), CH - rightDown.height(), rightDown);

    // The dialog colour on its plain controls; boxes that hold text or pictures keep their own.
    for (QWidget* child : frm.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child) ||
            qobject_cast<QComboBox*>(child) || qobject_cast<QTextEdit*>(child) ||
            qobject_cast<PictureBox*>(child))
            continue;
        // Only the Window role of a copied palette changes, so the control's text and other
        // colours survive.
        QPalette palette = child->palette();
        palette.setColor(QPalette::Window, kDialogColor);
        child->setPalette(palette);
    }
}

// The buttons are found by object name; a dialog without BtnOk is left untouched, and one without
// BtnCancel gets only OK placed.
void SkinDialogButtons(SkinnedDialog& frm, int nButtons)
{
    const int Wp = frm.width();
    const int Hp = frm.height();
    auto* ok = frm.findChild<XBmpStyleButton*>(QStringLiteral("BtnOk"));
    if (!ok)
        return;
    const SkinScope skin;
    const QImage okFace = skin.Bitmap(QStringLiteral("BTN_OK"));
    ok->SetButton(skin.Handle(), QStringLiteral("BTN_OK"));
    // OK gets its size before DialogButtonLefts reads its width to work out the positions.
    ok->resize(okFace.width() / 4, okFace.height());
    const ButtonLefts lefts = DialogButtonLefts(Wp, ok->width(), nButtons);
    ok->move(lefts.nOk, Hp - 40);
    if (nButtons != 2)
        return;
    auto* cancel = frm.findChild<XBmpStyleButton*>(QStringLiteral("BtnCancel"));
    if (!cancel)
        return;
    const QImage cancelFace = skin.Bitmap(QStringLiteral("BTN_CANCEL"));
    cancel->SetButton(skin.Handle(), QStringLiteral("BTN_CANCEL"));
    // The gaps come out equal when this face is as wide as that of OK, whose width they were
    // computed from.
    cancel->setGeometry(lefts.nCancel, Hp - 40, cancelFace.width() / 4, cancelFace.height());
}

ButtonLefts DialogButtonLefts(int Wp, int okWidth, int nButtons)
{
    // For Wp = 400 and okWidth = 80, two buttons give OK at (400 - 160) / 3 = 80 and Cancel at
    // 240, with gaps of 80. A remainder of the division widens the right gap. With one button OK
    // is at 280, and SkinDialogButtons does not use nCancel.
    const int ok = nButtons == 1 ? Wp - 120 : (Wp - 2 * okWidth) / 3;
    return {ok, 2 * ok + okWidth};
}
