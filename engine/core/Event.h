#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace fz {

namespace detail {
// Listeners attached to every Event of the process, whatever its arguments: a list that only
// grows shows up here (long-run checks). One thread, so a plain counter.
inline std::size_t& eventListenersAlive() {
    static std::size_t count = 0;
    return count;
}
}  // namespace detail

// A list of listeners that attach and detach by id. A listener may attach or detach
// listeners (itself included) while it runs; that takes effect from the next invoke.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Event() = default;
    Event(const Event& other) : listeners_(other.listeners_), lastId_(other.lastId_) {
        detail::eventListenersAlive() += listeners_.size();
    }
    Event(Event&& other) noexcept
        : listeners_(std::exchange(other.listeners_, {})), lastId_(other.lastId_) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            removeAll();
            listeners_ = other.listeners_;
            lastId_ = other.lastId_;
            detail::eventListenersAlive() += listeners_.size();
        }
        return *this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            removeAll();
            listeners_ = std::exchange(other.listeners_, {});
            lastId_ = other.lastId_;
        }
        return *this;
    }
    ~Event() { removeAll(); }

    Id add(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        ++detail::eventListenersAlive();
        return lastId_;
    }
    // False when no listener has this id (already removed, or never added).
    bool remove(Id id) {
        std::size_t removed =
            std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
        detail::eventListenersAlive() -= removed;
        return removed > 0;
    }
    void removeAll() {
        detail::eventListenersAlive() -= listeners_.size();
        listeners_.clear();
    }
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

// Listeners attached to all events of the process.
inline std::size_t eventListenersAlive() {
    return detail::eventListenersAlive();
}

}  // namespace fz
