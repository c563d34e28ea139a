#pragma once
// Where the markers' numbers stand on the sheet's photograph. A number must not hide what it
// points at nor what a person compares the card with: the card's own print, another marker or
// another number.

#include "vcl/Types.h"
#include <optional>
#include <vector>

struct TBadgePlace
{
    TPoint Centre;
    // Where the line from the number to its marker ends; none beside the marker.
    std::optional<TPoint> LeaderEnd;
};

// A place for each marker's number, in the order of markers, all in sheet coordinates: on the
// first side of the marker (right, left, below, above, then the corners) where a disc diameter
// wide stays on photo and covers none of markings, the markers and the numbers placed before
// it; where no side is free, just outside the photograph's nearest edge free of other numbers.
std::vector<TBadgePlace> PlaceBadges(const std::vector<TRect>& markers, TRect photo,
    const std::vector<TRect>& markings, int diameter);
