/*
 * Tests PlaceBadges, which gives each marker rectangle on a 200x100 photograph a numbered disc of
 * a fixed diameter. Helpers turn a placed centre into the disc's bounding square, say where that
 * disc sits relative to its marker, and lay print bands around a marker except on chosen free
 * sides. The first test fixes the order in which sides are tried: right, left, below, above, then
 * a corner, and finally just outside the photograph with a leader line back to the marker. The
 * second test checks that discs stay off every marker and off each other in crowded layouts. The
 * last test covers empty input.
 */
#include "setupctrls/SheetBadges.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kDiameter = 20;
const TRect kPhoto = Bounds(0, 0, 200, 100);

// Edges are exclusive: a rectangle whose Right is 110 and one whose Left is 110 touch but do not
// overlap.
bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Square around the centre. With kDiameter 20, a centre at (120, 50) gives the square 110..130 by
// 40..60.
TRect Disc(const TBadgePlace& place)
{
    return Bounds(
        place.Centre.X - kDiameter / 2, place.Centre.Y - kDiameter / 2, kDiameter, kDiameter);
}

// Where a number stands against its marker, as a person would say it.
std::string Side(const TBadgePlace& place, const TRect& marker)
{
    // A disc wholly beyond any edge of the photograph is "outside", whatever its position relative
    // to the marker.
    const TRect disc = Disc(place);
    if (disc.Right <= kPhoto.Left || disc.Left >= kPhoto.Right || disc.Bottom <= kPhoto.Top
        || disc.Top >= kPhoto.Bottom)
        return "outside";
    // "below" is assigned after "above", and the two cannot both hold for a marker of positive
    // height. Left or right is appended, giving for example "below right". A disc touching the
    // marker's span on both axes is "over".
    std::string side;
    if (disc.Bottom <= marker.Top)
        side = "above";
    if (disc.Top >= marker.Bottom)
        side = "below";
    if (disc.Left >= marker.Right)
        side += side.empty() ? "right" : " right";
    if (disc.Right <= marker.Left)
        side += side.empty() ? "left" : " left";
    return side.empty() ? "over" : side;
}

// Print all round a marker's side, disc-wide, leaving it free at the given sides.
std::vector<TRect> PrintAround(const TRect& marker, const std::string& free)
{
    // Each band reaches 24 pixels, wider than a disc, and starts one pixel off the marker. A disc
    // on a printed side therefore always meets print.
    const int reach = kDiameter + 4;
    std::vector<TRect> print;
    // free is searched as a substring, so the "corners" key keeps or prints all four corner
    // squares together.
    const auto add = [&](const char* side, TRect area) {
        if (free.find(side) == std::string::npos)
            print.push_back(area);
    };
    // For the middle marker (Right 110), the right band spans x 111..134.
    add("right", Rect(marker.Right + 1, marker.Top, marker.Right + reach, marker.Bottom));
    add("left", Rect(marker.Left - reach, marker.Top, marker.Left - 1, marker.Bottom));
    add("below", Rect(marker.Left, marker.Bottom + 1, marker.Right, marker.Bottom + reach));
    add("above", Rect(marker.Left, marker.Top - reach, marker.Right, marker.Top - 1));
    add("corners",
        Rect(marker.Right + 1, marker.Bottom + 1, marker.Right + reach, marker.Bottom + reach));
    add("corners",
        Rect(marker.Left - reach, marker.Bottom + 1, marker.Left - 1, marker.Bottom + reach));
    add("corners",
        Rect(marker.Right + 1, marker.Top - reach, marker.Right + reach, marker.Top - 1));
    add("corners", Rect(marker.Left - reach, marker.Top - reach, marker.Left - 1, marker.Top - 1));
    return print;
}

} // namespace

