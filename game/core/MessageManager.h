#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace fizzle {

// The game-wide publish/subscribe bus. A component that changes something several
// screens show publishes an Event; the interested behaviours subscribe on creation and
// unsubscribe on destroy, so publisher and listener never hold each other.
//
// Every listener of one event has the same signature; subscribing or publishing with
// another one is a programming error and throws std::logic_error before any listener
// runs. One thread, no lock.
class MessageManager {
public:
    enum class Event : int32_t {
        STARS_UPDATE,  // (int sectionIndex)
        COIN_UPDATE,
        HINT_UPDATE,
        MAN_CHANGE,
        NEW_LEVEL_PASSED,
        MAN_PROMOTE_COIN_UNLOCK,
        ADS_COINS_TRIPPLE_LOTTERY,
        ADS_DAILY_REWARD,
        ADS_CHARACTOR_ITEM_VIDEO,
        ADS_LOTTERY,
        ADS_HINT,
        ADS_ADD_COINS,
        ADS_COLLECT_STARS,
        ADS_UNLOCK_SECTION,
        EMPTY,  // the neutral value of an Event field; keep it last
    };
    static constexpr int32_t EventLength = static_cast<int32_t>(Event::EMPTY) + 1;
    static constexpr int kMaxArguments = 5;

    // "STARS_UPDATE"; "Event(99)" for a value outside the enumeration.
    static std::string eventName(Event event);

    // A callable bound to an owner and a handler. Listeners are equal when owner and
    // handler are, so a listener built anew unsubscribes the one subscribed earlier.
    // A default-built listener is "missing": Subscribe and Unsubscribe ignore it.
    class Listener {
    public:
        Listener() = default;

        // A member function of owner (or of a base of it); a null owner gives a missing
        // listener.
        template <class O, class C, class R, class... A>
        requires std::is_base_of_v<C, O>
        static Listener of(O* owner, R (C::*handler)(A...)) {
            if (owner == nullptr) return {};
            C* target = owner;
            return make<R, A...>(identity(owner), pointerKey(handler),
                                 [target, handler](const std::decay_t<A>&... args) -> R {
                                     return (target->*handler)(args...);
                                 });
        }
        template <class O, class C, class R, class... A>
        requires std::is_base_of_v<C, O>
        static Listener of(const O* owner, R (C::*handler)(A...) const) {
            if (owner == nullptr) return {};
            const C* target = owner;
            return make<R, A...>(identity(owner), pointerKey(handler),
                                 [target, handler](const std::decay_t<A>&... args) -> R {
                                     return (target->*handler)(args...);
                                 });
        }
        // A free (or static member) function; the function itself is the identity.
        template <class R, class... A>
        static Listener of(R (*handler)(A...)) {
            if (handler == nullptr) return {};
            return make<R, A...>(nullptr, pointerKey(handler), handler);
        }
        // Any callable with a fixed signature (a lambda without auto parameters),
        // identified by owner and tag: callers rebuild it with the same pair to unsubscribe.
        template <class F>
        static Listener of(const void* owner, std::string_view tag, F&& callable) {
            return fromFunction(owner, tag, std::function(std::forward<F>(callable)));
        }

        explicit operator bool() const { return call_ != nullptr; }
        bool operator==(const Listener& other) const {
            return owner_ == other.owner_ && key_ == other.key_;
        }
        const void* owner() const { return owner_; }
        std::type_index signature() const { return signature_; }
        // "(int)", "() -> bool".
        std::string describe() const { return describe_ ? describe_() : "(missing)"; }

    private:
        friend class MessageManager;

        template <class R, class... A>
        using Stored = std::function<R(const std::decay_t<A>&...)>;

        template <class R, class... A>
        static Listener fromFunction(const void* owner, std::string_view tag,
                                     std::function<R(A...)> callable) {
            if (!callable) return {};
            std::string key = "t";
            key += tag;
            return make<R, A...>(owner, std::move(key), std::move(callable));
        }

