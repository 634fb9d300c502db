/*
 * Shows the promoted character in a dialog of its own and closes when that character is unlocked.
 * start dresses the figure through DialogManUnlock::redeal and places the effect relative to the
 * dialog's sorting order. MAN_PROMOTE_COIN_UNLOCK is bound to onRewardVideoComplete, so a coin
 * unlock and a direct call of that method take the same way out.
 */
#include "game/ui/characters/DialogLimitedSkin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
}

void DialogLimitedSkin::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                         &DialogLimitedSkin::onRewardVideoComplete);
}

void DialogLimitedSkin::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                           &DialogLimitedSkin::onRewardVideoComplete);
}

void DialogLimitedSkin::start() {
    Dialog::start();
    int order0 = sortingOrder();
    // Without a promoted character the figure keeps the sprites and orders of its template.
    if (auto promoted = ManStyleManager::instance().getPromoteMan()) {
        DialogManUnlock::redeal(man.get(), order0, promoted->manID);
    }
    fz::GameObject* effect = partical.get();
    if (auto* particles = effect ? effect->getComponent<fz::ParticleSystem>() : nullptr) {
        // Sets the order outright, unlike redeal, which adds to the template's own value.
        particles->setSortingOrder(order0 + 1);
    }
}

void DialogLimitedSkin::Close() {
    Dialog::Close();
}

void DialogLimitedSkin::onRewardVideoComplete() {
    // A closed copy stays in the scene until it changes; only the open one closes.
    if (!isClosed()) Close();
}

namespace {
const fz::ComponentRegistration<DialogLimitedSkin> registration(
    "DialogLimitedSkin", [](auto& type) {
        Dialog::addFields(type);
        type.field("man", &DialogLimitedSkin::man).field("partical", &DialogLimitedSkin::partical);
    });
}  // namespace

}  // namespace fizzle
