/*
 * Holds the one registered source of the world's picture and has it fill a cleared list, which is
 * then sorted for drawing.
 */
#include "platform/frontend/WorldDrawList.h"

#include <algorithm>

namespace Platform {
namespace {

IWorldPictureSource* current = nullptr;

}  // namespace

void WorldDrawList::SortForDrawing() {
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].sequence = static_cast<std::uint32_t>(i);
    // std::sort works in place (stable_sort may take a buffer every frame).
    std::sort(items.begin(), items.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort may reorder equal elements, so the sequence breaks the tie: two items of one
        // layer at depth 5, collected at 3 and 7, stay in that order.
        return a.sequence < b.sequence;
    });
}

void WorldPicture::SetSource(IWorldPictureSource* source) {
    current = source;
}

IWorldPictureSource* WorldPicture::Source() {
    return current;
}

void WorldPicture::Collect(WorldDrawList& list, int width, int height) {
    list.Clear();
    if (current) current->Collect(list, width, height);
    list.SortForDrawing();
}

}  // namespace Platform
