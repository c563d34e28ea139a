#pragma once
// Whether the pointer, having left a marker, is on its way to the marker's popup: the rule that
// menus use for their submenus. It is on its way while it stays inside the triangle from the
// point where it left towards the popup's near edge (the smallest shape that holds that point
// and the popup) and comes closer to the popup at least once in every 300 ms.

#include "vcl/Types.h"
#include <cstdint>

class TPopupApproach
{
public:
    enum TVerdict { OnTheWay, Arrived, Strayed };
    // How long the pointer may stay without coming closer, in milliseconds.
    static constexpr std::int64_t Patience = 300;

    // Starts watching a way from start to the popup's rectangle (screen pixels), at time now
    // (milliseconds on any steady clock).
    void Start(TPoint start, TRect popup, std::int64_t now);
    // Judges where the pointer is at time now.
    TVerdict Judge(TPoint pointer, std::int64_t now);

private:
    bool OnTheWayTo(TPoint pointer) const;

    TPoint start_;
    TRect popup_;
    double distance_ = 0; // the nearest the pointer has come to the popup
    std::int64_t closerAt_ = 0; // when it last came closer
};
