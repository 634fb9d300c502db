/*
 * Turns new touches into removed objects or useless taps. Each frame update passes every touch
 * that has just begun to handleTouch, which looks up the colliders under that point and walks them
 * until tryDismiss takes the tap. A removal is announced through onDismiss, which the fail
 * detector listens to, while hits on untagged objects feed a short-lived counter that can bring up
 * the hint.
 */
#include "game/play/ClickDismiss.h"

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SoundManager.h"
#include "game/play/Balloon.h"
#include "game/play/Constants.h"
#include "game/play/UselessClickHint.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

bool overUI(fz::Vec2 screenPoint) {
    fz::EventSystem* events = fz::EventSystem::current();
    return events && events->raycast(screenPoint) != nullptr;
}

}  // namespace

void ClickDismiss::start() {
    hintHelper = gameObject().scene().findObjectOfType<HintReplay>();
}

void ClickDismiss::update() {
    for (const fz::Touch& touch : fz::Input::touches()) {
        if (touch.phase == fz::TouchPhase::Began) handleTouch(touch.position);
    }
}

void ClickDismiss::handleTouch(fz::Vec2 screenPoint) {
    // A dialog over the level owns the screen, and a tap on a widget is the widget's.
    if (DialogController::isAnyDialogShowing() || overUI(screenPoint)) return;
    fz::Camera* camera = fz::Camera::main();
    if (!camera) return;
    fz::Vec2 world = camera->screenToWorld(screenPoint);
    for (fz::Collider2D* hit : fz::Physics2D::overlapPointAll(world)) {
        if (!hit) continue;
        fz::GameObject& object = hit->gameObject();
        if (object.compareTag(Constants::Tag::Tag_Clickable)) {
            // A refusal does not end the walk: during a replay the expected object may lie under
            // another clickable one.
            if (tryDismiss(object)) return;
        } else if (!object.compareTag(Constants::Tag::Tag_Clickable_movable)) {
            // A press on a movable object is the start of a drag, not a useless tap.
            countUselessClick();
        }
    }
}

bool ClickDismiss::tryDismiss(fz::GameObject& object) {
    HintReplay* hint = hintHelper.get();
    // check advances the replay when it accepts, so it is called once per candidate, and only
    // during a replay.
    if (hint && hint->inHint() && !hint->check(object)) return false;
    if (!particles.empty()) fz::instantiate(particles.path, object.transform().position());
    if (auto* self = object.getComponent<ClickSelfHandler>()) {
        // This path returns before the sound and onDismiss, so a self-handling object does not
        // lower a detector's clickableCount.
        self->onClick();
        return true;
    }
    object.setActive(false);
    bool balloon = object.getComponent<Balloon>() != nullptr;
    SoundManager::Instance().playSound(balloon ? SoundManager::Sound::ballon
                                               : SoundManager::Sound::redClick);
    // Listeners run last and find the object already inactive.
    onDismiss.invoke(object);
    return true;
}

void ClickDismiss::countUselessClick() {
    ++uselessClickCount;
    // Every useless tap expires on its own timer, which makes the window slide. Taps at 0, 1.5 and
    // 2.5 s reach only 2, because the first expired at 2 s; another at 3 s makes 3 and shows the
    // hint.
    fz::Timer::delay(kUselessWindowSeconds, [this] { --uselessClickCount; }, {.owner = this});
    if (uselessClickCount >= kUselessTapsForHint) {
        if (UselessClickHint* hint = uselessClickHint.get()) hint->showHint();
    }
}

namespace {

const fz::ComponentRegistration<ClickDismiss> registration("ClickDismiss", [](auto& type) {
    type.field("uselessClickHint", &ClickDismiss::uselessClickHint)
        .field("particles", &ClickDismiss::particles);
});

}  // namespace

}  // namespace fizzle
