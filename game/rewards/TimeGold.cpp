/*
 * Shows a coin pile that grows with real time and pays it out on a claim. On start the budget is
 * turned into a fill time and a rate per circle; after that each frame runs setValue, which
 * derives the accrued time from the clock and the stored begin time and refreshes the labels, the
 * ring and the effects from it. A claim restarts the stored clock and either adds the coins
 * directly or hands them to the triple offer.
 */
#include "game/rewards/TimeGold.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"
#include "game/core/TimeUtil.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

// A freshly constructed RemoteConfig supplies the fallback values, and each setting is replaced on
// its own.
TimeGold::Budget TimeGold::budget() {
    const RemoteConfig defaults;
    const RemoteConfig& config = RemoteConfig::Instance();
    Budget b{config.timeGold_total, config.timeGold_count};
    // Both limits protect the divisions in start: a count of 0 would divide by zero, and one above
    // 8640 would give a fill shorter than 10 seconds, hence zero circles to spread the coins over.
    if (b.count < kMinCount || b.count > kMaxCount) {
        fz::logError("timeGold_count {} is outside {}..{}; using {}", b.count, kMinCount, kMaxCount,
                     defaults.timeGold_count);
        b.count = defaults.timeGold_count;
    }
    // A negative budget would take coins away with every claim.
    if (b.total < 0) {
        fz::logError("timeGold_total {} is negative; using {}", b.total, defaults.timeGold_total);
        b.total = defaults.timeGold_total;
    }
    return b;
}

std::span<const TimeGold::Button::Entry> TimeGold::buttonHandlers() {
    static const std::array<Button::Entry, 1> handlers{{{"onClaim", &TimeGold::onClaim}}};
    return handlers;
}

void TimeGold::start() {
    budget_ = budget();
    maxTime = kSecondsPerDay / budget_.count;
    // With a total of 43200 and a count of 2, a fill takes 43200 seconds, or 4320 circles, and
    // holds 21600 coins, so each circle adds 5. The circle count is a whole number, so leftover
    // seconds at the end of a fill add no coins.
    oneCircleAddCoin = (static_cast<float>(budget_.total) / static_cast<float>(budget_.count)) /
                       static_cast<float>(maxTime / oneCircleTime);
    timeStart = PrefManager::getTimeGoldBeginTime();
    canvasLayer = getCanvasLayers();
    // Until this is set, update and onClaim do nothing, as the budget and the rate are not ready.
    started_ = true;
    setValue();
}

void TimeGold::update() {
    if (started_) setValue();
}

void TimeGold::onDisable() {
    // The full effect lives at the scene's root; it goes with the widget it belongs to.
    dropFullEffect();
}

void TimeGold::setValue() {
    // A clock set back before the begin time reads an empty pile, never a negative one.
    double d = TimeUtil::GetCurrentTimeInDouble() - timeStart;
    timeUsed = std::clamp(d, 0.0, static_cast<double>(maxTime));
    // These calls need the new timeUsed, and the claim label below needs the coinAdd that
    // setCoinValue stores, so the order matters.
    setTimeLeftValue();
    setCoinValue();
    if (fz::Text* label = claim.get()) {
        label->gameObject().setActive(coinAdd >= wholeCircleCoins());
    }
    fz::setActive(shine, isFull());
    if (fz::Image* ring = progress.get()) {
        // At 47 seconds the remainder is 7, so the ring is filled to 0.7.
        ring->setFillAmount(static_cast<float>(std::fmod(timeUsed, oneCircleTime) / oneCircleTime));
    }
}

