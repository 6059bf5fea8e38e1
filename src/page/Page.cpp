/*
 * Keeps the page's object records packed in indexes 1..graphicCount while objects are added,
 * removed and reset. No list of free slots is stored: each query scans the live records, so a slot
 * becomes free as soon as its object leaves that range. Removal and reset both go through
 * InitGraphic, which clears a record but lets its graphic keep some fields.
 */
#include "page/Page.h"

#include <bitset>

namespace kv::page {

namespace {

// The numbers 1..150 that objects 1..graphicCount hold in the field `slotOf` gives.
template <class SlotOf>
std::bitset<kMaxObjectSlots + 1> takenSlots(const Page& page, SlotOf slotOf)
{
    std::bitset<kMaxObjectSlots + 1> taken;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const int slot = slotOf(page.graphic(i));
        // Numbers outside 1..150 are skipped, since bitset::set throws beyond its size.
        if (slot >= 1 && slot <= kMaxObjectSlots)
            taken.set(size_t(slot));
    }
    return taken;
}

template <size_t N>
int lowestClear(const std::bitset<N>& taken)
{
    // Starts at 1 because 0 is the answer for "none free"; with 1, 2 and 4 taken the result is 3.
    for (size_t slot = 1; slot < N; ++slot) {
        if (!taken.test(slot))
            return int(slot);
    }
    return 0;
}

}  // namespace

int Page::lowestFreePictureSlot() const
{
    return lowestClear(takenSlots(*this, [](const TCollageGraphic& g) { return g.pictureSlot; }));
}

int Page::lowestFreeRenderSlot() const
{
    return lowestClear(
        takenSlots(*this, [](const TCollageGraphic& g) { return g.savedImageID; }));
}

int Page::objectWithPictureSlot(int pictureSlot) const
{
    // Without this, a query for 0 would match a record whose slot is unset.
    if (pictureSlot < 1)
        return 0;
    for (int i = 1; i <= graphicCount; ++i) {
        if (graphic(i).pictureSlot == pictureSlot)
            return i;
    }
    return 0;
}

int Page::appendObject(PageObject newObject)
{
    if (graphicCount >= maxGraphics || graphicCount >= kMaxObjectSlots)
        return 0;
    const int jpg = newObject.graphic.pictureSlot;
    const int saved = newObject.graphic.savedImageID;
    if (jpg < 1 || jpg > kMaxObjectSlots || saved < 1 || saved > kMaxObjectSlots)
        return 0;
    // Both slots are checked before anything is stored, so a refusal leaves the page unchanged.
    const auto pictures = takenSlots(*this, [](const TCollageGraphic& g) { return g.pictureSlot; });
    const auto caches =
        takenSlots(*this, [](const TCollageGraphic& g) { return g.savedImageID; });
    if (pictures.test(size_t(jpg)) || caches.test(size_t(saved)))
        return 0;
    const int index = graphicCount + 1;
    mObjects[size_t(index)] = std::move(newObject);
    graphicCount = index;
    return index;
}

void Page::removeObject(int index)
{
    if (!isObjectIndex(index))
        return;
    // Copied, not moved: the vacated top index keeps the fields InitGraphic keeps.
    for (int i = index; i < graphicCount; ++i)
        mObjects[size_t(i)] = mObjects[size_t(i + 1)];
    // Must run before the count drops: graphicCount still names the old top record, now a
    // duplicate of the one below. Removing 2 of 4 with 4 selected leaves count 3 and selection 3.
    InitGraphic(*this, graphicCount);
    --graphicCount;
    if (currentGraphic == index)
        currentGraphic = 0;
    else if (currentGraphic > index)
        --currentGraphic;
}

void Page::resetObjects()
{
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        InitGraphic(*this, i);
    mObjects[0].undoCoordinates = MoveUndoHistory{};
    graphicCount = 0;
    currentGraphic = 0;
    holderPresentFlags = HolderPresentFlags{};
}

void InitGraphic(Page& page, int index)
{
    PageObject& slot = page.object(index);
    PageObject fresh;
    // The old graphic is carried over so that the call below can preserve fields; the other
    // members take their defaults from `fresh`.
    fresh.graphic = std::move(slot.graphic);
    InitGraphic(fresh.graphic);
    slot = std::move(fresh);
}

bool HasFreeImageSlot(const Page& page)
{
    return page.lowestFreePictureSlot() != 0;
}

}  // namespace kv::page
