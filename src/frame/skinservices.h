#pragma once
// Painting every window's look from the skin library: the training-window background with its
// page table, the progress bar, the window title and frame, the dialog chrome, and text printed
// at the display's density. Each call loads the library, takes what it needs and frees it.
#include "platform/skin.h"

#include <QImage>
#include <QPointF>
#include <QString>

class Form;
class KeptImage;
class PictureBox;
class SkinnedDialog;

// One of the ten layout points of a training window.
struct LayoutPoint {
    int x = 0;
    int y = 0;
};
constexpr int kLayoutPoints = 10;

// The skin library of the installation folder.
QString SkinLibraryPath();

// The skin library loaded for one painting or layout call and freed when the call is done. An
// empty path loads nothing (every bitmap is then empty).
class SkinScope {
public:
    explicit SkinScope(const QString& path = SkinLibraryPath())
        : m_handle(path.isEmpty() ? 0 : LoadSkinLibrary(path)) {}
    ~SkinScope() { FreeSkinLibrary(m_handle); }
    SkinScope(const SkinScope&) = delete;
    SkinScope& operator=(const SkinScope&) = delete;

    SkinHandle Handle() const { return m_handle; }
    QImage Bitmap(const QString& name) const { return LoadSkinBitmap(m_handle, name); }

private:
    SkinHandle m_handle;
};

// The label and panel bitmaps of a training screen (FormType 0 to 23, and the placement test's
// page 24); empty names otherwise.
constexpr int kPlacementPage = 24;
struct PageBitmaps {
    QString strLabel;
    QString strPanel;
};
PageBitmaps FormTypeBitmaps(int nPage);

// Tiles a bitmap from (0, 0) to at least (W, H), columns outer and rows inner. A bitmap of no
// size draws nothing (so a missing tile can never loop).
void TileBitmap(KeptImage& surface, const QImage& tile, int W, int H);

// Background, page label and panel, status icons and the empty progress bar of a training
// window. nMode 1 or 2 uses the skin; any other mode paints nothing from it.
// Without bProgress (the printed-text screens, which show time and speed only) the progress
// and correct-rate icons are left out and the progress picture is hidden.
void PaintTrainingBackground(int nPage, int nMode, KeptImage& hDC, PictureBox& picProgress,
                             const LayoutPoint aPos[kLayoutPoints], bool bProgress = true);

// The progress bar at nPercent (0 to 100) with its tooltip "N %".
void DrawProgressBar(PictureBox& pic, int nPercent);

// Prints the window title, prefixed with "Quillora -- " unless it already starts so; the
// caller's string takes the prefixed title.
void DrawFormTitle(int nMode, Form& frm, QString& strTitle);
extern const QString kTitlePrefix;

// The two-pixel frame around a full-screen window, at the window's own edges.
void DrawFormFrame(Form& frm);
// The same on a surface: the window laid out at laidOut and as wide as width.
void DrawFormFrame(KeptImage& image, QSize laidOut, int width);

// Prints a text at the print position with the current font, keeping its pixel size on
// displays that are not at 96 dots per inch.
void PrintScaled(KeptImage& surface, const QString& strText);

// Adapts a window's font (and those of its rich text boxes) to the display density.
void ScaleFormFonts(Form& frm);
// A font size of the 96-dpi design on a surface at its display density: the same pixels.
float SurfacePoints(const KeptImage& surface, float sngPoints);

// Where a dialog of client size CW x CH is centred on the screen, in pixels with fractions, as a
// place on the desktop. Before the screen rectangle is known (the refusal message at start-up)
// the real screen counts.
QPointF DialogPosition(int CW, int CH);

// Dialog chrome: colour, centring, title bar with caption, close button, edges and corners,
// and the dialog colour on its plain controls.
void SkinDialog(SkinnedDialog& frm, const QString& strCaption);

// Places and skins the dialog's `BtnOk` (and `BtnCancel` when nButtons is 2) along its bottom.
void SkinDialogButtons(SkinnedDialog& frm, int nButtons);

// The left edges of OK and Cancel in a dialog Wp pixels wide whose OK button is okWidth wide:
// OK alone stands 120 pixels from the right edge; two buttons leave three equal gaps.
struct ButtonLefts {
    int nOk = 0;
    int nCancel = 0;
};
ButtonLefts DialogButtonLefts(int Wp, int okWidth, int nButtons);
