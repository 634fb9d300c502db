#include "game/ui/home/Coins.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/localization/TextExtension.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

int saturatingAdd(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void Coins::updateCoin(int amount, std::string_view /*from*/) {
    PrefManager::setCoin(saturatingAdd(PrefManager::getCoin(), amount));
    MessageManager::instance().Publish(Event::COIN_UPDATE);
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
}

void Coins::onCoinUpdate() {
    int balance = PrefManager::getCoin();
    if (coinCount < balance) {
        SoundManager::Instance().playSound(SoundManager::Sound::coins);
        spawnEffect();
        pulseIcon();
    }
    showTextEffect(balance);
}

void Coins::showTextEffect(int end) {
    // A newer count takes over from where the running one has got to.
    count_.kill();
    count_ = fz::Tween::toInt([this] { return coinCount; },
                              [this](int value) {
                                  coinCount = value;
                                  showCount(value);
                              },
                              end, kCountTime)
                 .target(this);
}

int Coins::getCanvasLayers() const {
    for (const fz::Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().getComponent<fz::Canvas>())
            return canvas->sortingOrder();
    }
    return 0;
}

void Coins::showCount(int value) {
    TextExtension::SetLocalizedText(coinTxt.get(), std::to_string(value));
}

void Coins::spawnEffect() {
    if (effect.empty()) return;
    fz::Vec2 at = anchor ? anchor->transform().position() : transform().position();
    fz::GameObject* copy =
        fz::SceneLoader::instantiate(gameObject().scene(), effect.path, at, 0.0f, nullptr);
    if (!copy) return;  // the loader has logged why

    // Above the counter's canvas; the copy goes once its last particle has died.
    float life = 0.0f;
    auto sort = [&](fz::GameObject& object) {
        auto* particles = object.getComponent<fz::ParticleSystem>();
        if (!particles) {
            fz::logError("{}: '{}' of the coin effect has no particle system", effect.path,
                         object.name());
            return;
        }
        particles->setSortingOrder(layer + 1);
        life = std::max(life, particles->duration + particles->startLifetime.max);
    };
    sort(*copy);
    for (fz::Transform* child : copy->transform().children()) sort(child->gameObject());

    fz::Ref<fz::GameObject> gone(copy);
    fz::Timer::delay(life,
                     [gone] {
                         if (fz::GameObject* object = gone.get()) object->scene().destroy(object);
                     },
                     {.useRealTime = true, .owner = copy});
}

void Coins::pulseIcon() {
    fz::GameObject* target = icon.get();
    if (!target) return;
    pulse_.kill();
    fz::Ref<Coins> self(this);
    pulse_ = fz::Tween::scale(*target, kPulseScale, kPulseTime).onComplete([self] {
        Coins* coins = self.get();
        fz::GameObject* object = coins ? coins->icon.get() : nullptr;
        if (object) coins->pulse_ = fz::Tween::scale(*object, 1.0f, kSettleTime);
    });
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