TEST(SheetBadges, StandBesideTheirMarkersWhereNoPrintIsElseOutsideThePhotographWithALine)
{
    // nearTop has only 25 pixels above it, less than the 24-pixel band plus a disc, so print fills
    // that side. atTop's above band lies at negative y, off the photograph.
    const TRect middle = Bounds(90, 40, 20, 20);
    const TRect nearTop = Bounds(90, 25, 20, 20);
    const TRect atTop = Bounds(90, 0, 20, 20);
    struct Row
    {
        const char* name;
        TRect marker;
        std::string free; // the sides without print
        const char* side;
    };
    // Each row adds print on one more side, which moves the disc to the next choice. The last two
    // rows leave no side inside the photograph, so the disc goes past the top edge.
    const Row rows[] = {
        {"with no print about, at the right", middle, "right left below above corners", "right"},
        {"print at the right: at the left", middle, "left below above corners", "left"},
        {"print at both sides: below", middle, "below above corners", "below"},
        {"print at both sides and below: above", middle, "above corners", "above"},
        {"print on all four sides: at a corner", middle, "corners", "below right"},
        {"print all round: outside, past the nearest edge", nearTop, "", "outside"},
        {"above the photograph's top is outside, not a free side", atTop, "above", "outside"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TRect> print = PrintAround(row.marker, row.free);
        const std::vector<TBadgePlace> places = PlaceBadges({row.marker}, kPhoto, print, kDiameter);
        ASSERT_EQ(places.size(), 1u);
        const TBadgePlace& place = places.front();
        EXPECT_EQ(Side(place, row.marker), row.side);
        for (const TRect& area : print)
            EXPECT_FALSE(Overlap(Disc(place), area)) << "on the print";
        if (std::string(row.side) != "outside") {
            // A disc beside its marker needs no leader line.
            EXPECT_FALSE(place.LeaderEnd.has_value()) << "no line beside the marker";
            continue;
        }
        ASSERT_TRUE(place.LeaderEnd.has_value()) << "a line to the marker";
        // The leader line must end inside its own marker.
        EXPECT_TRUE(row.marker.Contains(place.LeaderEnd->X, place.LeaderEnd->Y));
        // The disc must clear the photograph's top edge by no more than half a diameter, which is
        // 0..10 pixels here.
        const int apart = kPhoto.Top - Disc(place).Bottom;
        EXPECT_GE(apart, 0) << "past the top edge, the nearest";
        EXPECT_LE(apart, kDiameter / 2) << "just past it";
    }
}

TEST(SheetBadges, KeepOffOtherMarkersAndEachOther)
{
    struct Row
    {
        const char* name;
        std::vector<TRect> markers;
        std::vector<TRect> print;
    };
    // The third row stacks three identical markers under print covering the whole photograph.
    // Every disc must still be placed, clear of all markers and of the other discs.
    const Row rows[] = {
        {"a marker at the right of another", {Bounds(90, 40, 20, 20), Bounds(115, 40, 20, 20)}, {}},
        {"two markers crowded by print at one edge",
            {Bounds(90, 0, 20, 20), Bounds(100, 0, 20, 20)}, {Rect(60, 0, 150, 60)}},
        {"markers with no room anywhere",
            {Bounds(20, 20, 20, 20), Bounds(20, 20, 20, 20), Bounds(20, 20, 20, 20)}, {kPhoto}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TBadgePlace> places
            = PlaceBadges(row.markers, kPhoto, row.print, kDiameter);
        ASSERT_EQ(places.size(), row.markers.size());
        // Each disc is checked against every marker, its own included, and each pair of discs is
        // checked once.
        for (std::size_t i = 0; i < places.size(); ++i) {
            for (const TRect& marker : row.markers)
                EXPECT_FALSE(Overlap(Disc(places[i]), marker)) << "number " << i << " on a marker";
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(Overlap(Disc(places[i]), Disc(places[j])))
                    << "numbers " << i << " and " << j;
        }
    }
}

// No markers gives no places. A zero-size marker on an empty photograph still gets exactly one
// place.
TEST(SheetBadges, AnEmptyPhotographOrNoMarkersIsNoTrouble)
{
    EXPECT_TRUE(PlaceBadges({}, kPhoto, {}, kDiameter).empty());
    EXPECT_EQ(PlaceBadges({Bounds(0, 0, 0, 0)}, TRect {}, {}, kDiameter).size(), 1u);
}
