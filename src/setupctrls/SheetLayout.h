#pragma once
// Pages of a printed sheet: blocks stacked down the page, each kept whole on one page, a topic
// kept on one page where it fits on one, with the foot at the bottom of the last page.

#include <functional>
#include <memory>
#include <vector>

class TCanvas;

// A piece of a sheet that is never split across pages.
struct TSheetBlock
{
    int Height = 0;
    int GapBefore = 0; // space above it, unless it starts a page
    bool KeepWithNext = false; // stays on the page of the block after it (a title)
    bool AtFoot = false; // at the bottom of the page, below every other block
    // Set on a topic's title: the title and the blocks after it up to the next title or the
    // foot are the topic. A page the topic runs on to starts with this block, the title again.
    std::shared_ptr<const TSheetBlock> Continued;
    // Draws the block with its top edge at top, across the page.
    std::function<void(TCanvas& canvas, int top)> Draw;
};

// Where the blocks go: for each page, the blocks on it with their tops.
struct TPlacedBlock
{
    const TSheetBlock* Block;
    int Top;
};
using TSheetPage = std::vector<TPlacedBlock>;

// Stacks blocks in order on pages pageHeight high. A block goes on a new page when it does not
// fit below the last one, together with the blocks it keeps with, a topic's title with its whole
// topic where that fits on a page; a block higher than a page starts one and runs off its
// bottom. A topic's block on a new page follows the topic's Continued block. A foot block goes
// to the bottom of the page it fits on.
std::vector<TSheetPage> Paginate(const std::vector<TSheetBlock>& blocks, int pageHeight);
