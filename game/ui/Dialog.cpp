#include "game/ui/Dialog.h"

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/SoundManager.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {
constexpr const char* kIdleState = "Idle";
}

void Dialog::awake() {
    if (!anim) anim = getComponent<fz::Animator>();
}

void Dialog::start() {
    selfCompleteListener_ = onDialogCompleteClosed.add([this] { OnDialogCompleteClosed(); });
    if (fz::Canvas* own = canvas()) own->worldCamera = fz::Camera::main();
}

void Dialog::update() {
    if (!closeOnBack || !fz::Input::backKeyDown()) return;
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
