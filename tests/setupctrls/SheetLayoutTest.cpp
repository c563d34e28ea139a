#include "setupctrls/SheetLayout.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct BlockSpec
{
    int height, gap;
    bool keepWithNext = false, atFoot = false;
};

struct Row
{
    const char* name;
    std::vector<BlockSpec> blocks;
    // For each page, the top of each of its blocks, blocks in order.
    std::vector<std::vector<int>> tops;
};

} // namespace

TEST(SheetLayout, StacksBlocksOnPagesKeepingTitlesWithWhatFollowsAndTheFootAtTheBottom)
{
    constexpr int kPageHeight = 100;
    const Row rows[] = {
        {"all on one page; the first block has no gap above it", {{30, 5}, {20, 5}, {10, 5}},
            {{0, 35, 60}}},
        {"a block that does not fit starts the next page, without its gap",
            {{50, 5}, {40, 5}, {20, 5}}, {{0, 55}, {0}}},
        {"a block that just fits stays", {{50, 5}, {45, 5}}, {{0, 55}}},
        {"a title goes over with the block it keeps with",
            {{60, 5}, {10, 5, true}, {30, 5}, {5, 5}}, {{0}, {0, 15, 50}}},
        {"what a title keeps with is measured with that block's own gap",
            {{50, 5}, {10, 5, true}, {30, 20}, {5, 1}}, {{0}, {0, 30, 61}}},
        {"a title at the very end keeps with nothing", {{60, 5}, {35, 5, true}}, {{0, 65}}},
        {"a chain of titles goes over whole", {{50, 5}, {10, 5, true}, {10, 5, true}, {30, 5}},
            {{0}, {0, 15, 30}}},
        {"the foot stands at the bottom of the page", {{30, 5}, {20, 5, false, true}}, {{0, 80}}},
        {"a foot that does not fit goes to the bottom of a page of its own",
            {{90, 5}, {20, 5, false, true}}, {{0}, {80}}},
        {"a block higher than a page starts one and runs off it", {{10, 5}, {150, 5}, {10, 5}},
            {{0}, {0}, {0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<TSheetBlock> blocks;
        for (const BlockSpec& spec : row.blocks) {
            TSheetBlock block;
            block.Height = spec.height;
            block.GapBefore = spec.gap;
            block.KeepWithNext = spec.keepWithNext;
            block.AtFoot = spec.atFoot;
            blocks.push_back(block);
        }
        const std::vector<TSheetPage> pages = Paginate(blocks, kPageHeight);
        std::vector<std::vector<int>> tops;
        const TSheetBlock* expectedNext = blocks.data();
        for (const TSheetPage& page : pages) {
            tops.emplace_back();
            for (const TPlacedBlock& placed : page) {
                EXPECT_EQ(placed.Block, expectedNext++) << "every block once, in order";
                tops.back().push_back(placed.Top);
            }
        }
        EXPECT_EQ(tops, row.tops);
    }
}
