#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace fz {
class Animator;
}

namespace fizzle {

// Every scene change goes through here: the cover animation closes over the screen, the
// pre-load actions run, the scene loads while covered, and the cover opens once the
// awaited scene is there. Lives on the keep-alive object. The cover runs in real time, so
// a scene change also works while a dialog holds the game's time scale at 0. From the moment
// it starts to close until it has lifted, game time stands still: the scene left does not play
// on under it, and the new one starts when the player can see it.
class SceneAnimCoverManager : public fz::Behaviour {
public:
    // The live cover manager; null when there is none.
    static inline fz::Ref<SceneAnimCoverManager> Instance;

    // Real seconds after the uncover began by which the cover counts as lifted even if its
    // clip never said so.
    static constexpr double kUncoverBoundSeconds = 1.0;

    // Setting: the cover, with the triggers "start" (cover) and "end" (uncover); the end
    // of its covering clip calls onFadeOutEnd(), the end of its uncovering clip onUncovered().
    fz::Ref<fz::Animator> coverAnim;

    std::string sceneName;  // the scene being loaded
    bool isAnimating = false;

    // Run once, in order, at the next scene change when the screen is covered and just
    // before the load; then the list is empty again. Dialogs add to it.
    std::vector<std::function<void()>> actionBeforeLoadScene;

    // Through the live cover, or straight away (logged) when there is none, so headless
    // tools still move on.
    static void request(const std::string& name);
    // A scene change is under way: a new request now would be dropped.
    static bool isChangingScene() { return Instance && Instance->isAnimating; }
    // The cover is on screen, closing, closed or still lifting.
    static bool isCovering() { return Instance && Instance->coverHold_.holding(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Asks for a scene change; dropped while one is under way.
    void loadScene(const std::string& name);
    // Called by the cover animation when the screen is fully covered.
    void onFadeOutEnd();
    // Loads the requested scene, unpaused.
    void fadeIn();
    // Called by the cover animation when it has lifted: game time runs again.
    void onUncovered();

private:
    void onSceneLoaded(const std::string& name);
    void uncover();

    int loadedListener_ = 0;
    bool loadRequested_ = false;  // fadeIn asked for sceneName, no scene has loaded since
    fz::TimeHold coverHold_;
    double uncoverStartedAt_ = 0.0;  // unscaled time
};

}  // namespace fizzle
