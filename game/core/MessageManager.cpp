/*
 * Keeps one ordered listener list per event and guards its signature. The first listener in an
 * empty list fixes the signature; later subscriptions and publishes are compared with the front
 * entry and throw on a mismatch, which keeps the cast in Listener::invoke valid. Publishing walks
 * the copy made by snapshot, so handlers may change the lists meanwhile. A list that empties
 * forgets its signature.
 */
#include "game/core/MessageManager.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fizzle {

namespace {

// Indexed by the event's value, so the order must match the enumeration. A forgotten name would
// still compile and leave an empty string at the end.
constexpr std::array<std::string_view, MessageManager::EventLength> kEventNames = {
    "STARS_UPDATE",
    "COIN_UPDATE",
    "HINT_UPDATE",
    "MAN_CHANGE",
    "NEW_LEVEL_PASSED",
    "MAN_PROMOTE_COIN_UNLOCK",
    "ADS_COINS_TRIPPLE_LOTTERY",
    "ADS_DAILY_REWARD",
    "ADS_CHARACTOR_ITEM_VIDEO",
    "ADS_LOTTERY",
    "ADS_HINT",
    "ADS_ADD_COINS",
    "ADS_COLLECT_STARS",
    "ADS_UNLOCK_SECTION",
    "EMPTY",
};

std::string typeName(const std::type_info& type) {
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // __cxa_demangle returns a malloc'd buffer that the caller frees, after the copy into name;
    // freeing null does nothing.
    std::free(readable);
    return name;
}

}  // namespace

std::string MessageManager::eventName(Event event) {
    auto value = static_cast<int32_t>(event);
    if (value < 0 || value >= EventLength) return fmt::format("Event({})", value);
    return std::string(kEventNames[static_cast<size_t>(value)]);
}

MessageManager& MessageManager::instance() {
    static MessageManager bus;
    return bus;
}

size_t MessageManager::slotIndex(Event event) {
    auto value = static_cast<int32_t>(event);
    if (value < 0 || value >= EventLength) {
        throw std::out_of_range(
            fmt::format("MessageManager: event value {} is outside 0..{}", value, EventLength - 1));
    }
    return static_cast<size_t>(value);
}

std::string MessageManager::formatSignature(std::initializer_list<const std::type_info*> arguments,
                                            const std::type_info& result) {
    std::string text = "(";
    for (const std::type_info* argument : arguments) {
        // Only the opening bracket is there before the first argument, so the comma starts with
        // the second: int and bool give "(int, bool)".
        if (text.size() > 1) text += ", ";
        text += typeName(*argument);
    }
    text += ")";
    if (result != typeid(void)) text += " -> " + typeName(result);
    return text;
}

void MessageManager::Subscribe(Event event, const Listener& listener) {
    // The event is checked first, so a bad value throws even when the listener is missing.
    auto& slot = msgMap_[slotIndex(event)];
    if (!listener) return;
    if (!slot.empty() && slot.front().signature() != listener.signature()) {
        throw std::logic_error(fmt::format("MessageManager: event {} takes {}, subscribed with {}",
                                           eventName(event), slot.front().describe(),
                                           listener.describe()));
    }
    slot.push_back(listener);
}

void MessageManager::Unsubscribe(Event event, const Listener& listener) {
    auto& slot = msgMap_[slotIndex(event)];
    if (!listener) return;
    std::erase(slot, listener);
}

std::vector<MessageManager::Listener> MessageManager::snapshot(Event event,
                                                               std::type_index signature,
                                                               std::string (*describe)()) const {
    const auto& slot = msgMap_[slotIndex(event)];
    // With nobody subscribed there is no signature to compare, so any publish passes.
    if (slot.empty()) return {};
    if (slot.front().signature() != signature) {
        throw std::logic_error(fmt::format("MessageManager: event {} takes {}, published with {}",
                                           eventName(event), slot.front().describe(), describe()));
    }
    // The copied listeners share their callables, so one unsubscribed during the publish keeps its
    // callable alive until the copy goes.
    return slot;
}

size_t MessageManager::listenerCount(Event event) const {
    return msgMap_[slotIndex(event)].size();
}

size_t MessageManager::listenerCount() const {
    size_t count = 0;
    for (const auto& listeners : msgMap_) count += listeners.size();
    return count;
}

}  // namespace fizzle
