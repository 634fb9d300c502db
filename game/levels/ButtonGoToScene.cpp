/*
 * A click and the back key, polled in update, end in the same OnClick, which asks the scene cover
 * for the scene.
 */
#include "game/levels/ButtonGoToScene.h"

#include "engine/core/ComponentRegistry.h"
#include "game/levels/SceneAnimCoverManager.h"

namespace fizzle {

void ButtonGoToScene::OnClick() {
    SceneAnimCoverManager::request(scene);
}

void ButtonGoToScene::update() {
    // An empty backKeyWentDown counts as not pressed; calling it empty would throw.
    if (!acceptKeyBack || !backKeyWentDown || !backKeyWentDown()) return;
    // An open dialog handles the back key itself.
    if (isDialogShowing && isDialogShowing()) return;
    OnClick();
}

namespace {
const fz::ComponentRegistration<ButtonGoToScene> registration("ButtonGoToScene", [](auto& type) {
    type.field("scene", &ButtonGoToScene::scene)
        .field("acceptKeyBack", &ButtonGoToScene::acceptKeyBack);
});
}  // namespace

}  // namespace fizzle
