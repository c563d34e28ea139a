/*
 * Places one number disc per marker rectangle, all in photograph coordinates, taking the markers
 * in the order given. Each number goes beside its marker, inside the photograph, clear of the
 * markings, of every marker and of the numbers placed before it. When no side is clear, the number
 * goes outside the photograph's nearest edge and comes with a point on the marker for the line to
 * it. Every placed disc is counted as taken for the markers after it.
 */
#include "setupctrls/SheetBadges.h"
#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kBesideGap = 3; // between a number and the ring beside it
constexpr int kOutsideGap = 8; // between a number and the photograph's edge: room for the line

// Right and Bottom are exclusive, so rectangles that only touch do not overlap.
bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Within(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
        && inner.Bottom <= outer.Bottom;
}

// With diameter 12 at centre (39, 20) the disc spans 33..45 across and 14..26 down.
TRect Disc(TPoint centre, int diameter)
{
    return Bounds(centre.X - diameter / 2, centre.Y - diameter / 2, diameter, diameter);
}

bool Free(const TRect& disc, const std::vector<TRect>& taken)
{
    return std::none_of(
        taken.begin(), taken.end(), [&](const TRect& area) { return Overlap(disc, area); });
}

// A coordinate beside the span from low to high: before it (side < 0), after it (side > 0) or
// across its middle.
int Beside(int low, int high, int side, int radius)
{
    // For span 10..30 with radius 6: side 1 gives 30 + 3 + 6 = 39, side -1 gives 10 - 3 - 6 = 1,
    // and side 0 gives 20.
    if (side < 0)
        return low - kBesideGap - radius;
    if (side > 0)
        return high + kBesideGap + radius;
    return (low + high) / 2;
}

std::optional<TPoint> FreeSide(
    const TRect& marker, const TRect& photo, const std::vector<TRect>& taken, int diameter)
{
    // The sides are tried right, left, below, above, then the four corners, and the first disc
    // that is clear and inside the photograph wins.
    constexpr std::array<std::pair<int, int>, 8> kSides {
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    const int radius = diameter / 2;
    for (const auto& [x, y] : kSides) {
        const TPoint centre {Beside(marker.Left, marker.Right, x, radius),
            Beside(marker.Top, marker.Bottom, y, radius)};
        const TRect disc = Disc(centre, diameter);
        if (Within(disc, photo) && Free(disc, taken))
            return centre;
    }
    return std::nullopt;
}

TPoint NearestPoint(const TRect& area, TPoint to)
{
    // Right - 1 and Bottom - 1 keep the point on the marker's last pixel, since those edges are
    // exclusive.
    return {
        std::clamp(to.X, area.Left, area.Right - 1), std::clamp(to.Y, area.Top, area.Bottom - 1)};
}

// The middle of the span from low to high, kept radius inside the span from first to last.
int Across(int low, int high, int first, int last, int radius)
{
    const int least = first + radius;
    // The max keeps the range non-empty when the span is narrower than a diameter; the centre then
    // pins to first + radius. For photo 0..100, radius 6 and marker 95..105, the middle 100
    // becomes 94.
    return std::clamp((low + high) / 2, least, std::max(least, last - radius));
}

// Outside each edge of the photograph, across from the marker's middle, nearest edge first.
std::vector<TPoint> OutsidePlaces(const TRect& marker, const TRect& photo, int diameter)
{
    const int radius = diameter / 2;
    const int away = kOutsideGap + radius;
    const int x = Across(marker.Left, marker.Right, photo.Left, photo.Right, radius);
    const int y = Across(marker.Top, marker.Bottom, photo.Top, photo.Bottom, radius);
    std::vector<std::pair<int, TPoint>> edges {{marker.Top - photo.Top, {x, photo.Top - away}},
        {photo.Bottom - marker.Bottom, {x, photo.Bottom + away}},
        {marker.Left - photo.Left, {photo.Left - away, y}},
        {photo.Right - marker.Right, {photo.Right + away, y}}};
    // On equal distances the stable sort keeps the order top, bottom, left, right.
    std::stable_sort(
        edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TPoint> places;
    places.reserve(edges.size());
    for (const auto& edge : edges)
        places.push_back(edge.second);
    return places;
}

TBadgePlace OutsidePlace(
    const TRect& marker, const TRect& photo, const std::vector<TRect>& numbers, int diameter)
{
    const std::vector<TPoint> places = OutsidePlaces(marker, photo, diameter);
    // Only the earlier numbers are checked here, not the markings or the markers.
    const auto free = std::find_if(places.begin(), places.end(),
        [&](TPoint centre) { return Free(Disc(centre, diameter), numbers); });
    // When every edge's place overlaps a number, the nearest edge is used anyway.
    const TPoint centre = free != places.end() ? *free : places.front();
    return {centre, NearestPoint(marker, centre)};
}

} // namespace

std::vector<TBadgePlace> PlaceBadges(const std::vector<TRect>& markers, TRect photo,
    const std::vector<TRect>& markings, int diameter)
{
    // All markers are taken from the start, so an early number cannot cover a marker that is
    // numbered later.
    std::vector<TRect> taken = markings;
    taken.insert(taken.end(), markers.begin(), markers.end());
    std::vector<TRect> numbers;
    std::vector<TBadgePlace> places;
    for (const TRect& marker : markers) {
        const std::optional<TPoint> beside = FreeSide(marker, photo, taken, diameter);
        const TBadgePlace place = beside ? TBadgePlace {*beside, std::nullopt}
                                         : OutsidePlace(marker, photo, numbers, diameter);
        const TRect disc = Disc(place.Centre, diameter);
        taken.push_back(disc);
        numbers.push_back(disc);
        places.push_back(place);
    }
    return places;
}
