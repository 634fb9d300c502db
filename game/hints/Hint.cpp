#include "game/hints/Hint.h"

#include <algorithm>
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

void Hint::updateHint(int updatedHint, std::string_view from) {
    PrefManager::Transaction change;
    PrefManager::setHintCount(countAfter("hints", PrefManager::getHintCount(), updatedHint, from));
    MessageManager::instance().Publish(Event::HINT_UPDATE);
}

void Hint::awake() {
    MessageManager::instance().Subscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::HINT_UPDATE, this, &Hint::onHintUpdate);
}

void Hint::start() {
    // The first number is set directly, so opening a screen neither counts up nor plays the gain
    // effects.
    hintCount = PrefManager::getHintCount();
    showCount(hintCount);
    layer = getCanvasLayers();
}

void Hint::onHintUpdate() {
    int stored = PrefManager::getHintCount();
    // With 3 shown and 5 stored this is a gain and gets sound, burst and pulse; with 3 shown and 2
    // stored the number just counts down.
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
    fizzle::countTo(*this, count_, hintCount, end, kCountTime,
                    [this](int value) { showCount(value); });
}

void Hint::showCount(int value) {
    TextExtension::SetLocalizedText(hintTxt.get(), std::to_string(value));
}

void Hint::spawnEffect() {
    fz::Vec2 at = anchor ? anchor->transform().position() : transform().position();
    // Above the counter's canvas.
    spawnCounterEffect(gameObject().scene(), effect.path, at, layer + 1);
}

void Hint::pulseIcon() {
    fizzle::pulseIcon(*this, pulse_, icon, kPulseScale, kPulseTime, kSettleTime);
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
