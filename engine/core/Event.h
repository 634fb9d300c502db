#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fz {

// A list of listeners that attach and detach by id. A listener may attach or detach
// listeners (itself included) while it runs; that takes effect from the next invoke.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id add(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // False when no listener has this id (already removed, or never added).
    bool remove(Id id) {
        return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void removeAll() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& entry : snapshot) {
            if (entry.call) entry.call(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace fz
