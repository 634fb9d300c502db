#include "game/ui/home/Coins.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    int before = PrefManager::getCoin();
    int after = countAfter("coins", before, amount, from);
    PrefManager::setCoin(after);
    // Both within 0..INT_MAX: the difference fits. Kept around a nested update of a listener.
    int outer = std::exchange(change_, after - before);
    MessageManager::instance().Publish(Event::COIN_UPDATE);
    change_ = outer;
}

void Coins::awake() {
    MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
}

void Coins::start() {
    coinCount = PrefManager::getCoin();
    showCount(coinCount);
    layer = getCanvasLayers();
    if (fz::GameObject* popup = gain.get()) {
        if (auto* rect = popup->getComponent<fz::RectTransform>()) {
            gainHome_ = rect->anchoredPosition();
        }
        popup->setActive(false);
    }
}

void Coins::onCoinUpdate() {
    int balance = PrefManager::getCoin();
    if (!gameObject().activeInHierarchy()) {
        // Out of sight (a dialog over it hides it): no sound or burst for nobody to see.
        count_.kill();
        coinCount = balance;
        showCount(balance);
        return;
    }
    if (coinCount < balance) {
        SoundManager::Instance().playSound(SoundManager::Sound::coins);
        spawnEffect();
        pulseIcon();
    }
    if (change_ > 0 && gain) {
        TextExtension::SetLocalizedText(gainTxt.get(), "+" + std::to_string(change_));
        popGain(*this, gain_, gain, gainHome_);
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
        .field("effect", &Coins::effect)
        .field("gain", &Coins::gain)
        .field("gainTxt", &Coins::gainTxt);
});
}  // namespace

}  // namespace fizzle
