/*
 * Fills one section card from LevelManager's catalog and PrefManager's progress, and decides
 * whether it opens. start runs init, which wires the button, writes the texts and picture and ends
 * in applyLockState. The unlocked flag set there steers the click: an open card stores its section
 * in LevelManager and requests the level list, a locked one brings up the tip. While enabled, the
 * card also listens for ADS_UNLOCK_SECTION, which runs the lock rule again.
 */
#include "game/ui/selection/SectionItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DeveloperMode.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"
#include "game/ui/selection/DialogStarUnlockTip.h"
#include "game/ui/selection/SelectionPicture.h"

namespace fizzle {

namespace {

constexpr const char* kLevelListScene = "Level";
constexpr const char* kSectionPictures = "LevelConfig/SectionImg/";

}  // namespace

void SectionItem::start() {
    init();
}

// Paired with onDisable, so the message manager holds this card's handler only while the card is
// enabled.
void SectionItem::onEnable() {
    MessageManager::instance().Subscribe(MessageManager::Event::ADS_UNLOCK_SECTION, this,
                                         &SectionItem::Unlocked);
}

void SectionItem::onDisable() {
    MessageManager::instance().Unsubscribe(MessageManager::Event::ADS_UNLOCK_SECTION, this,
                                           &SectionItem::Unlocked);
}

void SectionItem::onDestroy() {
    // The listener captures this, so it must not outlive the card. The reference is empty when no
    // button was found in init.
    if (fz::Button* button = button_.get()) button->onClick.remove(clickListener_);
}

void SectionItem::init() {
    // The check on button_ keeps a repeated init from adding a second listener, which would handle
    // each click twice.
    if (auto* button = getComponent<fz::Button>(); button && !button_) {
        button_ = button;
        clickListener_ = button->onClick.add([this] { onItemClick(); });
    }
    const LevelManager::Section& section = LevelManager::getSection(sectionIndex);
    std::string name = LocalizationManager::instance().getLocalizeString(section.name);
    // A name without a text of its own shows as it is.
    TextExtension::SetLocalizedText(title.get(), name.empty() ? section.name : name);
    // The path uses the catalog name and not the localized one, so the picture does not depend on
    // the language.
    showPicture(sectionImg.get(), kSectionPictures + section.name);

    // Levels are numbered through all sections: with 20 levels before this section and 20 in it,
    // the text is "21-40".
    int first = LevelManager::getLevelCountBeforeSection(sectionIndex);
    if (fz::Text* text = levelIndex.get()) {
        text->setText(std::to_string(first + 1) + "-" +
                      std::to_string(first + section.levelCount()));
    }
    if (fz::Text* text = progress.get()) {
        text->setText(std::to_string(section.starGeted) + "/" + std::to_string(section.totalStars));
    }
    applyLockState();
}

// Enough stars open the section whatever the reach mark says, and then the cleared mark waits
// until all its levels are done. Without the stars, a section at or before the last one reached
// opens too, and shows the cleared mark at once. For a section needing 30 stars, a player with 12
// gets in only by the reach mark. The cleared object is only ever switched on here, while the lock
// follows the flag both ways.
void SectionItem::applyLockState() {
    const LevelManager::Section& section = LevelManager::getSection(sectionIndex);
    bool byStars = LevelManager::totalStarGeted() >= section.unlockStarCount;
    bool reached = sectionIndex <= PrefManager::getLastSectionUnlocked();
    if (byStars) {
        unlocked = true;
        if (PrefManager::getUnlockLevel(sectionIndex) >= section.levelCount()) {
            fz::setActive(cleared, true);
        }
    } else if (reached) {
        fz::setActive(cleared, true);
        unlocked = true;
    } else {
        unlocked = false;
    }
    fz::setActive(lockObj, !unlocked);
}

void SectionItem::onItemClick() {
    // With developer editing on, a locked card opens like any other.
    if (!unlocked && !DeveloperMode::openEdit) {
        DialogController* dialogs = DialogController::instance.get();
        if (!dialogs) return;
        Dialog* tip = dialogs->GetDialog(DialogType::starUnlockTip);
        // The dialog is fetched first and shown afterwards so that it knows which section it is
        // about before it opens.
        if (auto* starTip = dynamic_cast<DialogStarUnlockTip*>(tip)) {
            starTip->sectionIndex = sectionIndex;
        }
        dialogs->ShowDialog(tip, DialogShow::REPLACE_CURRENT);
        return;
    }
    // Set before the scene is requested, so that the level list finds the chosen section.
    LevelManager::sectionIndex = sectionIndex;
    SceneAnimCoverManager::request(kLevelListScene);
}

void SectionItem::Unlocked() {
    // The card's own rule, read again: the video moved the reach mark onto some section.
    if (unlocked) return;
    applyLockState();
}

namespace {
const fz::ComponentRegistration<SectionItem> registration("SectionItem", [](auto& type) {
    type.field("title", &SectionItem::title)
        .field("levelIndex", &SectionItem::levelIndex)
        .field("progress", &SectionItem::progress)
        .field("sectionImg", &SectionItem::sectionImg)
        .field("cleared", &SectionItem::cleared)
        .field("lockObj", &SectionItem::lockObj);
});
}  // namespace

}  // namespace fizzle
