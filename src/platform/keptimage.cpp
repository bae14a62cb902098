#include "keptimage.h"

#include "besidemain.h"
#include "fonts.h"
#include "idleaction.h"
#include "region.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <sys/mman.h>

namespace {

// A surface of a window's size (5 MB at 1280 x 1024) is a mapping of its own, kept out of child
// processes. Whenever the program or a library starts another program, the fork shares every
// written page with the child until one of them writes it, so the next drawing takes a fault for
// each 4 kB of the surface again (at start where no session bus runs, Qt's accessibility starts
// dbus-launch that way; the help viewer is started that way). The children only start another
// program and never read the pixels. Ordinary pages, not huge ones: finding a huge page can stall
// the first drawing while the system compacts its memory, and on a virtual machine that hands
// free memory back to its host a huge page comes back from the host a page at a time (5 to 25 ms,
// measured, in half the starts, against a steady 3 to 4 ms for the home screen's surface).
QImage NewSurface(QSize size, QImage::Format format)
{
    constexpr std::size_t kOwnMapping = std::size_t(1) << 20;
    const bool fourBytes = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                           format == QImage::Format_ARGB32_Premultiplied;
    if (!fourBytes || size.isEmpty() || size.width() > 32768 || size.height() > 32768)
        return QImage(size, format);
    const qsizetype stride = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    if (bytes < kOwnMapping)
        return QImage(size, format);
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return QImage(size, format);
    ::madvise(data, bytes, MADV_DONTFORK);  // refused, the surface is shared with children like any memory
    struct Mapping {
        void* data;
        std::size_t bytes;
    };
    auto* mapping = new Mapping{data, bytes};
    const auto unmap = [](void* info) {
        const auto* m = static_cast<Mapping*>(info);
        ::munmap(m->data, m->bytes);
        delete m;
    };
    QImage image(static_cast<uchar*>(data), size.width(), size.height(), stride, format, unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return QImage(size, format);
    }
    return image;
}

// A surface may hold more pixels than its widget (a desktop scaled by a ratio: two by two per
// pixel at 200 %); drawing is in the widget's pixels all the same. These take lengths and edges
// between the two.
int SurfaceLength(int length, qreal ratio)
{
    return ratio == 1.0 ? length : static_cast<int>(std::ceil(length * ratio - 1e-6));
}

int WidgetLength(int length, qreal ratio)
{
    return ratio == 1.0 ? length : static_cast<int>(std::floor(length / ratio + 1e-6));
}

QSize WidgetSize(QSize size, qreal ratio)
{
    return {WidgetLength(size.width(), ratio), WidgetLength(size.height(), ratio)};
}

// The surface pixel where a widget pixel starts: rounded as the painter rounds the edges of what
// it fills, so lines, fills and text all share one grid.
int SurfaceEdge(int at, qreal ratio)
{
    // Far outside any surface, kept within what an int holds.
    return ratio == 1.0 ? at : qRound(std::clamp(at * ratio, -1e9, 1e9));
}

bool Covers(QSize have, QSize want) { return have.width() >= want.width() && have.height() >= want.height(); }

void FillSurfaceRect(QImage& image, const QRect& area, QRgb rgb)
{
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, rgb);
    }
}

// The first `points` points of the line from (x1, y1) towards (x2, y2), by Bresenham's steps;
// a line visits as many points before its end point as its longer side is long.
template <class Plot>
void WalkLine(int x1, int y1, int x2, int y2, int points, Plot plot)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    for (int point = 0; point < points; ++point) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y += stepY;
        }
    }
}

