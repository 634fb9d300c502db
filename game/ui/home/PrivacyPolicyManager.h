#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"
#include "game/levels/BaseController.h"

namespace fz {
class Button;
class GameObject;
}  // namespace fz

namespace fizzle {

// The consent scene's controller: asks once for consent to the privacy policy and goes on to
// the home screen; with consent stored it goes on at once, without showing anything.
class PrivacyPolicyManager : public BaseController {
public:
    // The stored key: 1 (or absent) asks for consent, any other value means it was given.
    static constexpr std::string_view PRIVACYPPSKEY = "PRIVACYPPSKEY";

    // Template settings.
    fz::Ref<fz::GameObject> PrivacyPolicy;  // the consent panel, inactive in the scene
    fz::Ref<fz::Button> acceptPrivacy;
    fz::Ref<fz::Button> viewPrivacyPolicy;
    std::string PrivacyURL;  // the policy page, http or https

    void start() override;
    void onDestroy() override;

    // Goes to "Home", then stores the consent.
    void onAccept();
    // Opens the policy page in the system browser, once per press.
    void onViewPolicy();

private:
    fz::ClickEvent::Id acceptListener_ = 0;
    fz::ClickEvent::Id viewListener_ = 0;
};

}  // namespace fizzle
