#include "game/ui/Dialog.h"

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/SoundManager.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {
constexpr const char* kIdleState = "Idle";
}

bool Dialog::waitsForVideo() {
    if (!isRewardedVideoPending || !isRewardedVideoPending()) return false;
    fz::logInfo("a rewarded video's result is due; the dialog waits for it");
    return true;
}

void Dialog::awake() {
    if (!anim) anim = getComponent<fz::Animator>();
}

void Dialog::start() {
    selfCompleteListener_ = onDialogCompleteClosed.add([this] { OnDialogCompleteClosed(); });
    if (fz::Canvas* own = canvas()) own->worldCamera = fz::Camera::main();
}

void Dialog::update() {
    if (!closeOnBack || !fz::Input::backKeyDown() || waitsForVideo()) return;
    DialogController* controller = DialogController::instance.get();
    // Kinds, not identities: two open dialogs of the same kind both take the key.
    if (controller && controller->isTopDialog(dialogType)) OnBackPressed();
}

void Dialog::Show() {
    if (!showCalled && playsPopupSound()) {
        SoundManager::Instance().playSound(SoundManager::Sound::popup);
    }
    closed_ = false;
    gameObject().setActive(true);
    // Shown again from the stack, it keeps the pose it had: no second show animation.
    if (anim && IsIdle() && !showedAnim) {
        showedAnim = true;
        anim->setTrigger("show");
    }
    if (!showCalled) {
        showCalled = true;
        TimeScalePre = fz::Time::timeScale;
        fz::Time::timeScale = 0.0f;
    }
}

void Dialog::OnBackPressed() {
    Close();
}

void Dialog::Close() {
    if (closed_) return;
    closed_ = true;
    // A dialog that never showed never paused anything.
    if (showCalled) fz::Time::timeScale = TimeScalePre;
    // Mid-way through its show animation a dialog goes at once, without the hide clip.
    if (canPlayHideClip()) {
        startHideClip();
    } else {
        if (anim) anim->resetTrigger("show");
        DoClose();
    }
    onDialogClosed.invoke(*this);
}

void Dialog::DoClose() {
    gameObject().setActive(false);
    onDialogCompleteClosed.invoke();
}

void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.remove(selfCompleteListener_);
    selfCompleteListener_ = 0;
}

void Dialog::Hide() {
    gameObject().setActive(false);
}

void Dialog::setCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    if (covered) {
        for (fz::GameObject* part : headerParts()) {
            if (!part->activeSelf()) continue;
            part->setActive(false);
            hiddenHeader_.emplace_back(part);
        }
        return;
    }
    for (const auto& part : hiddenHeader_) fz::setActive(part, true);
    hiddenHeader_.clear();
}

std::vector<fz::GameObject*> Dialog::headerParts() const {
    std::vector<fz::GameObject*> parts;
    if (!header.empty()) {
        for (const auto& part : header) {
            if (fz::GameObject* object = part.get()) parts.push_back(object);
        }
        return parts;
    }
    const fz::GameObject& panel = anim ? anim->gameObject() : gameObject();
    for (fz::Transform* child : panel.transform().children()) {
        const std::string& name = child->gameObject().name();
        if (name == "Ribbon" || name == "Close") parts.push_back(&child->gameObject());
    }
    return parts;
}

bool Dialog::IsIdle() const {
    return anim && anim->isInState(kIdleState);
}

bool Dialog::isSettled() const {
    if (!showCalled || closed_ || !gameObject().activeInHierarchy()) return false;
    return !anim || (IsIdle() && !anim->isTriggerSet("show"));
}

fz::Canvas* Dialog::canvas() const {
    if (auto* own = getComponent<fz::Canvas>()) return own;
    return gameObject().getComponentInChildren<fz::Canvas>(true);
}

int Dialog::sortingOrder() const {
    fz::Canvas* own = canvas();
    return own ? own->sortingOrder() : 0;
}

void Dialog::setSortingOrder(int order) {
    if (fz::Canvas* own = canvas()) own->setSortingOrder(order);
}

bool Dialog::playsPopupSound() const {
    switch (dialogType) {
        case DialogType::Loading:
        case DialogType::win:
        case DialogType::lose:
        case DialogType::lotteryTripple:
            return false;
        default:
            return true;
    }
}

bool Dialog::canPlayHideClip() const {
    // A show trigger not yet taken counts as the show animation playing.
    return anim && IsIdle() && !anim->isTriggerSet("show") && !hidingAnimation.empty();
}

void Dialog::startHideClip() {
    anim->setTrigger("hide");
    // Real time, and no owner: the dialog may be gone when it fires, which the weak
    // handle notices.
    fz::Ref<Dialog> self(this);
    fz::Timer::delay(anim->stateLength(hidingAnimation),
                     [self] {
                         Dialog* dialog = self.get();
                         if (dialog && dialog->isClosed()) dialog->DoClose();
                     },
                     {.useRealTime = true});
}

namespace {
const fz::ComponentRegistration<Dialog> registration("Dialog", Dialog::addFields<Dialog>);
}  // namespace

}  // namespace fizzle