std::string TimeGold::timeLeftText(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string TimeGold::coinText(int coins) {
    // Digits are cut off, not rounded: 1999 reads "1.9k" and 1050 reads "1.0k".
    if (coins >= 1000) return fmt::format("{}.{}k", coins / 1000, coins % 1000 / 100);
    return fmt::format("{}", coins);
}

void TimeGold::setTimeLeftValue() {
    if (isFull()) {
        TextExtension::SetLocalizedText(time.get(),
                                        LocalizationManager::instance().getLocalizeString("full"));
        return;
    }
    auto left = static_cast<int>(maxTime - timeUsed);
    TextExtension::SetLocalizedText(time.get(), timeLeftText(left));
}

void TimeGold::setCoinValue() {
    // Only finished circles count: 47 seconds make 4 circles, which at 5 coins each is 20. The
    // result is rounded up, so 3 circles at 0.5 give 2 coins.
    int circles = static_cast<int>(timeUsed) / oneCircleTime;
    // Single precision, as the rate is: a full default pile comes to just under 2000.
    auto next = static_cast<int>(std::ceil(oneCircleAddCoin * static_cast<float>(circles)));
    fz::GameObject* anchor = particalAnchor.get();
    fz::Scene& scene = gameObject().scene();
    // A coinAdd of 0 means nothing has been shown yet or a claim has just emptied the pile, so the
    // first value appears without an effect. The step that fills the pile goes to the branch below
    // instead.
    if (coinAdd != 0 && coinAdd != next && !isFull()) {
        if (anchor) {
            spawnCounterEffect(scene, particalOne.path, anchor->transform().position(),
                               canvasLayer + 1);
        }
    } else if (isFull() && !fullParitcal && anchor && !particalFull.empty()) {
        // This runs every frame while the pile is full; the reference kept in fullParitcal stops a
        // second effect from being made.
        fz::GameObject* effect =
            fz::SceneLoader::instantiate(scene, particalFull.path, anchor->transform().position());
        if (effect) {
            for (auto* particles : effect->getComponentsInChildren<fz::ParticleSystem>(true)) {
                // The canvas order is added to the effect's own orders, which keeps its parts in
                // the same order among themselves.
                particles->setSortingOrder(particles->sortingOrder() + canvasLayer);
            }
            for (auto* sprite : effect->getComponentsInChildren<fz::SpriteRenderer>(true)) {
                sprite->setSortingOrder(sprite->sortingOrder() + canvasLayer);
            }
            fullParitcal = effect;
        }
    }
    coinAdd = next;
    TextExtension::SetLocalizedText(value.get(), coinText(coinAdd));
}

int TimeGold::getCanvasLayers() const {
    return enclosingCanvasOrder(transform());
}

void TimeGold::dropFullEffect() {
    if (fz::GameObject* effect = fullParitcal.get()) effect->scene().destroy(effect);
    fullParitcal = nullptr;
}

void TimeGold::onClaim() {
    if (!started_ || coinAdd < wholeCircleCoins()) return;
    dropFullEffect();
    PrefManager::setTimeGoldBeginTime();
    // Read back from the store so that the running widget and a later start count from the same
    // moment.
    timeStart = PrefManager::getTimeGoldBeginTime();
    // Half of one full fill, in whole coins: a total of 43200 over 2 fills gives 10800.
    int half = budget_.total / budget_.count / 2;
    if (coinAdd >= half) {
        // The offer pays; the next frame recomputes the pile from the restarted clock.
        DialogLotteryTripple::open(coinAdd);
    } else {
        Coins::updateCoin(coinAdd, "timeGold");
        // Emptied at once instead of on the next frame, which also keeps setCoinValue from playing
        // the counter effect for the drop.
        coinAdd = 0;
    }
}

namespace {

constexpr const char* kButtonType = "TimeGoldButton";

// Only the template's references are registered; the rate, the times and the coin count are worked
// out at run time.
const fz::ComponentRegistration<TimeGold> registration("TimeGold", [](auto& type) {
    type.field("time", &TimeGold::time)
        .field("value", &TimeGold::value)
        .field("claim", &TimeGold::claim)
        .field("progress", &TimeGold::progress)
        .field("shine", &TimeGold::shine)
        .field("particalOne", &TimeGold::particalOne)
        .field("particalFull", &TimeGold::particalFull)
        .field("particalAnchor", &TimeGold::particalAnchor);
});

const fz::ComponentRegistration<TimeGold::Button> buttonRegistration(kButtonType, [](auto& type) {
    TimeGold::Button::addFields(type, kButtonType);
});

}  // namespace

}  // namespace fizzle