// A line on a surface of more pixels than its widget, as wide as a widget pixel: one along a row
// or a column covers just the widget pixels a line on the widget would; a slanting one follows
// its slope by surface pixels, so it steps finely instead of in blocks of widget pixels. The end
// point stays out as on the widget.
void SurfaceLine(QImage& image, int x1, int y1, int x2, int y2, QRgb rgb)
{
    const qreal ratio = image.devicePixelRatio();
    if (x1 == x2 && y1 == y2)
        return;
    if (x1 == x2 || y1 == y2) {
        const int left = x2 < x1 ? x2 + 1 : x1;
        const int right = x2 < x1 ? x1 + 1 : std::max(x2, x1 + 1);
        const int top = y2 < y1 ? y2 + 1 : y1;
        const int bottom = y2 < y1 ? y1 + 1 : std::max(y2, y1 + 1);
        const int fromX = SurfaceEdge(left, ratio);
        const int fromY = SurfaceEdge(top, ratio);
        const int toX = SurfaceEdge(right, ratio);
        const int toY = SurfaceEdge(bottom, ratio);
        FillSurfaceRect(image, QRect(fromX, fromY, toX - fromX, toY - fromY), rgb);
        return;
    }
    const int pen = std::max(1, static_cast<int>(std::ceil(ratio - 1e-6)));
    const int sx1 = SurfaceEdge(x1, ratio);
    const int sy1 = SurfaceEdge(y1, ratio);
    const int sx2 = SurfaceEdge(x2, ratio);
    const int sy2 = SurfaceEdge(y2, ratio);
    // Each point is a pen as wide as a widget pixel, reaching right and down from it: the walk
    // stops a pen short of the end, where the end point's own pixel begins.
    const int points = std::max(0, std::max(std::abs(sx2 - sx1), std::abs(sy2 - sy1)) - pen) + 1;
    WalkLine(sx1, sy1, sx2, sy2, points, [&](int x, int y) { FillSurfaceRect(image, QRect(x, y, pen, pen), rgb); });
}

}  // namespace

struct KeptImage::Aside {
    explicit Aside(QSize size) : surface(size) {}
    ~Aside()
    {
        if (worker.joinable())
            worker.join();
    }
    KeptImage surface;
    std::thread worker;
};

QRect ScreenPixelArea(const QRect& area, qreal ratio)
{
    if (ratio == 1.0)
        return area;
    const QPoint from(static_cast<int>(std::floor(area.left() * ratio)),
                      static_cast<int>(std::floor(area.top() * ratio)));
    const QPoint to(static_cast<int>(std::ceil((area.right() + 1) * ratio)) - 1,
                    static_cast<int>(std::ceil((area.bottom() + 1) * ratio)) - 1);
    return QRect(from, to);
}

QPointF ScreenPixelGridOffset(const QWidget& widget, qreal ratio)
{
    const QPointF start = QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * ratio;
    return {-(start.x() - std::floor(start.x())) / ratio, -(start.y() - std::floor(start.y())) / ratio};
}

// The raster engine hands draws of many rows to worker threads. For the small, frequent draws of
// a key press the hand-over costs more than it saves, and on a busy machine the wait for a
// worker is what the learner feels; drawn in bands of fewer rows, they stay on this thread.
void DrawImageInBands(QPainter& painter, QPointF at, const QImage& image, const QRect& source)
{
    constexpr int kBandPixels = 16384;
    const qreal ratio = image.devicePixelRatio();
    const int bandRows = std::clamp(kBandPixels / std::max(1, source.width()), 1, 64);
    for (int y = 0; y < source.height(); y += bandRows) {
        const int rows = std::min(bandRows, source.height() - y);
        painter.drawImage(QPointF(at.x(), at.y() + y / ratio), image, QRect(source.x(), source.y() + y, source.width(), rows));
    }
}

// No surface yet: a window is made at a default size before its code sizes it, and a surface
// of that size would be kept (the image only grows). The first drawing call or resize makes it.
KeptImage::KeptImage(QWidget* owner) : m_owner(owner) {}

KeptImage::KeptImage(QSize size) : m_owner(nullptr), m_ownSize(size.expandedTo(QSize(1, 1))) {}

KeptImage::~KeptImage() = default;

void KeptImage::SetParkWhenIdle(int idleMs)
{
    if (idleMs < 0) {
        m_parkWhenIdle.reset();
        Unpark();
        return;
    }
    m_parkWhenIdle = std::make_unique<IdleAction>(idleMs, [this] { Park(); });
    m_parkWhenIdle->Touch();
}

int KeptImage::TwipsPerPixel() const { return m_twips > 0 ? m_twips : ::TwipsPerPixel(); }

