/*
 * Fills one level button and starts its level when pressed. start derives the number, the lock,
 * the stars and the picture from levelIndex and LevelManager::sectionIndex, so both must be set
 * before it runs. It also stores the unlocked flag, by which onClick later chooses between the
 * unlock tip and play. The two star sprites are loaded earlier, while the component's fields are
 * read.
 */
#include "game/ui/selection/LevelItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperMode.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"
#include "game/ui/selection/SelectionPicture.h"

namespace fizzle {

namespace {
constexpr const char* kLevelPictures = "LevelConfig/LevelImg/";
}  // namespace

void LevelItem::start() {
    int section = LevelManager::sectionIndex;
    // Numbers run on through the game: with 20 levels in the sections before, index 4 shows 20 + 4
    // + 1 = 25.
    int number = LevelManager::getLevelCountBeforeSection(section) + levelIndex + 1;
    TextExtension::SetLocalizedText(
        txt.get(),
        LocalizationManager::instance().getLocalizeString("Level") + " " + std::to_string(number));

    // The first level always opens, whatever the store holds.
    unlocked = std::max(PrefManager::getUnlockLevel(section), 0) >= levelIndex;
    // A stored value of 3 opens indexes 0 to 3 and leaves the lock on from 4 up. A negative value
    // counts as 0, which still opens index 0.
    if (fz::GameObject* lock = lockObj.get()) lock->setActive(!unlocked);

    // button_ also marks that the listener is attached, so a repeated start would not add a second
    // one and make a press count twice.
    if (auto* button = getComponent<fz::Button>(); button && !button_) {
        button_ = button;
        clickListener_ = button->onClick.add([this] { onClick(); });
    }

    int got = PrefManager::getStar(section, levelIndex);
    for (size_t i = 0; i < starItems.size(); ++i) {
        if (fz::Image* star = starItems[i].get()) {
            // With 2 stars got, indexes 0 and 1 take starOn and the others starOff.
            star->setSprite(static_cast<int>(i) < got ? starOn : starOff);
        }
    }

    const LevelManager::Section& current = LevelManager::getCurrentSection();
    // Tested before the cast below, which would turn a negative index into a huge one. An index
    // outside the section only goes without its picture.
    if (levelIndex >= 0 && levelIndex < current.levelCount()) {
        // The file name is the level's scene number, not its index: section "A" with scene number
        // 12 asks for LevelConfig/LevelImg/A/12.
        showPicture(shortCut.get(),
                    kLevelPictures + current.name + "/" +
                        std::to_string(current.sceneName[static_cast<size_t>(levelIndex)]));
    }
}

void LevelItem::onDestroy() {
    if (fz::Button* button = button_.get()) button->onClick.remove(clickListener_);
}

void LevelItem::onClick() {
    // Uses the flag as start left it; the store is not read again on a press. With
    // DeveloperMode::openEdit set, locked levels open too.
    if (!unlocked && !DeveloperMode::openEdit) {
        if (DialogController* dialogs = DialogController::instance.get()) {
            dialogs->ShowDialog(DialogType::levelUnlockTip, DialogShow::REPLACE_CURRENT);
        }
        return;
    }
    // playGame takes no argument, so the choice has to be in LevelManager before the call.
    LevelManager::levelIndex = levelIndex;
    LevelManager::playGame();
}

namespace {

using SpritePtr = std::shared_ptr<const fz::Sprite>;

// A sprite by resource path; a missing one is logged and leaves the field empty.
SpritePtr readSprite(const nlohmann::json& j, const fz::LoadContext& ctx) {
    // Throws nlohmann's type error when the value is not a string.
    std::string path = j.get<std::string>();
    SpritePtr sprite = fz::Sprite::load(path);
    if (!sprite) fz::logError("{}: no sprite '{}'", ctx.fileName(), path);
    return sprite;
}

// The star sprites are given as resource paths, so they go through readSprite instead of a plain
// field.
const fz::ComponentRegistration<LevelItem> registration("LevelItem", [](auto& type) {
    type.field("txt", &LevelItem::txt)
        .field("lockObj", &LevelItem::lockObj)
        .custom("starOff", [](LevelItem& l, const nlohmann::json& j,
                              fz::LoadContext& ctx) { l.starOff = readSprite(j, ctx); })
        .custom("starOn", [](LevelItem& l, const nlohmann::json& j,
                             fz::LoadContext& ctx) { l.starOn = readSprite(j, ctx); })
        .field("shortCut", &LevelItem::shortCut)
        .field("starItems", &LevelItem::starItems);
});

}  // namespace

}  // namespace fizzle
