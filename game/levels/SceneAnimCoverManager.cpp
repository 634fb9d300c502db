#include "game/levels/SceneAnimCoverManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace fizzle {

namespace {
fz::SceneManager& sceneManagerOf(const fz::Behaviour& behaviour) {
    return behaviour.gameObject().scene().engine().sceneManager();
}
}  // namespace

void SceneAnimCoverManager::request(const std::string& name) {
    if (SceneAnimCoverManager* cover = Instance.get()) {
        cover->loadScene(name);
        return;
    }
    if (!fz::Engine::exists()) {
        fz::logError("no engine running to load '{}'", name);
        return;
    }
    fz::logInfo("no scene cover to load '{}' behind; loading it directly", name);
    fz::Time::timeScale = 1.0f;
    fz::SceneManager::loadScene(name);
}

void SceneAnimCoverManager::awake() {
    Instance = this;
    loadedListener_ = sceneManagerOf(*this).addLoadedListener(
        [this](const std::string& name) { onSceneLoaded(name); });
    if (coverAnim) {
        coverAnim->addEventListener(
            "onFadeOutEnd", [this] { onFadeOutEnd(); }, this);
        coverAnim->addEventListener(
            "onUncovered", [this] { onUncovered(); }, this);
    } else {
        fz::logError("{}: the scene cover has no animator; scenes change uncovered",
                     gameObject().name());
    }
}

void SceneAnimCoverManager::onDestroy() {
    sceneManagerOf(*this).removeLoadedListener(loadedListener_);
    if (coverAnim) coverAnim->removeEventListeners(this);
    coverHold_.release();
    if (Instance == this) Instance.reset();
}

void SceneAnimCoverManager::loadScene(const std::string& name) {
    if (isAnimating) return;
    isAnimating = true;
    sceneName = name;
    coverHold_ = fz::TimeHold::take();
    if (coverAnim) {
        coverAnim->setTrigger("start");
    } else {
        onFadeOutEnd();  // nothing to wait for
    }
}

void SceneAnimCoverManager::onFadeOutEnd() {
    // Taken first: an action may queue work for the next scene change.
    auto actions = std::move(actionBeforeLoadScene);
    actionBeforeLoadScene.clear();
    for (auto& action : actions) {
        if (action) action();
    }
    fadeIn();
}

void SceneAnimCoverManager::fadeIn() {
    fz::Time::timeScale = 1.0f;
    loadRequested_ = true;
    fz::SceneManager::loadScene(sceneName);
}

void SceneAnimCoverManager::onSceneLoaded(const std::string& name) {
    loadRequested_ = false;
    // Another scene (loaded past the cover) leaves it closed.
    if (isAnimating && name == sceneName) uncover();
}

void SceneAnimCoverManager::update() {
    if (coverHold_.holding() && !isAnimating &&
        fz::Time::unscaledTime() - uncoverStartedAt_ >= kUncoverBoundSeconds) {
        fz::logError("the scene cover did not report that it lifted; the game goes on");
        onUncovered();
    }
    // The load was carried out and nothing loaded: the scene does not exist (logged by the
    // scene manager). Open the cover on the scene still there rather than stay shut for good.
    if (loadRequested_ && !sceneManagerOf(*this).hasPendingLoad()) {
        fz::logError("scene '{}' could not be loaded; uncovering the current scene", sceneName);
        loadRequested_ = false;
        uncover();
    }
}

void SceneAnimCoverManager::uncover() {
    isAnimating = false;
    uncoverStartedAt_ = fz::Time::unscaledTime();
    if (coverAnim) {
        coverAnim->setTrigger("end");
    } else {
        onUncovered();
    }
}

void SceneAnimCoverManager::onUncovered() {
    // A new scene change may have begun meanwhile: its cover holds on.
    if (!isAnimating) coverHold_.release();
}

namespace {
const fz::ComponentRegistration<SceneAnimCoverManager> registration(
    "SceneAnimCoverManager",
    [](auto& type) { type.field("coverAnim", &SceneAnimCoverManager::coverAnim); });
}  // namespace

}  // namespace fizzle