// A surface made now takes the pixels of the screen its widget is on. Below one, the painter
// draws one to one anyway.
qreal KeptImage::WantedRatio() const
{
    return std::max<qreal>(1.0, m_owner ? m_owner->devicePixelRatioF() : m_ownRatio);
}

QSize KeptImage::DrawnSize() const
{
    return Parked() ? WidgetSize(m_parkedSize, m_parkedRatio) : WidgetSize(m_image.size(), m_image.devicePixelRatio());
}

// Text is measured and drawn at the display density the windows were laid out for.
void KeptImage::SetDensity(QImage& image) const
{
    const int dpm = static_cast<int>(std::lround(1440.0 / TwipsPerPixel() / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
}

void KeptImage::DrawAside(std::function<void(KeptImage&)> draw)
{
    Settle();
    const QSize size = (m_owner ? m_owner->size() : m_ownSize).expandedTo(DrawnSize());
    auto aside = std::make_unique<Aside>(size);
    KeptImage& surface = aside->surface;
    surface.m_backColor = m_backColor;
    surface.m_twips = TwipsPerPixel();
    surface.m_ownRatio = WantedRatio();
    surface.CurrentX = CurrentX;
    surface.CurrentY = CurrentY;
    surface.FontName = FontName;
    surface.FontSize = FontSize;
    surface.FontBold = FontBold;
    surface.ForeColor = ForeColor;
    m_image = QImage();
    m_parked = QByteArray();
    const auto run = [&surface, draw = std::move(draw)] {
        surface.Drawable();
        draw(surface);
    };
    try {
        aside->worker = ThreadBeside(run);
    } catch (const std::system_error&) {
        run();  // no thread to be had: drawn here, as it always could be
    }
    m_aside = std::move(aside);
    Changed();
}

void KeptImage::Settle() const
{
    if (!m_aside)
        return;
    if (m_aside->worker.joinable())
        m_aside->worker.join();
    m_image = std::move(m_aside->surface.m_image);
    m_aside.reset();
    if (m_parkWhenIdle)
        m_parkWhenIdle->Touch();
}

void KeptImage::Park()
{
    Settle();
    if (m_image.isNull() || Parked())
        return;
    // The fastest level: the surface is mostly runs of one colour and repeated tiles, which it
    // already shrinks some fiftyfold, and the next paint waits for the way back.
    QByteArray packed = qCompress(m_image.constBits(), static_cast<int>(m_image.sizeInBytes()), 1);
    if (packed.isEmpty())
        return;  // out of memory: it stays whole
    m_parked = std::move(packed);
    m_parkedSize = m_image.size();
    m_parkedRatio = m_image.devicePixelRatio();
    m_parkedFormat = m_image.format();
    m_image = QImage();
}

void KeptImage::Unpark() const
{
    Settle();
    if (!Parked())
        return;
    QImage image = NewSurface(m_parkedSize, m_parkedFormat);
    image.setDevicePixelRatio(m_parkedRatio);
    SetDensity(image);
    const QByteArray pixels = qUncompress(m_parked);
    if (!image.isNull() && pixels.size() == image.sizeInBytes()) {
        std::memcpy(image.bits(), pixels.constData(), static_cast<size_t>(pixels.size()));
    } else {
        // Only short of memory: the background shows where the drawing was, as after Discard.
        qWarning("The kept image of a window could not be restored; it starts from its background.");
        image.fill(m_backColor);
    }
    m_parked = QByteArray();
    m_image = image;
    // Whole again for as long as it is in use; parked again once it rests.
    if (m_parkWhenIdle)
        m_parkWhenIdle->Touch();
}

QImage& KeptImage::Drawable()
{
    Unpark();
    EnsureSize();
    return m_image;
}

QImage KeptImage::Blank(QSize size) const
{
    const qreal ratio = WantedRatio();
    size = size.expandedTo(QSize(1, 1));
    QImage image = NewSurface(QSize(SurfaceLength(size.width(), ratio), SurfaceLength(size.height(), ratio)),
                              QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(m_backColor);
    SetDensity(image);
    return image;
}

void KeptImage::EnsureSize()
{
    const QSize want = m_owner ? m_owner->size() : m_ownSize;
    // Resized while its picture is drawn aside at that size already: nothing to wait for.
    if (m_aside) {
        if (Covers(m_aside->surface.m_ownSize, want))
            return;
    }
    if (Parked() && Covers(DrawnSize(), want))
        return;
    Unpark();
    if (!m_image.isNull() && Covers(DrawnSize(), want))
        return;
    // Grow only: a window made smaller and larger again keeps what was drawn.
    QImage grown = Blank(want.expandedTo(DrawnSize()));
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void KeptImage::Changed()
{
    if (m_parkWhenIdle)
        m_parkWhenIdle->Touch();
    if (m_owner)
        m_owner->update();
}

void KeptImage::SetOn(bool on)
{
    Settle();
    // Cleared in place: a second surface of the window's size would only double the memory
    // for a moment and make fresh pages to touch.
    if (m_bOn && !on) {
        if (Parked() || Rescaled()) {
            m_image = Blank(DrawnSize());
            m_parked = QByteArray();
        } else {
            m_image.fill(m_backColor);
        }
    }
    m_bOn = on;
    Changed();
}

void KeptImage::Discard()
{
    SetOn(false);
    SetOn(true);
}

void KeptImage::SetBackColor(const QColor& color)
{
    m_backColor = color;
    Clear();
}

void KeptImage::Clear()
{
    Settle();
    if (Parked() || Rescaled()) {
        // Everything becomes background: nothing to unpack, and a window moved to a screen of
        // another scale gets a surface of that screen's pixels.
        m_image = Blank(DrawnSize());
        m_parked = QByteArray();
    } else if (!m_image.isNull()) {
        m_image.fill(m_backColor);
    }
    // No surface yet: none is made here. The one the first drawing or resize makes starts as
    // background, and a large one is not made twice when its first picture is drawn aside.
    CurrentX = 0;
    CurrentY = 0;
    Changed();
}

void KeptImage::Refresh()
{
    if (m_owner)
        m_owner->repaint();
}

void KeptImage::Copy(int x, int y, const QImage& bitmap)
{
    CopyRect(x, y, bitmap, 0, 0, bitmap.width(), bitmap.height());
}

void KeptImage::CopyRect(int x, int y, const QImage& bitmap, int sx, int sy, int w, int h)
{
    if (bitmap.isNull() || w <= 0 || h <= 0)
        return;
    Drawable();
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    DrawImageInBands(p, QPointF(x, y), bitmap, QRect(sx, sy, w, h));
    Changed();
}

void KeptImage::Tile(const QImage& bitmap, int W, int H)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (bitmap.isNull() || w <= 0 || h <= 0)
        return;
    Drawable();
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect source(0, 0, w, h);
    for (int x = 0; x <= W; x += w)
        for (int y = 0; y <= H; y += h)
            DrawImageInBands(p, QPointF(x, y), bitmap, source);
    Changed();
}

void KeptImage::Stretch(int x, int y, int w, int h, const QImage& bitmap, int sx, int sy, int sw, int sh)
{
    if (bitmap.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    Drawable();
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(x, y, w, h), bitmap, QRect(sx, sy, sw, sh));
    Changed();
}

void KeptImage::Line(int x1, int y1, int x2, int y2, const QColor& color)
{
    Drawable();
    const QRgb rgb = color.rgb();
    if (m_image.devicePixelRatio() != 1.0) {
        SurfaceLine(m_image, x1, y1, x2, y2, rgb);
        Changed();
        return;
    }
    // Straight into the pixels (the kept image is 32 bits a pixel): a chart draws thousands of
    // lines, and a checked pixel write per point was most of its time.
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int width = m_image.width();
    const int height = m_image.height();
    // Every point but the end point.
    WalkLine(x1, y1, x2, y2, std::max(std::abs(x2 - x1), std::abs(y2 - y1)), [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
    });
    Changed();
}

void KeptImage::FillRect(int x, int y, int w, int h, const QColor& color)
{
    if (w <= 0 || h <= 0)
        return;
    Drawable();
    QPainter p(&m_image);
    p.fillRect(QRect(x, y, w, h), color);
    Changed();
}

void KeptImage::FillPolygon(const QPolygon& points, const QColor& color)
{
    if (PolygonRegion(points).IsEmpty())
        return;
    Drawable();
    // On a surface of more pixels than its widget, the polygon is filled by those pixels, so its
    // slanting edges step finely.
    const qreal ratio = m_image.devicePixelRatio();
    QPolygon corners = points;
    if (ratio != 1.0) {
        for (QPoint& corner : corners)
            corner = QPoint(SurfaceEdge(corner.x(), ratio), SurfaceEdge(corner.y(), ratio));
    }
    const PolygonRegion region(corners);
    const QRect box = corners.boundingRect().intersected(m_image.rect());
    const QRgb rgb = color.rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (const auto& [from, to] : region.Spans(y)) {
            auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = std::max(from, 0); x < std::min(to, m_image.width()); ++x)
                line[x] = rgb;
        }
    }
    Changed();
}

QFont KeptImage::CurrentFont() const { return MakeFont(FontName, FontSize, FontBold); }

QFontMetricsF KeptImage::MetricsOf(const QFont& font) const
{
    QImage probe(1, 1, QImage::Format_RGB32);
    SetDensity(probe);
    return QFontMetricsF(font, &probe);
}

int KeptImage::TextWidth(const QString& text) const
{
    const QFontMetricsF fm = MetricsOf(CurrentFont());
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(u'\r')));
    return static_cast<int>(std::ceil(widest));
}

