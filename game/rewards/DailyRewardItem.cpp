#include "game/rewards/DailyRewardItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/PrefManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/rewards/DialogDailyReward.h"

namespace fizzle {

void DailyRewardItem::start() {
    init();
}

void DailyRewardItem::init() {
    TextExtension::SetLocalizedText(
        day.get(), LocalizationManager::instance().getLocalizeStringFormat("Day", index + 1));
    showLook(DialogDailyReward::dayLook(index));
    setValue();
}

void DailyRewardItem::showLook(Look look) {
    if (look == Look::claimed) {
        showClaimed();
        return;
    }
    restoreColors();
    if (fz::Image* back = bg.get())
        back->setSprite(look == Look::claimable ? canClaim : futureClaim);
}

void DailyRewardItem::showClaimed() {
    if (fz::Image* back = bg.get()) back->setSprite(hasClaimed);
    changeColors();
}

void DailyRewardItem::changeColors() {
    bool first = alphas_.empty();
    auto fade = [&](fz::Graphic* graphic) {
        if (first) alphas_.push_back(graphic ? graphic->color().a : 1.0f);
        if (!graphic) return;
        fz::Color c = graphic->color();
        c.a = kClaimedAlpha;
        graphic->setColor(c);
    };
    for (const auto& image : imgs) fade(image.get());
    for (const auto& text : txts) fade(text.get());
}

void DailyRewardItem::restoreColors() {
    if (alphas_.empty()) return;
    size_t next = 0;
    auto restore = [&](fz::Graphic* graphic) {
        float alpha = next < alphas_.size() ? alphas_[next] : 1.0f;
        ++next;
        if (!graphic) return;
        fz::Color c = graphic->color();
        c.a = alpha;
        graphic->setColor(c);
    };
    for (const auto& image : imgs) restore(image.get());
    for (const auto& text : txts) restore(text.get());
    alphas_.clear();
}

void DailyRewardItem::setValue() {
    fz::GameObject* shown = valueObj.get();
    if (!shown) return;
    // The component on valueObj decides how value is read: an Image takes it as a character id and
    // shows that sprite, a Text shows the string itself. If both are present the Image wins.
    if (auto* image = shown->getComponent<fz::Image>()) {
        image->setSprite(
            ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, value));
    } else if (auto* text = shown->getComponent<fz::Text>()) {
        TextExtension::SetLocalizedText(text, value);
    }
}

namespace {
const fz::ComponentRegistration<DailyRewardItem> registration("DailyRewardItem", [](auto& type) {
    type.field("imgs", &DailyRewardItem::imgs)
        .field("txts", &DailyRewardItem::txts)
        .field("bg", &DailyRewardItem::bg)
        .field("hasClaimed", &DailyRewardItem::hasClaimed)
        .field("canClaim", &DailyRewardItem::canClaim)
        .field("futureClaim", &DailyRewardItem::futureClaim)
        .field("day", &DailyRewardItem::day)
        .field("valueObj", &DailyRewardItem::valueObj);
});
}  // namespace

}  // namespace fizzle
