#pragma once
// A list of listeners with ids, like a button's onClick. Listeners removed
// while the event is being raised do not run; listeners added while it is
// being raised run from the next time on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;  // 0 is never a listener

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Appends a listener; the id removes it again. An empty function is ignored (id 0).
    ListenerId AddListener(Listener fn) {
        if (!fn) return 0;
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    // Removes one listener; false when the id is not (or no longer) listening.
    bool RemoveListener(ListenerId id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls the listeners in the order they were added.
    void Invoke(Args... args) {
        std::vector<ListenerId> ids;
        ids.reserve(listeners_.size());
        for (auto& e : listeners_) ids.push_back(e.id);
        for (ListenerId id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.id == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->fn;  // a copy: the listener may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