int KeptImage::TextHeight(const QString& text) const
{
    const QFontMetricsF fm = MetricsOf(CurrentFont());
    const auto lines = text.split(u'\n').size();
    return static_cast<int>(std::ceil(fm.height() * static_cast<double>(lines)));
}

void KeptImage::Print(const QString& text)
{
    Drawable();
    const QFont font = CurrentFont();
    const QFontMetricsF fm = MetricsOf(font);
    QPainter p(&m_image);
    p.setFont(font);
    p.setPen(ForeColor);
    double x = CurrentX;
    double y = CurrentY;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = QString(raw).remove(u'\r');
        p.drawText(QPointF(x, y + fm.ascent()), line);
        x = 0;
        y += fm.height();
    }
    CurrentX = 0;
    CurrentY = y;
    Changed();
}

QRgb KeptImage::Pixel(int x, int y) const
{
    Unpark();
    const qreal ratio = m_image.devicePixelRatio();
    const QSize size = WidgetSize(m_image.size(), ratio);
    if (x >= 0 && y >= 0 && x < size.width() && y < size.height())
        return m_image.pixel(SurfaceEdge(x, ratio), SurfaceEdge(y, ratio));
    // Inside the widget but not yet in the image (resized while hidden): the background that
    // growing the image puts there.
    if (m_owner && m_owner->rect().contains(x, y))
        return m_backColor.rgb();
    return 0;
}

