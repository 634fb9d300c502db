/*
 * Keeps one body part's sprite in step with the selected character. awake subscribes to the
 * selection event and onDestroy unsubscribes with the same owner and handler; start and each event
 * run dress, which looks up this key for the current manID.
 */
#include "game/characters/ManSkin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"

namespace fizzle {

void ManSkin::awake() {
    MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, this,
                                         &ManSkin::onManChange);
}

void ManSkin::start() {
    dress();
}

void ManSkin::onDestroy() {
    MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, this,
                                           &ManSkin::onManChange);
}

void ManSkin::onManChange() {
    dress();
}

void ManSkin::dress() {
    auto* renderer = getComponent<fz::SpriteRenderer>();
    if (!renderer) return;
    ManStyleManager& styles = ManStyleManager::instance();
    // The lookup gives null for a missing skin, and that null is handed on unchanged.
    renderer->setSprite(styles.getSkinSprite(key, styles.manID));
}

namespace {
const fz::ComponentRegistration<ManSkin> registration("ManSkin", [](auto& type) {
    type.field("key", &ManSkin::key);
});
}  // namespace

}  // namespace fizzle
