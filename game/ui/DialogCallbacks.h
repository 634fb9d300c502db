#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fizzle {

// A list of callbacks that listeners attach to and detach from by id. A callback may
// attach or detach listeners (itself included) while it runs; that takes effect from
// the next raise.
template <class... Args>
class DialogCallbacks {
public:
    using Callback = std::function<void(Args...)>;
    using Id = int;

    Id add(Callback callback) {
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    // False when nothing is attached under this id.
    bool remove(Id id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    void raise(Args... args) const {
        auto snapshot = entries_;
        for (auto& entry : snapshot) {
            if (entry.call) entry.call(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Callback call;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace fizzle
