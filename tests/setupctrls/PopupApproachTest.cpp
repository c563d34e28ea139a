/*
 * Checks TPopupApproach, which judges whether a pointer that has left a marker is still heading
 * for that marker's popup. Each row of the table starts a judgement at time 0 and feeds it timed
 * pointer positions. Every position except the last must be judged OnTheWay. The last position
 * must give the row's verdict. The popup spans x 300 to 500 and y 100 to 250, so its middle row is
 * y 175.
 */
#include "setupctrls/PopupApproach.h"
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {
// One pointer position, with the time in milliseconds since Start, which each test calls with time
// 0.
struct Step
{
    TPoint pointer;
    std::int64_t ms;
};

// A popup of 200 x 150 whose near edge is 200 pixels right of where the pointer left the
// marker, level with the popup's middle.
const TRect Popup = Bounds(300, 100, 200, 150);
const TPoint LeftAt {100, 175};

struct ApproachRow
{
    const char* name;
    std::vector<Step> steps;
    TPopupApproach::TVerdict verdict; // after the last step; OnTheWay before it
    TPoint start = LeftAt; // where the pointer left the marker
    friend void PrintTo(const ApproachRow& row, std::ostream* out) { *out << row.name; }
};

class Approach : public ::testing::TestWithParam<ApproachRow>
{
};

} // namespace

TEST_P(Approach, JudgesThePointersWayToThePopup)
{
    TPopupApproach approach;
    // Rows whose start is left at its default begin at LeftAt. The two column rows start above the
    // popup, at (499, 20) and (300, 20), and move down to y 60.
    approach.Start(GetParam().start, Popup, 0);
    const std::vector<Step>& steps = GetParam().steps;
    // Stops one short of the last step, so a row with a single step goes straight to the final
    // verdict.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        ASSERT_EQ(approach.Judge(steps[i].pointer, steps[i].ms), TPopupApproach::OnTheWay)
            << "step " << i;
    EXPECT_EQ(approach.Judge(steps.back().pointer, steps.back().ms), GetParam().verdict);
}

// The pause rows fix the patience at 300 ms. Pausing from 20 ms to 320 ms is still OnTheWay, but
// pausing to 321 ms strays. NeverMoving strays at 301 ms from the start at 0.
INSTANTIATE_TEST_SUITE_P(Ways, Approach,
    ::testing::Values(
        ApproachRow {"StraightIn", {{{150, 175}, 20}, {{250, 175}, 40}, {{300, 175}, 60}},
            TPopupApproach::Arrived},
        ApproachRow {"TowardsTheNearTopCorner", {{{200, 138}, 50}, {{295, 103}, 100}},
            TPopupApproach::OnTheWay},
        ApproachRow {"SlowlyButCloserEachTime",
            {{{120, 175}, 250}, {{140, 176}, 500}, {{160, 174}, 750}}, TPopupApproach::OnTheWay},
        ApproachRow {"BackAway", {{{150, 175}, 20}, {{90, 175}, 40}}, TPopupApproach::Strayed},
        ApproachRow {"Sideways", {{{100, 200}, 20}}, TPopupApproach::Strayed},
        ApproachRow {"AboveTheWay", {{{150, 175}, 20}, {{200, 130}, 40}}, TPopupApproach::Strayed},
        ApproachRow {
            "PastTheFarSide", {{{250, 175}, 20}, {{500, 175}, 40}}, TPopupApproach::Strayed},
        ApproachRow {"PausingAtThePatiencesEnd", {{{150, 175}, 20}, {{150, 175}, 320}},
            TPopupApproach::OnTheWay},
        ApproachRow {
            "PausingLonger", {{{150, 175}, 20}, {{150, 175}, 321}}, TPopupApproach::Strayed},
        ApproachRow {"NeverMoving", {{LeftAt, 301}}, TPopupApproach::Strayed},
        ApproachRow {
            "DownTheFarColumnFromAbove", {{{499, 60}, 20}}, TPopupApproach::OnTheWay, {499, 20}},
        ApproachRow {
            "DownTheNearColumnFromAbove", {{{300, 60}, 20}}, TPopupApproach::OnTheWay, {300, 20}},
        ApproachRow {"MovingButNoCloser", {{{200, 175}, 20}, {{200, 170}, 200}, {{200, 180}, 321}},
            TPopupApproach::Strayed}),
    [](const auto& info) { return std::string(info.param.name); });
