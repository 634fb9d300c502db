/*
 * Asks for consent while the stored key is 1, and otherwise requests the Home scene at once. The
 * asking path connects the two buttons to onAccept and onViewPolicy and keeps the listener ids,
 * which onDestroy needs to take them off again. Only accepting stores the consent; viewing the
 * policy leaves the panel as it is.
 */
#include "game/ui/home/PrivacyPolicyManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/device/Device.h"
#include "engine/ui/Button.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/SceneAnimCoverManager.h"

namespace fizzle {

void PrivacyPolicyManager::start() {
    if (PrefManager::getPrivacyPolicyKey() != 1) {
        SceneAnimCoverManager::request("Home");
        return;
    }
    // Each reference is tested on its own, so a scene that lacks one of them still gets the rest.
    if (fz::GameObject* panel = PrivacyPolicy.get()) {
        panel->setActive(true);
        // It pops in like a dialog, when it has the dialog animation.
        if (auto* anim = panel->getComponentInChildren<fz::Animator>()) anim->setTrigger("show");
    }
    // The callback holds a plain this, so the id has to be kept: a listener left on a button that
    // outlives this controller would call into a destroyed object.
    if (fz::Button* accept = acceptPrivacy.get())
        acceptListener_ = accept->onClick.add([this] { onAccept(); });
    if (fz::Button* view = viewPrivacyPolicy.get())
        viewListener_ = view->onClick.add([this] { onViewPolicy(); });
    // The consent screen is silent; the home screen starts the music again.
    SoundManager::Instance().stopBg();
}

void PrivacyPolicyManager::onDestroy() {
    if (fz::Button* accept = acceptPrivacy.get()) accept->onClick.remove(acceptListener_);
    if (fz::Button* view = viewPrivacyPolicy.get()) view->onClick.remove(viewListener_);
}

void PrivacyPolicyManager::onAccept() {
    SceneAnimCoverManager::request("Home");
    PrefManager::setPrivacyPolicyAccepted();
}

void PrivacyPolicyManager::onViewPolicy() {
    fz::Device::openURL(PrivacyURL);
}

namespace {
const fz::ComponentRegistration<PrivacyPolicyManager> registration(
    "PrivacyPolicyManager", [](auto& type) {
        // Adds the settings BaseController brings; the list below names only this class's own.
        BaseController::addFields(type);
        type.field("PrivacyPolicy", &PrivacyPolicyManager::PrivacyPolicy)
            .field("acceptPrivacy", &PrivacyPolicyManager::acceptPrivacy)
            .field("viewPrivacyPolicy", &PrivacyPolicyManager::viewPrivacyPolicy)
            .field("PrivacyURL", &PrivacyPolicyManager::PrivacyURL);
    });
}  // namespace

}  // namespace fizzle
