/*
 * Adds level progress to the base item, computed once in start and not refreshed afterwards.
 */
#include "game/ui/characters/CharactorItemLevel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/localization/TextExtension.h"

namespace fizzle {

void CharactorItemLevel::start() {
    CharactorItemBase::start();
    // Capped so that 37 levels passed against a need of 30 read "30/30"; 12 passed give "12/30"
    // and a fill of 0.4.
    int passed = std::min(PrefManager::getLevelPassed(), unlockValue);
    TextExtension::SetLocalizedText(progressTxt.get(), fmt::format("{}/{}", passed, unlockValue));
    if (fz::Image* bar = progressImg.get()) {
        // The cast avoids integer division, and a need of 0 gives a full bar instead of dividing
        // by zero.
        bar->setFillAmount(unlockValue > 0 ? static_cast<float>(passed) / unlockValue : 1.0f);
    }
}

namespace {
const fz::ComponentRegistration<CharactorItemLevel> registration(
    "CharactorItemLevel", [](auto& type) {
        CharactorItemBase::addFields(type);
        type.field("progressTxt", &CharactorItemLevel::progressTxt)
            .field("progressImg", &CharactorItemLevel::progressImg);
    });
}  // namespace

}  // namespace fizzle
