/*
 * Keeps a text widget in step with the current language. On awake it subscribes to the language
 * service and fills the text once; each later change runs the same refresh, until onDestroy ends
 * the subscription.
 */
#include "game/localization/LocalizationText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"

namespace fizzle {

void LocalizationText::awake() {
    subscription_ = LocalizationManager::instance().subscribe([this] { setLocalizeText(); });
    setLocalizeText();
}

void LocalizationText::onDestroy() {
    // The listener captures this, so it must not outlive the component; 0 means nothing was
    // subscribed.
    if (subscription_ != 0) LocalizationManager::instance().unsubscribe(subscription_);
    subscription_ = 0;
}

void LocalizationText::setLocalizeText() {
    auto* text = getComponent<fz::Text>();
    if (!text) return;
    TextExtension::SetLocalizedText(text, LocalizationManager::instance().getLocalizeString(key));
}

namespace {
const fz::ComponentRegistration<LocalizationText> registration("LocalizationText", [](auto& type) {
    type.field("key", &LocalizationText::key);
});
}  // namespace

}  // namespace fizzle
