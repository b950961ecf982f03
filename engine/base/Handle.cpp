/*
 * Gives each live Trackable a slot in one shared table and resolves an index and generation back
 * to the object. Slots are reused after destruction, and raising the generation each time makes
 * handles to the earlier owner resolve to null.
 */
#include "engine/base/Handle.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Trackable* target = nullptr;
    uint32_t generation = 0;
};
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> free;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Trackable::Trackable() {
    auto& t = Table();
    if (!t.free.empty()) {
        handleIndex_ = t.free.back();
        t.free.pop_back();
    } else {
        handleIndex_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[handleIndex_];
    slot.target = this;
    // A slot's first owner gets 1 and its next gets 2, so a handle holding 1 no longer matches.
    handleGeneration_ = ++slot.generation;
}

Trackable::~Trackable() {
    auto& t = Table();
    t.slots[handleIndex_].target = nullptr;
    t.free.push_back(handleIndex_);
}

Trackable* detail::ResolveHandle(uint32_t index, uint32_t generation) {
    auto& t = Table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.target : nullptr;
}

}  // namespace engine
