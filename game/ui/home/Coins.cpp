/*
 * Keeps a coin counter in step with the stored balance. A change goes through the static
 * updateCoin, which stores the new sum before it publishes, because each subscribed counter takes
 * the balance from PrefManager and not from the event. onCoinUpdate then compares that balance
 * with coinCount to tell a gain from a spend.
 */
#include "game/ui/home/Coins.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/CounterEffects.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

}  // namespace

void Coins::updateCoin(int amount, std::string_view from) {
    PrefManager::setCoin(countAfter("coins", PrefManager::getCoin(), amount, from));
    MessageManager::instance().Publish(Event::COIN_UPDATE);
}

void Coins::awake() {
    MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::start() {
    // Shown at once, without counting or sound. Left at 0, the first update would count up from 0
    // and pass for a gain.
    coinCount = PrefManager::getCoin();
    showCount(coinCount);
    // Read once: spawnEffect adds 1 to this stored value and does not ask the canvas again.
    layer = getCanvasLayers();
}

void Coins::onCoinUpdate() {
    int balance = PrefManager::getCoin();
    // With 100 shown, a balance of 150 plays the gain effects, while 40 only counts down.
    if (coinCount < balance) {
        SoundManager::Instance().playSound(SoundManager::Sound::coins);
        spawnEffect();
        pulseIcon();
    }
    showTextEffect(balance);
}

void Coins::showTextEffect(int end) {
    countTo(*this, count_, coinCount, end, kCountTime, [this](int value) { showCount(value); });
}

int Coins::getCanvasLayers() const {
    return enclosingCanvasOrder(transform());
}

void Coins::showCount(int value) {
    TextExtension::SetLocalizedText(coinTxt.get(), std::to_string(value));
}

void Coins::spawnEffect() {
    fz::Vec2 at = anchor ? anchor->transform().position() : transform().position();
    // Above the counter's canvas.
    spawnCounterEffect(gameObject().scene(), effect.path, at, layer + 1);
}

void Coins::pulseIcon() {
    // The qualified name picks the namespace's helper; unqualified, this member would be found
    // first and hide it.
    fizzle::pulseIcon(*this, pulse_, icon, kPulseScale, kPulseTime, kSettleTime);
}

namespace {
const fz::ComponentRegistration<Coins> registration("Coins", [](auto& type) {
    type.field("coinTxt", &Coins::coinTxt)
        .field("icon", &Coins::icon)
        .field("anchor", &Coins::anchor)
        .field("effect", &Coins::effect);
});
}  // namespace

}  // namespace fizzle
