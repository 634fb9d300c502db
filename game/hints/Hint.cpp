#include "game/hints/Hint.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/hints/HintEffect.h"
#include "game/localization/TextExtension.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

int addWithin(int count, int amount) {
    int64_t sum = static_cast<int64_t>(count) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void Hint::updateHint(int updatedHint, std::string_view from) {
    int stored = PrefManager::getHintCount();
    int next = addWithin(stored, updatedHint);
    if (static_cast<int64_t>(stored) + updatedHint < 0) {
        fz::logError("hints: {} from '{}' is more than the {} stored; 0 left", updatedHint, from,
                     stored);
    }
    PrefManager::setHintCount(next);
    MessageManager::instance().Publish(Event::HINT_UPDATE);
}

void Hint::awake() {
    MessageManager::instance().Subscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::start() {
    hintCount = PrefManager::getHintCount();
    showCount(hintCount);
    layer = getCanvasLayers();
}

void Hint::onHintUpdate() {
    int stored = PrefManager::getHintCount();
    if (hintCount < stored) {
        SoundManager::Instance().playSound(SoundManager::Sound::hints);
        spawnEffect();
        pulseIcon();
    }
    countTo(stored);
}

int Hint::getCanvasLayers() const {
    return enclosingCanvasOrder(transform());
}

void Hint::countTo(int end) {
    // A newer count takes over from where the running one has got to.
    count_.kill();
    count_ = fz::Tween::toInt([this] { return hintCount; },
                              [this](int value) {
                                  hintCount = value;
                                  showCount(value);
                              },
                              end, kCountTime)
                 .target(this);
}

void Hint::showCount(int value) {
    TextExtension::SetLocalizedText(hintTxt.get(), std::to_string(value));
}

void Hint::spawnEffect() {
    fz::Vec2 at = anchor ? anchor->transform().position() : transform().position();
    // Above the counter's canvas.
    spawnHintEffect(gameObject().scene(), effect.path, at, layer + 1);
}

void Hint::pulseIcon() {
    fz::GameObject* target = icon.get();
    if (!target) return;
    pulse_.kill();
    target->transform().setLocalScale({1.0f, 1.0f});
    fz::Ref<Hint> self(this);
    pulse_ = fz::Tween::scale(*target, kPulseScale, kPulseTime).onComplete([self] {
        Hint* hint = self.get();
        fz::GameObject* object = hint ? hint->icon.get() : nullptr;
        if (object) hint->pulse_ = fz::Tween::scale(*object, 1.0f, kSettleTime);
    });
}

namespace {
const fz::ComponentRegistration<Hint> registration("Hint", [](auto& type) {
    type.field("hintTxt", &Hint::hintTxt)
        .field("icon", &Hint::icon)
        .field("anchor", &Hint::anchor)
        .field("effect", &Hint::effect);
});
}  // namespace

}  // namespace fizzle
