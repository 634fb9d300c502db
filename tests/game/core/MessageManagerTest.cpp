/*
 * Exercises the event bus: the identity and order of listeners, strict signatures, and what
 * happens when a listener changes the bus, publishes again or throws. Many tests subscribe
 * Recorder methods or lambdas, publish, and then compare the shared journal with the calls
 * expected, in order. The fixture gives each test its own bus, so subscriptions do not carry over.
 * Within a slot the listeners present fix the argument and return types until the slot is empty
 * again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "game/core/MessageManager.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;
using Listener = MessageManager::Listener;

// A listener that writes what it saw into a shared journal.
struct Recorder {
    std::string name;
    std::vector<std::string>* journal;
    void onEvent() { journal->push_back(name); }
    void onStars(int section) { journal->push_back(name + ":" + std::to_string(section)); }
    // The length of the name serves as the return value, so listeners can be told apart by number:
    // "a" gives 1 and "longer" gives 6.
    int answer() const { return static_cast<int>(name.size()); }
};

class MessageManagerTest : public ::testing::Test {
protected:
    MessageManager bus;
    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    Recorder b{"b", &journal};
};

TEST(MessageManagerEvents, HasTheFifteenEventsInOrder) {
    EXPECT_EQ(MessageManager::EventLength, 15);
    EXPECT_EQ(static_cast<int>(Event::STARS_UPDATE), 0);
    EXPECT_EQ(static_cast<int>(Event::ADS_UNLOCK_SECTION), 13);
    EXPECT_EQ(MessageManager::eventName(Event::STARS_UPDATE), "STARS_UPDATE");
    EXPECT_EQ(MessageManager::eventName(Event::ADS_CHARACTOR_ITEM_VIDEO),
              "ADS_CHARACTOR_ITEM_VIDEO");
    EXPECT_EQ(MessageManager::eventName(Event::EMPTY), "EMPTY");
    EXPECT_EQ(&MessageManager::instance(), &MessageManager::instance());
}

TEST_F(MessageManagerTest, PublishingToNobodyIsSilent) {
    fz::LogCapture log;
    EXPECT_NO_THROW(bus.Publish(Event::COIN_UPDATE));
    // With no listener in the slot there is no signature to compare with, so these arguments pass
    // and nothing is logged.
    EXPECT_NO_THROW(bus.Publish(Event::STARS_UPDATE, 1, std::string("any shape")));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MessageManagerTest, CallsListenersInSubscriptionOrderWithTheArguments) {
    bus.Subscribe(Event::STARS_UPDATE, &a, &Recorder::onStars);
    bus.Subscribe(Event::STARS_UPDATE, Listener::of(&b, &Recorder::onStars));
    bus.Publish(Event::STARS_UPDATE, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:4", "b:4"}));
}

TEST_F(MessageManagerTest, SameListenerTwiceRunsTwiceAndOneUnsubscribeRemovesBoth) {
    bus.Subscribe(Event::COIN_UPDATE, Listener::of(&a, &Recorder::onEvent));
    bus.Subscribe(Event::COIN_UPDATE, Listener::of(&b, &Recorder::onEvent));
    bus.Subscribe(Event::COIN_UPDATE, Listener::of(&a, &Recorder::onEvent));
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    // Removal goes by equality and not by position, so this one call takes out the first and the
    // third entry and leaves b.
    bus.Unsubscribe(Event::COIN_UPDATE, Listener::of(&a, &Recorder::onEvent));  // built anew
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(MessageManagerTest, UnsubscribingAStrangerOrAMissingListenerChangesNothing) {
    bus.Subscribe(Event::HINT_UPDATE, &a, &Recorder::onEvent);
    bus.Unsubscribe(Event::HINT_UPDATE, &b, &Recorder::onEvent);  // other owner
    bus.Unsubscribe(Event::HINT_UPDATE, Listener{});
    bus.Unsubscribe(Event::MAN_CHANGE, &a, &Recorder::onEvent);  // empty slot
    // An empty listener and a null owner are dropped without an error, so the count below stays at
    // 1.
    bus.Subscribe(Event::HINT_UPDATE, Listener{});
    bus.Subscribe(Event::HINT_UPDATE, static_cast<Recorder*>(nullptr), &Recorder::onEvent);
    EXPECT_EQ(bus.listenerCount(Event::HINT_UPDATE), 1u);
    EXPECT_EQ(bus.listenerCount(Event::MAN_CHANGE), 0u);
    bus.Publish(Event::HINT_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(MessageManagerTest, ListenersAreIdentifiedByOwnerAndHandler) {
    auto plain = [] {};
    EXPECT_EQ(Listener::of(&a, &Recorder::onEvent), Listener::of(&a, &Recorder::onEvent));
    EXPECT_FALSE(Listener::of(&a, &Recorder::onEvent) == Listener::of(&b, &Recorder::onEvent));
    EXPECT_FALSE(Listener::of(&a, &Recorder::onEvent) == Listener::of(&a, &Recorder::onStars));
    // Two lambdas have different types and cannot be compared, so the tag stands in for the
    // handler: same owner and same tag mean the same listener, whatever the body.
    EXPECT_EQ(Listener::of(&a, "tag", plain), Listener::of(&a, "tag", [] {}));
    EXPECT_FALSE(Listener::of(&a, "tag", plain) == Listener::of(&a, "other", plain));

    // A lambda listener unsubscribes by its owner and tag.
    int calls = 0;
    bus.Subscribe(Event::ADS_HINT, Listener::of(this, "hint", [&calls] { ++calls; }));
    bus.Publish(Event::ADS_HINT);
    // The empty body is only a placeholder: owner and tag find the entry, and calls stays at 1
    // after the second publish.
    bus.Unsubscribe(Event::ADS_HINT, Listener::of(this, "hint", [] {}));
    bus.Publish(Event::ADS_HINT);
    EXPECT_EQ(calls, 1);
}

// A handler declared in a base class is the same listener whichever way it is named.
struct Screen {
    virtual ~Screen() = default;
    int refreshed = 0;
    void onRefresh() { ++refreshed; }
};
struct Mixin {
    virtual ~Mixin() = default;
    int mixed = 0;
};
// Mixin stands first and has data of its own, so the Screen part normally lies at another address
// than the whole object. Comparing raw owner pointers would then miss the match that the test
// below relies on.
struct HomeScreen : Mixin, Screen {};

TEST_F(MessageManagerTest, InheritedHandlersAndFreeFunctionsAreListeners) {
    HomeScreen home;
    bus.Subscribe(Event::MAN_CHANGE, &home, &HomeScreen::onRefresh);
    bus.Publish(Event::MAN_CHANGE);
    EXPECT_EQ(home.refreshed, 1);
    // Subscribed through HomeScreen and removed through Screen: both must come down to the same
    // owner and handler, or the second publish would raise refreshed to 2.
    bus.Unsubscribe(Event::MAN_CHANGE, static_cast<Screen*>(&home), &Screen::onRefresh);
    bus.Publish(Event::MAN_CHANGE);
    EXPECT_EQ(home.refreshed, 1);

    // A static member function cannot use the test's ordinary locals, so the counter is static. It
    // is set to 0 separately because it keeps its value when the test is repeated in one process.
    static int freeCalls = 0;
    freeCalls = 0;
    struct Free {
        static void onVideo() { ++freeCalls; }
    };
    bus.Subscribe(Event::ADS_LOTTERY, Listener::of(&Free::onVideo));
    bus.Publish(Event::ADS_LOTTERY);
    bus.Unsubscribe(Event::ADS_LOTTERY, Listener::of(&Free::onVideo));
    bus.Publish(Event::ADS_LOTTERY);
    EXPECT_EQ(freeCalls, 1);
}

TEST_F(MessageManagerTest, TheListOfAPublishIsFixedWhenItStarts) {
    // b is removed by the listener before it: it still runs in this publish only.
    bus.Subscribe(Event::COIN_UPDATE, Listener::of(this, "remover", [this] {
                      journal.push_back("remover");
                      // Neither change reaches the running publish: b still gets this event, and
                      // a, added here, waits for the next one.
                      bus.Unsubscribe(Event::COIN_UPDATE, &b, &Recorder::onEvent);
                      bus.Subscribe(Event::COIN_UPDATE, &a, &Recorder::onEvent);
                  }));
    bus.Subscribe(Event::COIN_UPDATE, &b, &Recorder::onEvent);
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "b"}));

    journal.clear();
    bus.Unsubscribe(Event::COIN_UPDATE, Listener::of(this, "remover", [] {}));
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(MessageManagerTest, ANestedPublishRunsToItsEndBeforeTheOuterGoesOn) {
    // Like the video item that clears its flag and publishes its own event again.
    bool pending = true;
    bus.Subscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, Listener::of(this, "item", [&] {
                      journal.push_back(pending ? "item:pending" : "item:idle");
                      if (!pending) return;
                      // Clearing the flag before publishing is what ends the recursion; the other
                      // way round the listener would call itself without end.
                      pending = false;
                      bus.Publish(Event::ADS_CHARACTOR_ITEM_VIDEO);
                  }));
    bus.Subscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, &a, &Recorder::onEvent);
    bus.Publish(Event::ADS_CHARACTOR_ITEM_VIDEO);
    // The outer publish logs item:pending, the nested one logs item:idle and a, and then the outer
    // goes on to its own a.
    EXPECT_EQ(journal, (std::vector<std::string>{"item:pending", "item:idle", "a", "a"}));
}

TEST_F(MessageManagerTest, PublishRetReturnsTheLastValueOrADefault) {
    // With no listener the result is the value-initialized return type: 0, false or a null
    // pointer. The argument 3 is not checked against anything.
    EXPECT_EQ(bus.PublishRet<int>(Event::EMPTY), 0);
    EXPECT_FALSE(bus.PublishRet<bool>(Event::EMPTY, 3));
    EXPECT_EQ(bus.PublishRet<Recorder*>(Event::EMPTY), nullptr);

    Recorder longer{"longer", &journal};
    bus.Subscribe(Event::EMPTY, &a, &Recorder::answer);
    bus.Subscribe(Event::EMPTY, &longer, &Recorder::answer);
    EXPECT_EQ(bus.PublishRet<int>(Event::EMPTY), 6);
    // The return type is part of the signature: Publish expects listeners that return nothing, so
    // these two are refused.
    EXPECT_THROW(bus.Publish(Event::EMPTY), std::logic_error) << "the listeners return a value";
}

TEST_F(MessageManagerTest, CarriesUpToFiveTypedArguments) {
    std::string seen;
    bus.Subscribe(
        Event::EMPTY,
        Listener::of(this, "five", [&](int i, const std::string& s, bool f, double d, char c) {
            seen = std::to_string(i) + s + (f ? "T" : "F") + std::to_string(d) + c;
        }));
    // The text is passed as a std::string object because arguments must have the listener's types,
    // reference and const aside. In the result std::to_string writes 0.5 with six decimals.
    bus.Publish(Event::EMPTY, 1, std::string("x"), true, 0.5, 'z');
    EXPECT_EQ(seen, "1xT0.500000z");
}

TEST_F(MessageManagerTest, AnotherSignatureFailsLoudlyAndCallsNobody) {
    bus.Subscribe(Event::STARS_UPDATE, &a, &Recorder::onStars);
    try {
        bus.Publish(Event::STARS_UPDATE);
        FAIL() << "published with no argument";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "MessageManager: event STARS_UPDATE takes (int), published with ()");
    }
    // No conversion takes place: a long is refused where the listener takes an int, although the
    // value 1 would fit.
    EXPECT_THROW(bus.Publish(Event::STARS_UPDATE, 1L), std::logic_error);
    EXPECT_THROW(bus.Publish(Event::STARS_UPDATE, 1, 2), std::logic_error);
    EXPECT_THROW(bus.Subscribe(Event::STARS_UPDATE, &b, &Recorder::onEvent), std::logic_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bus.listenerCount(Event::STARS_UPDATE), 1u);

    // Once the slot is empty again it takes any signature.
    bus.Unsubscribe(Event::STARS_UPDATE, &a, &Recorder::onStars);
    bus.Subscribe(Event::STARS_UPDATE, &b, &Recorder::onEvent);
    bus.Publish(Event::STARS_UPDATE);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(MessageManagerTest, AThrowingListenerEndsThatPublish) {
    bus.Subscribe(Event::COIN_UPDATE, &a, &Recorder::onEvent);
    // The exception reaches the caller of Publish; a has already run, while b, later in the list,
    // is not called.
    bus.Subscribe(Event::COIN_UPDATE,
                  Listener::of(this, "boom", [] { throw std::runtime_error("boom"); }));
    bus.Subscribe(Event::COIN_UPDATE, &b, &Recorder::onEvent);
    EXPECT_THROW(bus.Publish(Event::COIN_UPDATE), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(MessageManagerTest, AnEventOutsideTheEnumerationIsOutOfRange) {
    // The values sit just below the range, just above it and far above it; EventLength is a count,
    // so it is itself the first invalid event.
    for (int value : {-1, MessageManager::EventLength, 99}) {
        auto event = static_cast<Event>(value);
        EXPECT_THROW(bus.Publish(event), std::out_of_range) << value;
        EXPECT_THROW(bus.Subscribe(event, &a, &Recorder::onEvent), std::out_of_range) << value;
        EXPECT_THROW(bus.Unsubscribe(event, &a, &Recorder::onEvent), std::out_of_range) << value;
    }
    EXPECT_EQ(MessageManager::eventName(static_cast<Event>(99)), "Event(99)");
}

}  // namespace
}  // namespace fizzle
