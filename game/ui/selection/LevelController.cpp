/*
 * Builds the level list of the current section in a coroutine that start launches. build settles
 * the section index, fills the header, makes one button per level and, after waiting a frame,
 * scrolls to the furthest unlocked one. A button gets only its level index and name here: its
 * LevelItem works out the rest from that index and LevelManager::sectionIndex, so the section
 * index has to be valid before any button starts.
 */
#include "game/ui/selection/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstantiate.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/selection/LevelItem.h"
#include "game/ui/selection/ListScroll.h"

namespace fizzle {

namespace {

std::string fraction(int got, int of) {
    return std::to_string(got) + "/" + std::to_string(of);
}

}  // namespace

void LevelController::start() {
    fz::startCoroutine(*this, build());
}

fz::Routine LevelController::build() {
    // A section index the catalog does not have (nothing chose one yet) reads as the first.
    if (LevelManager::sectionIndex < 0 ||
        LevelManager::sectionIndex >= LevelManager::getSectionCount()) {
        // Written back to the shared index instead of a local copy, because the LevelItem buttons
        // read it too.
        LevelManager::sectionIndex = 0;
    }
    const LevelManager::Section& section = LevelManager::getCurrentSection();
    int n = section.levelCount();
    // A stored count outside the section is read as none or all of its levels.
    int u = std::clamp(PrefManager::getUnlockLevel(LevelManager::sectionIndex), 0, n);

    std::string name = LocalizationManager::instance().getLocalizeString(section.name);
    // When the lookup gives an empty text, the section's raw name stands in, so the title is not
    // blank.
    TextExtension::SetLocalizedText(title.get(), name.empty() ? section.name : name);
    if (fz::Text* text = stars.get()) {
        text->setText(fraction(LevelManager::totalStarGeted(), LevelManager::totalStars()));
    }
    if (fz::Text* text = progressTxt.get()) {
        text->setText(fraction(section.starGeted, section.totalStars));
    }
    if (fz::Image* bar = progressImg.get()) {
        // Cast before dividing, since 3 / 10 in whole numbers is 0; as floats it fills 0.3 of the
        // bar. The test on n keeps an empty section from dividing by zero.
        bar->setFillAmount(n > 0 ? static_cast<float>(u) / static_cast<float>(n) : 0.0f);
    }
    if (fz::Text* text = levelProgressTxt.get()) text->setText(fraction(u, n));

    fz::ScrollView* view = scrollView.get();
    fz::RectTransform* content = view ? view->content.get() : nullptr;
    if (!content || levelItem.empty()) {
        // Only the list is lost: the header is already filled, and the coroutine goes on.
        fz::logError("{}: no list or button template to show the levels in", gameObject().name());
    } else {
        for (int i = 0; i < n; ++i) {
            fz::GameObject* button = fz::instantiateUi(levelItem.path, content->transform());
            // The next round would ask for the same template again, so one failure ends the loop.
            if (!button) break;  // logged by the loader
            // Must be set before LevelItem::start runs, which takes the number, lock, stars and
            // picture from it.
            if (auto* item = button->getComponent<LevelItem>()) item->levelIndex = i;
            button->transform().setLocalScale({1.0f, 1.0f});
            // Counts from 1 within the section, unlike the number on the button, which runs on
            // through earlier sections.
            button->setName("level_" + std::to_string(i + 1));  // tools find buttons by name
        }
    }

    co_await fz::NextFrame{};  // the grid lays itself out

    // The view is fetched again because it may have gone during the wait. LevelItem opens index i
    // while i <= u, so u is itself the index of the furthest open level: 3 of 10 scrolls to index
    // 3, while 10 of 10 has no index 10 and takes 9.
    if (fz::ScrollView* v = scrollView.get()) scrollToChild(*v, u >= n ? n - 1 : u);
}

namespace {
const fz::ComponentRegistration<LevelController> registration("LevelController", [](auto& type) {
    BaseController::addFields(type);
    type.field("levelItem", &LevelController::levelItem)
        .field("scrollView", &LevelController::scrollView)
        .field("stars", &LevelController::stars)
        .field("progressTxt", &LevelController::progressTxt)
        .field("progressImg", &LevelController::progressImg)
        .field("title", &LevelController::title)
        .field("levelProgressTxt", &LevelController::levelProgressTxt);
});
}  // namespace

}  // namespace fizzle
