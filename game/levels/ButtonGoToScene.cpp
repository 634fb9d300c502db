#include "game/levels/ButtonGoToScene.h"

#include "game/levels/SceneAnimCoverManager.h"

namespace fizzle {

void ButtonGoToScene::OnClick() {
    SceneAnimCoverManager::request(scene);
}

void ButtonGoToScene::update() {
    if (!acceptKeyBack || !backKeyWentDown || !backKeyWentDown()) return;
    // An open dialog handles the back key itself.
    if (isDialogShowing && isDialogShowing()) return;
    OnClick();
}

}  // namespace fizzle