        template <class R, class... A, class F>
        static Listener make(const void* owner, std::string key, F&& callable) {
            static_assert(sizeof...(A) <= kMaxArguments, "a listener takes at most five arguments");
            static_assert(((!std::is_lvalue_reference_v<A> ||
                            std::is_const_v<std::remove_reference_t<A>>)&&...),
                          "listener arguments are passed by value or const reference");
            Listener listener;
            listener.owner_ = owner;
            listener.key_ = std::move(key);
            listener.signature_ = signatureOf<R, A...>();
            listener.describe_ = &describeSignature<R, A...>;
            listener.call_ = std::make_shared<const Stored<R, A...>>(std::forward<F>(callable));
            return listener;
        }

        // The whole object's address, whichever base the caller holds it by.
        template <class O>
        static const void* identity(const O* owner) {
            if constexpr (std::is_polymorphic_v<O>) {
                return dynamic_cast<const void*>(owner);
            } else {
                return owner;
            }
        }

        // The pointer's bytes with its type: two handlers are the same only when both agree.
        template <class P>
        static std::string pointerKey(P pointer) {
            std::string key = "m";
            key += typeid(P).name();
            key += '#';
            char bytes[sizeof(P)];
            std::memcpy(bytes, &pointer, sizeof(P));
            key.append(bytes, sizeof(P));
            return key;
        }

        template <class R, class... A>
        R invoke(const A&... args) const {
            return (*static_cast<const Stored<R, A...>*>(call_.get()))(args...);
        }

        const void* owner_ = nullptr;
        std::string key_;
        std::type_index signature_ = typeid(void);
        std::string (*describe_)() = nullptr;
        std::shared_ptr<const void> call_;
    };

    MessageManager() = default;
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // The process-wide bus, made on first use.
    static MessageManager& instance();

    // Adds at the end of the event's list; the same listener twice runs twice.
    void Subscribe(Event event, const Listener& listener);
    // Removes every listener equal to the given one.
    void Unsubscribe(Event event, const Listener& listener);
    template <class C, class H>
    void Subscribe(Event event, C* owner, H handler) {
        Subscribe(event, Listener::of(owner, handler));
    }
    template <class C, class H>
    void Unsubscribe(Event event, C* owner, H handler) {
        Unsubscribe(event, Listener::of(owner, handler));
    }

    // Calls the listeners subscribed when the publish starts, in order; changes they make
    // to the lists take effect from the next publish. A listener that throws ends it.
    template <class... A>
    void Publish(Event event, const A&... args) {
        static_assert(sizeof...(A) <= kMaxArguments, "an event carries at most five arguments");
        for (const Listener& listener :
             snapshot(event, signatureOf<void, A...>(), describeSignature<void, A...>)) {
            listener.invoke<void, std::decay_t<A>...>(args...);
        }
    }
    // As Publish, for listeners that return a T: the value of the last one called, or a
    // value-initialised T (0, false, null) when nobody listens.
    template <class T, class... A>
    T PublishRet(Event event, const A&... args) {
        static_assert(!std::is_void_v<T>, "use Publish for listeners that return nothing");
        static_assert(sizeof...(A) <= kMaxArguments, "an event carries at most five arguments");
        T result{};
        for (const Listener& listener :
             snapshot(event, signatureOf<T, A...>(), describeSignature<T, A...>)) {
            result = listener.invoke<T, std::decay_t<A>...>(args...);
        }
        return result;
    }

    size_t listenerCount(Event event) const;
    // Listeners of every event together.
    size_t listenerCount() const;

private:
    template <class R, class... A>
    static std::type_index signatureOf() {
        return typeid(R(std::decay_t<A>...));
    }
    template <class R, class... A>
    static std::string describeSignature() {
        return formatSignature({&typeid(std::decay_t<A>)...}, typeid(R));
    }
    static std::string formatSignature(std::initializer_list<const std::type_info*> arguments,
                                       const std::type_info& result);

    // Throws std::out_of_range for a value outside the enumeration.
    static size_t slotIndex(Event event);
    std::vector<Listener> snapshot(Event event, std::type_index signature,
                                   std::string (*describe)()) const;

    std::array<std::vector<Listener>, EventLength> msgMap_;
};

}  // namespace fizzle
