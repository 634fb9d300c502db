/*
 * Decides when level and video characters are earned and holds their announcements until a level
 * start asks for one. Both event paths look for the first character of their kind that is not
 * owned, compare its need with the stored progress and pass it to queue, which saves the unlock
 * and appends one entry to each of the three lists. showManUnlockTip later takes the front entry
 * of each, hands it to a DialogManUnlock and opens it.
 */
#include "game/ui/characters/ManUnlockTipManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/DialogController.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

// The first entry of the kind the player does not own yet, or null.
ManUnlockTipManager::ConfigPtr firstNotOwned(
    const std::vector<ManUnlockTipManager::ConfigPtr>& mans) {
    // Read anew on each call, so characters obtained elsewhere in the meantime are passed over.
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    for (const auto& man : mans) {
        if (std::find(owned.begin(), owned.end(), man->manID) == owned.end()) return man;
    }
    return nullptr;
}

}  // namespace

ManUnlockTipManager& ManUnlockTipManager::ensure() {
    if (ManUnlockTipManager* live = instance.get()) return *live;
    fz::Scene& scene = fz::Engine::current().scene();
    fz::GameObject* object = scene.createObject("ManUnlockTipManager");
    scene.setDontDestroyOnLoad(*object);
    return *object->addComponent<ManUnlockTipManager>();
}

void ManUnlockTipManager::awake() {
    instance = this;
    MessageManager::instance().Subscribe(Event::NEW_LEVEL_PASSED, this,
                                         &ManUnlockTipManager::onNewLevelPassed);
    ManStyleManager& styles = ManStyleManager::instance();
    // Cached once, and their order matters: it decides which character is due first and which one
    // is presented as next.
    levelMans = styles.getMansByType(ManConfig::TYPE_LEVEL);
    videoMans = styles.getMansByType(ManConfig::TYPE_VIDEO);
}

void ManUnlockTipManager::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::NEW_LEVEL_PASSED, this,
                                           &ManUnlockTipManager::onNewLevelPassed);
}

void ManUnlockTipManager::queue(const ConfigPtr& man, int32_t from,
                                const std::vector<ConfigPtr>& kind) {
    PrefManager::unlockMan(man->manID);
    // Compares shared pointers, not ids, so man has to come from the same list. In a list A, B, C,
    // unlocking B gives C as next; unlocking C gives null.
    auto it = std::find(kind.begin(), kind.end(), man);
    ConfigPtr next = it != kind.end() && it + 1 != kind.end() ? *(it + 1) : nullptr;
    unlockedManShow.push_back(man->manID);
    unlockedManType.push_back(from);
    unlockedManNext.push_back(next);
}

void ManUnlockTipManager::onNewLevelPassed() {
    ConfigPtr man = firstNotOwned(levelMans);
    // Only the first character not owned is tested. With needs of 5 and 8 and 10 levels passed,
    // this call unlocks the first and the next call the second.
    if (!man || PrefManager::getLevelPassed() < man->unlockValue) return;
    queue(man, DialogManUnlock::FROM_LEVEL, levelMans);
}

void ManUnlockTipManager::onRewardVideoComplete(std::string_view from) {
    int count = addWithinIntRange(PrefManager::getVideoWatchedCount(), 1);
    PrefManager::setVideoWatchedCount(count);
    ConfigPtr man = firstNotOwned(videoMans);
    if (!man || count < man->unlockValue) return;
    queue(man, DialogManUnlock::FROM_VIDEO, videoMans);
    if (from == "hint") videoFromHint = true;
}

bool ManUnlockTipManager::showManUnlockTip() {
    // Checked before the queue, so the flag is used up even when nothing is waiting; queued
    // entries stay for a later call.
    if (videoFromHint) {
        videoFromHint = false;
        return false;
    }
    if (unlockedManShow.empty()) return false;
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || !dialogs->canShow(DialogType::manUnlock)) return false;
    DialogManUnlock::unlockManID = unlockedManShow.front();
    auto* dialog = dynamic_cast<DialogManUnlock*>(dialogs->GetDialog(DialogType::manUnlock, ""));
    // Nothing has been removed up to here, so a dialog that cannot be created leaves the
    // announcement in the queue.
    if (!dialog) return false;
    // Both fields are filled before ShowDialog, because the dialog's start uses them to size its
    // panel and choose the block.
    dialog->unlockFrom = unlockedManType.front();
    dialog->nextMan = unlockedManNext.front();
    // The three lists are shortened together; missing one would pair later characters with the
    // wrong kind or next character.
    unlockedManShow.erase(unlockedManShow.begin());
    unlockedManType.erase(unlockedManType.begin());
    unlockedManNext.erase(unlockedManNext.begin());
    dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    return true;
}

namespace {
const fz::ComponentRegistration<ManUnlockTipManager> registration("ManUnlockTipManager",
                                                                  [](auto&) {});
}  // namespace

}  // namespace fizzle
