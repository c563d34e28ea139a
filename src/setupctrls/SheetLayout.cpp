#include "setupctrls/SheetLayout.h"

namespace {

// The height from block first down to the end of the run it keeps with.
int HeightKeptTogether(const std::vector<TSheetBlock>& blocks, std::size_t first)
{
    int height = blocks[first].Height;
    for (std::size_t i = first; blocks[i].KeepWithNext && i + 1 < blocks.size(); ++i)
        height += blocks[i + 1].GapBefore + blocks[i + 1].Height;
    return height;
}

} // namespace

std::vector<TSheetPage> Paginate(const std::vector<TSheetBlock>& blocks, int pageHeight)
{
    std::vector<TSheetPage> pages(1);
    int bottom = 0; // of the last block on the current page
    std::size_t next = 0;
    while (next < blocks.size()) {
        const TSheetBlock& block = blocks[next];
        const bool pageEmpty = pages.back().empty();
        const int gap = pageEmpty ? 0 : block.GapBefore;
        if (!pageEmpty && bottom + gap + HeightKeptTogether(blocks, next) > pageHeight) {
            pages.emplace_back();
            bottom = 0;
            continue;
        }
        const int top = block.AtFoot ? pageHeight - block.Height : bottom + gap;
        pages.back().push_back({&block, top});
        bottom = top + block.Height;
        ++next;
    }
    return pages;
}
