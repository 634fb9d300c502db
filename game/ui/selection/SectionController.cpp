/*
 * Builds the section list as a coroutine: star totals and cards first, then, one frame later, the
 * scroll position and the optional star-unlock tip. The cards are told only their section index
 * and fill themselves from it. The split over two frames matters because the scroll is worked out
 * from the cards' laid-out positions.
 */
#include "game/ui/selection/SectionController.h"

#include <string>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstantiate.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/selection/ListScroll.h"
#include "game/ui/selection/SectionItem.h"

namespace fizzle {

void SectionController::start() {
    fz::startCoroutine(*this, build());
}

fz::Routine SectionController::build() {
    if (fz::Text* text = stars.get()) {
        text->setText(std::to_string(LevelManager::totalStarGeted()) + "/" +
                      std::to_string(LevelManager::totalStars()));
    }
    fz::ScrollView* view = scrollView.get();
    fz::RectTransform* content = view ? view->content.get() : nullptr;
    int count = LevelManager::getSectionCount();
    if (!content || sectionItem.empty()) {
        // The routine goes on after this: the scroll step checks its own view and content, and the
        // tip needs no cards.
        fz::logError("{}: no list or card template to show the sections in", gameObject().name());
    } else {
        for (int i = 0; i < count; ++i) {
            fz::GameObject* card = fz::instantiateUi(sectionItem.path, content->transform());
            if (!card) break;  // logged by the loader
            // SectionItem reads sectionIndex in its start, so it has to be set before that runs;
            // otherwise the card would show section 0.
            if (auto* item = card->getComponent<SectionItem>()) item->sectionIndex = i;
            card->setName(LevelManager::getSection(i).name);  // tools find cards by name
        }
    }

    // Without this wait scrollToChild would read the new cards' positions before the layout has
    // placed them.
    co_await fz::NextFrame{};  // the list lays itself out

    int target = LevelManager::getContinueSectionIndex();
    // Every level of the last section done: the end of the list.
    if (target == count - 1 &&
        PrefManager::getUnlockLevel(target) >= LevelManager::getSection(target).levelCount()) {
        // With 5 sections and the last one done, target goes from 4 to 5, and scrollToChild clamps
        // an index past the end to the last child.
        ++target;
    }
    // The reference is resolved again because the pointer taken before the wait may no longer be
    // valid.
    if (fz::ScrollView* v = scrollView.get()) scrollToChild(*v, target);

    if (showStarUnlockTip) {
        // The flag is a reference to LevelManager's own, so clearing it here keeps the next
        // opening of the list from showing the tip again.
        showStarUnlockTip = false;
        // Owned by this screen: leaving it before the delay drops the tip.
        fz::Timer::delay(kTipDelay,
                         [] {
                             // Looked up when the delay ends, not when it is set, so a dialog
                             // controller that is gone by then just means no tip.
                             if (DialogController* dialogs = DialogController::instance.get()) {
                                 dialogs->ShowDialog(DialogType::starUnlockTip,
                                                     DialogShow::REPLACE_CURRENT);
                             }
                         },
                         {.owner = this});
    }
}

namespace {
const fz::ComponentRegistration<SectionController> registration(
    "SectionController", [](auto& type) {
        BaseController::addFields(type);
        type.field("stars", &SectionController::stars)
            .field("sectionItem", &SectionController::sectionItem)
            .field("scrollView", &SectionController::scrollView);
    });
}  // namespace

}  // namespace fizzle
