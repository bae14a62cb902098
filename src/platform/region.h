#pragma once
// Polygon regions with even-odd (alternate) filling, tested on whole pixels. A pixel belongs
// to the region when its integer point lies inside; points on a left or top edge are inside,
// points on a right or bottom edge are not, so neighbouring regions never share a pixel.
#include <QPoint>
#include <QPolygon>
#include <utility>
#include <vector>

class PolygonRegion {
public:
    PolygonRegion() = default;
    explicit PolygonRegion(QPolygon points);

    bool Contains(int x, int y) const;
    bool Contains(QPoint p) const { return Contains(p.x(), p.y()); }
    // Pointer positions come as fractions; they are rounded to whole pixels first.
    bool Contains(double x, double y) const;
    bool IsEmpty() const { return m_points.size() < 3; }
    const QPolygon& Points() const { return m_points; }

    // The pixel runs [first, second) of one row, left to right (also used to fill polygons).
    std::vector<std::pair<int, int>> Spans(int y) const;

private:
    QPolygon m_points;
};

// Positions and sizes are whole pixels; every fraction is rounded here, half to even.
int ToPixel(double value);
