#pragma once
// The kept image: the persistent drawing surface of a form or picture box. Every drawing call
// paints into an off-screen image as large as the widget, and the widget's paint event copies
// it to the screen, so what was drawn survives covering and uncovering without a repaint.
// Coordinates are whole pixels of the widget's client area. On a scaled desktop the image has
// the screen's pixels (two by two for each at 200 %), so lines and text are drawn sharp there.
// A surface keeps the pixels it was made with until it is cleared or grows: moved to a screen
// of another scale, it shows scaled to that screen meanwhile.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QString>

#include <functional>
#include <memory>

class QFontMetricsF;
class QPainter;
class IdleAction;
class QRegion;
class QWidget;

// Draws the source rectangle of an image (in its pixels) at a point, as QPainter::drawImage does,
// in bands of a few rows each, which the raster engine draws on the calling thread.
void DrawImageInBands(QPainter& painter, QPointF at, const QImage& image, const QRect& source);

// On a desktop scaled by a ratio, the screen pixels an area of a widget covers, whole ones,
// taken outward: pictures placed on this grid land on the same pixels whether a widget is
// painted whole or only in part.
QRect ScreenPixelArea(const QRect& area, qreal ratio);
// How far back a widget's pictures go to start on a whole screen pixel of its window: with a
// ratio that is not whole, a widget may start inside one.
QPointF ScreenPixelGridOffset(const QWidget& widget, qreal ratio);

class KeptImage {
public:
    explicit KeptImage(QWidget* owner);
    // A surface of its own size, owned by no widget.
    explicit KeptImage(QSize size);
    ~KeptImage();
    KeptImage(const KeptImage&) = delete;
    KeptImage& operator=(const KeptImage&) = delete;

    // A surface that nothing has drawn on for idleMs is held compressed until it is painted,
    // read or drawn on again; a negative time (the default) keeps it whole. Meant for a large
    // window that stays as drawn, the home screen: mostly flat colour, it shrinks to a few per
    // cent, and making it whole again takes a few milliseconds, which a key press must not pay.
    void SetParkWhenIdle(int idleMs);
    bool Parked() const { return !m_parked.isEmpty(); }

    // Switching the image off discards what was drawn; switching it on again starts from the
    // background colour. Drawing always goes into the image.
    bool On() const { return m_bOn; }
    void SetOn(bool on);
    void Discard();  // off and on again

    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);  // also clears, like setting a background does

    void Clear();    // background colour everywhere; print position back to (0, 0)

    // Drawing done by a worker thread while this one goes on: `draw` gets a surface of this
    // image's size in its background colour, with its print settings and display density, and
    // draws on it; the next use of this image waits for it and shows what it drew (the drawing's
    // changes to the print settings stay its own). What was drawn here before is given up. Meant
    // for a large first picture that the program's thread would otherwise draw while it could be
    // building the next window. `draw` must not touch widgets or anything else of this thread:
    // only the surface it gets, images and values it holds, and fonts.
    void DrawAside(std::function<void(KeptImage&)> draw);
    void Refresh();  // repaint the widget from the image now

    // Bitmaps: a whole bitmap at its own size, a source rectangle at its own size, or a source
    // rectangle stretched onto a target rectangle. Plain copies, no transparency.
    void Copy(int x, int y, const QImage& bitmap);
    void CopyRect(int x, int y, const QImage& bitmap, int sx, int sy, int w, int h);
    // The bitmap repeated from (0, 0) to cover (W, H), drawn with one painter.
    void Tile(const QImage& bitmap, int W, int H);
    void Stretch(int x, int y, int w, int h, const QImage& bitmap, int sx, int sy, int sw, int sh);

    // One-pixel line from (x1, y1) towards (x2, y2); the end point itself is not drawn.
    void Line(int x1, int y1, int x2, int y2, const QColor& color);
    void FillRect(int x, int y, int w, int h, const QColor& color);
    // Filled by the even-odd rule, with the same pixels a PolygonRegion of it contains.
    void FillPolygon(const QPolygon& points, const QColor& color);

    // Text at the print position, its top-left corner there, on a transparent background.
    // After printing, the position is the start of the next line (x 0, y one line lower);
    // a text with line breaks prints line under line.
    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 9;  // points, fractions kept
    bool FontBold = false;
    QColor ForeColor = Qt::black;
    void Print(const QString& text);
    int TextWidth(const QString& text) const;   // pixels, widest line
    int TextHeight(const QString& text) const;  // pixels, all lines
    QFont CurrentFont() const;
    // The display density that text is measured and drawn at, in twips per pixel: the display's,
    // or on a surface drawn aside, the display's when the drawing began.
    int TwipsPerPixel() const;

    // The surface itself, in its own pixels: more than the widget's on a scaled desktop, by
    // its devicePixelRatio().
    const QImage& Image() const
    {
        Unpark();
        return m_image;
    }
    // The colour at a pixel of the widget; on a scaled surface, of the first screen pixel in it.
    QRgb Pixel(int x, int y) const;

    // For the owner's paint event (the region to paint) and resize.
    void PaintOn(QPainter& painter, const QRegion& region) const;
    void EnsureSize();

private:
    struct Aside;
    // Waits for a drawing aside and takes its pixels.
    void Settle() const;
    void SetDensity(QImage& image) const;
    QFontMetricsF MetricsOf(const QFont& font) const;
    void Changed();
    // A surface of a size in the widget's pixels, at the ratio of the widget's screen.
    QImage Blank(QSize size) const;
    qreal WantedRatio() const;
    bool Rescaled() const { return !m_image.isNull() && m_image.devicePixelRatio() != WantedRatio(); }
    QSize DrawnSize() const;  // the surface's size in the widget's pixels
    // The surface to draw on: whole again if it was parked, and as large as the widget.
    QImage& Drawable();
    void Park();
    void Unpark() const;

    QWidget* m_owner;
    QSize m_ownSize{1, 1};  // the size of a surface that no widget owns
    int m_twips = 0;        // fixed density of a surface drawn aside; 0: the display's
    qreal m_ownRatio = 1;   // screen pixels per pixel of a surface that no widget owns
    mutable std::unique_ptr<Aside> m_aside;
    // Mutable: reading a parked image makes it whole again, which changes nothing it shows.
    mutable QImage m_image;
    mutable QByteArray m_parked;  // the surface's pixels, compressed, while it is parked
    QSize m_parkedSize;  // in the surface's pixels
    qreal m_parkedRatio = 1;
    QImage::Format m_parkedFormat = QImage::Format_RGB32;
    std::unique_ptr<IdleAction> m_parkWhenIdle;
    QColor m_backColor = QColor(240, 240, 240);
    bool m_bOn = true;
};
