#include "setupctrls/SheetLayout.h"

namespace {

// Whether block ends what comes before it: a new topic or the foot.
bool EndsTopic(const TSheetBlock& block)
{
    return block.Continued || block.AtFoot;
}

// The height from block first down to the last of the blocks after it that pass ahead.
template<typename Ahead>
int HeightThrough(const std::vector<TSheetBlock>& blocks, std::size_t first, Ahead ahead)
{
    int height = blocks[first].Height;
    for (std::size_t i = first; i + 1 < blocks.size() && ahead(i); ++i)
        height += blocks[i + 1].GapBefore + blocks[i + 1].Height;
    return height;
}

// The height that must fit below the last block for block first to go there: its whole topic
// if it is a title and the topic fits on a page, else the run it keeps with.
int HeightKeptTogether(const std::vector<TSheetBlock>& blocks, std::size_t first, int pageHeight)
{
    if (blocks[first].Continued) {
        const int topic = HeightThrough(
            blocks, first, [&](std::size_t i) { return !EndsTopic(blocks[i + 1]); });
        if (topic <= pageHeight)
            return topic;
    }
    return HeightThrough(blocks, first, [&](std::size_t i) { return blocks[i].KeepWithNext; });
}

} // namespace

std::vector<TSheetPage> Paginate(const std::vector<TSheetBlock>& blocks, int pageHeight)
{
    std::vector<TSheetPage> pages(1);
    int bottom = 0; // of the last block on the current page
    bool onlyRepeats = true; // the page holds nothing but a topic's title again
    const TSheetBlock* topic = nullptr; // the title of the topic being placed
    std::size_t next = 0;
    while (next < blocks.size()) {
        const TSheetBlock& block = blocks[next];
        if (EndsTopic(block))
            topic = block.Continued ? &block : nullptr;
        const int gap = pages.back().empty() ? 0 : block.GapBefore;
        if (!onlyRepeats
            && bottom + gap + HeightKeptTogether(blocks, next, pageHeight) > pageHeight) {
            pages.emplace_back();
            bottom = 0;
            if (topic && topic != &block) {
                pages.back().push_back({topic->Continued.get(), 0});
                bottom = topic->Continued->Height;
            }
            onlyRepeats = true;
            continue;
        }
        const int top = block.AtFoot ? pageHeight - block.Height : bottom + gap;
        pages.back().push_back({&block, top});
        bottom = top + block.Height;
        onlyRepeats = false;
        ++next;
    }
    return pages;
}
