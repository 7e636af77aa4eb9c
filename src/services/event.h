#pragma once
// A notification without arguments: a list of listeners that Invoke calls in the
// order they were added. Listeners may add or remove listeners (themselves
// included) while it runs: a listener removed during an Invoke is not called
// afterwards in that Invoke, one added during it waits for the next Invoke.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Qorbin::Util {

class Event {
public:
    using Listener = std::function<void()>;
    using Id = uint64_t;  // 0 is never a listener

    // Adds `listener` at the end; the id removes it again.
    Id Add(Listener listener) {
        Id id = ++lastId_;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // Removes the listener with this id; unknown ids are ignored.
    void Remove(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
        }
    }
    void Clear() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    // Calls every listener present when it starts, in order, skipping those removed meanwhile.
    void Invoke() {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (Contains(e.id)) (*e.fn)();
        }
    }
    void operator()() { Invoke(); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;  // shared so a listener that removes itself stays alive while it runs
    };
    bool Contains(Id id) const {
        for (const Entry& e : listeners_) {
            if (e.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace Qorbin::Util