void KeptImage::PaintOn(QPainter& painter, const QRegion& region) const
{
    Unpark();
    if (m_image.isNull()) {
        for (const QRect& part : region)
            painter.fillRect(part, m_backColor);
        return;
    }
    const qreal ratio = m_image.devicePixelRatio();
    if (ratio == 1.0 && painter.device()->devicePixelRatio() == 1.0) {
        for (const QRect& part : region)
            DrawImageInBands(painter, part.topLeft(), m_image, part.intersected(m_image.rect()));
        return;
    }
    // The surface's pixels are the screen's one to one. A widget may start inside a screen pixel
    // of its window (a ratio that is not whole); the surface is laid from the pixel it starts
    // in, so a part repainted lands on the same pixels as the whole, and each part takes a pixel
    // more each side for the screen pixels its edges fall in.
    QPointF onGrid;
    if (m_owner && painter.device()->devicePixelRatio() == ratio)
        onGrid = ScreenPixelGridOffset(*m_owner, ratio);
    for (const QRect& part : region) {
        const QRect source = ScreenPixelArea(part, ratio).adjusted(-1, -1, 1, 1).intersected(m_image.rect());
        if (!source.isEmpty())
            DrawImageInBands(painter, QPointF(source.topLeft()) / ratio + onGrid, m_image, source);
    }
}
