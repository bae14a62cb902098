#include "region.h"

#include <algorithm>
#include <cmath>

PolygonRegion::PolygonRegion(QPolygon points) : m_points(std::move(points)) {}

int ToPixel(double value) { return static_cast<int>(std::nearbyint(value)); }

bool PolygonRegion::Contains(double x, double y) const { return Contains(ToPixel(x), ToPixel(y)); }

bool PolygonRegion::Contains(int x, int y) const
{
    for (const auto& [from, to] : Spans(y))
        if (x >= from && x < to)
            return true;
    return false;
}

std::vector<std::pair<int, int>> PolygonRegion::Spans(int y) const
{
    std::vector<std::pair<int, int>> spans;
    const int n = static_cast<int>(m_points.size());
    if (n < 3)
        return spans;
    // Each edge that crosses row y (half-open in y, so a vertex counts once) gives the first
    // whole pixel at or right of the crossing: ceil of the exact crossing, in integers.
    std::vector<int> starts;
    for (int i = 0; i < n; ++i) {
        const QPoint a = m_points[i];
        const QPoint b = m_points[(i + 1) % n];
        if ((a.y() <= y) == (b.y() <= y))
            continue;
        const long long dy = b.y() - a.y();
        const long long num = static_cast<long long>(y - a.y()) * (b.x() - a.x());
        // x = a.x + num / dy; ceil with exact integer division.
        long long q = num / dy;
        const long long r = num % dy;
        if (r != 0 && ((r > 0) == (dy > 0)))
            ++q;
        starts.push_back(static_cast<int>(a.x() + q));
    }
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i + 1 < starts.size(); i += 2)
        if (starts[i] < starts[i + 1])
            spans.emplace_back(starts[i], starts[i + 1]);
    return spans;
}
