/*
 * Gives each live object a slot in one global table and recycles the slots of dead ones, last
 * freed first. The table has no lock, so creation, destruction and lookup must not overlap between
 * threads.
 */
#include "engine/core/object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{1};  // slot 0 stays empty so a zero id is null
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

// Never destroyed, so objects that outlive main (statics) can still deregister.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // Makes old ids stale before the slot is reused: after {5, 1} dies, the next object there gets
    // {5, 2}, and {5, 1} resolves to null.
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    Registry& r = Reg();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Reg().live; }

}  // namespace engine
