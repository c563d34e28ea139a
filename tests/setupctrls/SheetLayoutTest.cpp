/*
 * Tests Paginate, which stacks TSheetBlocks onto pages of a given height and returns, for each
 * page, the placed blocks with their tops. Each row describes blocks by height, gap,
 * keep-with-next, foot and title, paginates them at height 100, and rebuilds the tops and title
 * repeats of each page for comparison. Repeated titles are recognised because their Block pointer
 * equals some block's Continued. The rows cover: the gap dropped at the top of a page,
 * keep-with-next chains, a foot pinned to the page bottom, blocks taller than a page, and topics
 * that repeat their title on the next page.
 */
#include "setupctrls/SheetLayout.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct BlockSpec
{
    // gap becomes GapBefore, the space above the block unless the block starts a page.
    int height, gap;
    // title gives the block a Continued block of kRepeatHeight, which makes it a topic title that
    // may head later pages again.
    bool keepWithNext = false, atFoot = false, title = false;
};

struct Row
{
    const char* name;
    std::vector<BlockSpec> blocks;
    // For each page, the top of each of its blocks, blocks in order.
    std::vector<std::vector<int>> tops;
    // For each page, the index of the title it starts with again, or -1; empty: none anywhere.
    std::vector<int> repeats = {};
};

// Height of each repeated title.
constexpr int kRepeatHeight = 8;

} // namespace

TEST(SheetLayout, StacksBlocksOnPagesKeepingTopicsTogetherAndTheFootAtTheBottom)
{
    constexpr int kPageHeight = 100;
    // Worked rows at page height 100. The 50-block ends at 50, and the 40-block at 50+5 ends at
    // 95. The 20-block would end at 95+5+20=120, so it tops the next page at 0. In the repeat row,
    // the title's repeat (8) heads page two and the next 40-block sits after its gap at 13, with
    // the 30-block at 13+40+5=58. A foot of height 20 stands at 100-20=80.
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
        {"a topic that fits on a page goes over whole",
            {{40, 5}, {10, 5, true, false, true}, {30, 5}, {30, 5}}, {{0}, {0, 15, 50}}},
        {"a topic higher than a page starts where it is and repeats its title on the next",
            {{20, 5}, {10, 5, true, false, true}, {40, 5}, {40, 5}, {30, 5}},
            {{0, 25, 40}, {kRepeatHeight + 5, kRepeatHeight + 50}}, {-1, 1}},
        {"a topic ends at the next title, which starts a page without a repeat",
            {{10, 5, true, false, true}, {60, 5}, {10, 5, true, false, true}, {50, 5}},
            {{0, 15}, {0, 15}}, {-1, -1}},
        {"a topic ends at the foot, which goes over without a repeat",
            {{10, 5, true, false, true}, {85, 5}, {20, 5, false, true}}, {{0, 15}, {80}}, {-1, -1}},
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
            if (spec.title) {
                auto again = std::make_shared<TSheetBlock>();
                again->Height = kRepeatHeight;
                block.Continued = again;
            }
            blocks.push_back(block);
        }
        const std::vector<TSheetPage> pages = Paginate(blocks, kPageHeight);
        std::vector<std::vector<int>> tops;
        std::vector<int> repeats;
        // Walks the blocks in order. Every placed block that is not a repeat must be the next one,
        // so no block is lost, duplicated or reordered.
        const TSheetBlock* expectedNext = blocks.data();
        for (const TSheetPage& page : pages) {
            tops.emplace_back();
            repeats.push_back(-1);
            for (const TPlacedBlock& placed : page) {
                // A placed block is a repeat when some block's Continued points to it. The index
                // of that block is what the row's repeats record.
                const auto title
                    = std::find_if(blocks.begin(), blocks.end(), [&](const TSheetBlock& block) {
                          return block.Continued.get() == placed.Block;
                      });
                if (title == blocks.end()) {
                    EXPECT_EQ(placed.Block, expectedNext++) << "every block once, in order";
                    tops.back().push_back(placed.Top);
                    continue;
                }
                EXPECT_TRUE(tops.back().empty()) << "a title again only at the top of a page";
                EXPECT_EQ(placed.Top, 0);
                repeats.back() = static_cast<int>(title - blocks.begin());
            }
        }
        EXPECT_EQ(tops, row.tops);
        // An empty repeats list in a row means -1, no repeat, on every page.
        EXPECT_EQ(repeats, row.repeats.empty() ? std::vector<int>(pages.size(), -1) : row.repeats);
    }
}
