#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "game/characters/ManConfig.h"
#include "game/characters/ManStyleManager.h"
#include "game/hints/Hint.h"
#include "game/hints/HintUI.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationText.h"
#include "game/play/FailToTry.h"
#include "game/play/GameController.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/TimeGold.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogPause.h"
#include "game/ui/DialogWin.h"
#include "game/ui/characters/CharactorItemCoin.h"
#include "game/ui/characters/CharactorItemLevel.h"
#include "game/ui/characters/CharactorItemPromoteTop.h"
#include "game/ui/characters/CharactorItemVideo.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "game/ui/home/Coins.h"
#include "game/ui/home/ProgressNotice.h"
#include "game/ui/home/ResourceNotice.h"
#include "game/ui/selection/DialogStarUnlockTip.h"
#include "game/ui/selection/LevelController.h"
#include "game/ui/selection/LevelItem.h"
#include "game/ui/selection/SectionController.h"
#include "game/ui/selection/SectionItem.h"
#include "game/ui/settings/DialogSetting.h"
#include "tests/game/content/TextFrame.h"
#include "tests/support/EngineFixture.h"

// Every label a player reads stays inside the shape it is drawn on and clear of the graphics
// beside it, in every language. Each shipped template and menu scene is built; each of its
// texts, shown yet or not, is given every string the game can put there, laid out as the game
// draws it, and its glyphs are measured against the frame it sits on (TextFrame.h says how
// that is found).
namespace fizzle {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
// Every string a text can show in the current language.
using Shows = std::function<Strings()>;

const fs::path kAssetDir{FIZZLE_ASSET_DIR};

// Room between a label's glyphs and the edges of its frame's content (the inside of the
// outline a sprite declares), in reference pixels: closer than this, letters read as touching
// the outline. Less is asked above and below a line than at its ends: labels sit in short,
// wide shapes (a 32 px bar, a 46 px pill), and a pill's rounded ends close in on the letters.
constexpr float kEndPadding = 6.0f;
constexpr float kEdgePadding = 3.0f;
// Room between a label's glyphs and a graphic beside it (an icon, a star), in reference pixels.
constexpr float kIconGap = 6.0f;

// Soft light a letter shows through: never a frame, and labels may cross it.
const char* const kLight[] = {"spark", "glow", "time_gold_glow", "triple_rays"};
// Sprites that pass over labels on purpose: the pointing hand of a tutorial or a cue.
const char* const kMayCover[] = {"hint_hand"};

// Objects shown over a screen's labels, by the end of their path: a pop-up's own labels are
// measured against it, the screen's labels beneath it are not.
const char* const kDrawnOver[] = {
    "DialogLottery/Panel/Prize",  // what a spin won, over the wheel
};

// Branches the code shows one at a time though they sit at different spots (branches at the
// same spot are told apart without a list).
const std::pair<const char*, const char*> kShownInstead[] = {
    {"DialogStarUnlockTip/Panel/GotIt", "DialogStarUnlockTip/Panel/VideoOffer"},
    {"DialogLottery/Panel/Wheel/Slot7", "DialogLottery/Panel/Wheel/Slot7Coins"},  // or coins
};

// A wrapped paragraph whose last line holds this many characters or fewer reads as a mistake
// in a script without spaces (a lone "い。").
constexpr int kWidowLength = 2;

LocalizationManager& tables() {
    return LocalizationManager::instance();
}

Shows key(const char* k) {
    return [k] { return Strings{tables().getLocalizeString(k)}; };
}

Shows formatted(const char* k, Strings values) {
    return [k, values] {
        Strings out;
        for (const std::string& v : values) out.push_back(tables().getLocalizeStringFormat(k, v));
        return out;
    };
}

// The key's text, a blank and the value ("Level 60").
Shows keyThen(const char* k, Strings values) {
    return [k, values] {
        Strings out;
        for (const std::string& v : values) out.push_back(tables().getLocalizeString(k) + " " + v);
        return out;
    };
}

Shows literal(Strings values) {
    return [values] { return values; };
}

Shows both(Shows a, Shows b) {
    return [a, b] {
        Strings out = a();
        Strings more = b();
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
}

// A section's title: its localized name, or the name itself.
Shows sectionNames() {
    return [] {
        Strings out;
        for (const auto& section : LevelManager::levelData()) {
            std::string name = tables().getLocalizeString(section.name);
            out.push_back(name.empty() ? section.name : name);
        }
        return out;
    };
}

Shows languageNames() {
    return [] {
        Strings out;
        for (const Language& language : LocalizationManager::languages()) {
            out.emplace_back(language.displayName);
        }
        return out;
    };
}

// A field of every house ad ("title", "content", ...), the rating as the ads show it.
Shows houseAds(const char* field) {
    return [field] {
        Strings out;
        auto json = fz::Resources::loadJson("HouseAds/houseAds");
        if (!json) return out;
        for (const auto& ad : (*json)["ads"]) {
            if (!ad.contains(field)) continue;
            const auto& v = ad[field];
            out.push_back(v.is_string() ? v.get<std::string>()
                                        : fmt::format("{}", v.get<double>()));
        }
        return out;
    };
}

int levelCount() {
    int count = 0;
    for (const auto& section : LevelManager::levelData()) count += section.levelCount();
    return count;
}

std::string lastLevel() {
    return std::to_string(levelCount());
}

std::string allStars() {
    return fmt::format("{0}/{0}", LevelManager::totalStars());
}

// The largest of a figure over the catalog's sections, as "n/n".
std::string fullestSection(int (*figure)(const LevelManager::Section&)) {
    int most = 0;
    for (const auto& section : LevelManager::levelData()) most = std::max(most, figure(section));
    return fmt::format("{0}/{0}", most);
}

// The last section's global level numbers, "51-60": the widest the section cards show.
std::string lastSectionLevels() {
    const auto& sections = LevelManager::levelData();
    int count = sections.empty() ? 0 : sections.back().levelCount();
    return fmt::format("{}-{}", levelCount() - count + 1, levelCount());
}

std::string mostStarsToUnlock() {
    int most = 0;
    for (const auto& section : LevelManager::levelData()) {
        most = std::max(most, section.unlockStarCount);
    }
    return std::to_string(most);
}

// The highest unlock value of a kind of character, or `otherwise` when the catalog has none.
std::string highestUnlock(int32_t type, int otherwise) {
    int most = otherwise;
    for (const auto& man : ManStyleManager::instance().getMansByType(type)) {
        if (man) most = std::max(most, static_cast<int>(man->unlockValue));
    }
    return std::to_string(most);
}

// The largest numbers the game shows. Coins and hints are counted in int; the coin counter
// keeps the largest one on its line, but a player earns a few hints a day, and the hint badge
// holds two digits.
const std::string kMostCoins = std::to_string(INT_MAX);
const char* const kMostHints = "99";
const char* const kLargestGain = "+60000";  // the last daily reward, tripled by a video
const char* const kMostSecondsLeft = "99";  // no level's fuse burns 100 s
const char* const kLongestClock = "23:59:59";
const char* const kLongestPromotion = "71:59:59";  // the 72-hour promotion

// What each text set in code can show, found by the behaviour field that holds it.
using Known = std::map<const fz::Text*, Shows>;

template <class Owner>
void setBy(fz::Scene& scene, fz::Ref<fz::Text> Owner::*field, Shows shows, Known& known) {
    for (Owner* owner : scene.findObjectsOfType<Owner>(true)) {
        if (fz::Text* text = (owner->*field).get()) known[text] = shows;
    }
}

Known textsSetInCode(fz::Scene& scene) {
    Known k;
    Shows levelTitle = [] { return formatted("LEVEL_dialog_title", {lastLevel()})(); };
    Shows stars = [] { return Strings{allStars()}; };
    Shows sectionStars = [] {
        return Strings{fullestSection([](const LevelManager::Section& s) { return s.totalStars; })};
    };
    Shows sectionLevels = [] {
        return Strings{
            fullestSection([](const LevelManager::Section& s) { return s.levelCount(); })};
    };
    // No level or video characters ship; these are the counts the catalog could ask.
    std::string levelsToPass = highestUnlock(ManConfig::TYPE_LEVEL, levelCount());
    std::string videosToWatch = highestUnlock(ManConfig::TYPE_VIDEO, 99);
    Shows levelsPassed = literal({levelsToPass + "/" + levelsToPass});
    Shows videosWatched = literal({videosToWatch + "/" + videosToWatch});
    setBy(scene, &DialogWin::title, levelTitle, k);
    setBy(scene, &DialogFail::title, levelTitle, k);
    setBy(scene, &DialogPause::title, levelTitle, k);
    setBy(scene, &DialogWin::starCountTxt, stars, k);
    setBy(scene, &DialogFail::starCountTxt, stars, k);
    setBy(scene, &SectionController::stars, stars, k);
    setBy(scene, &LevelController::stars, stars, k);
    setBy(scene, &LevelController::title, sectionNames(), k);
    setBy(scene, &LevelController::progressTxt, sectionStars, k);
    setBy(scene, &LevelController::levelProgressTxt, sectionLevels, k);
    setBy(scene, &SectionItem::title, sectionNames(), k);
    setBy(
        scene, &SectionItem::levelIndex, [] { return Strings{lastSectionLevels()}; }, k);
    setBy(scene, &SectionItem::progress, sectionStars, k);
    setBy(
        scene, &LevelItem::txt, [] { return keyThen("Level", {lastLevel()})(); }, k);
    setBy(
        scene, &DialogStarUnlockTip::unlockStar, [] { return Strings{mostStarsToUnlock()}; }, k);
    setBy(scene, &GameController::timeLeft, formatted("time", {kMostSecondsLeft}), k);
    setBy(scene, &HintUI::hintTxt, key("HINT"), k);
    setBy(scene, &Hint::hintTxt, literal({kMostHints}), k);
    setBy(scene, &Coins::coinTxt, literal({kMostCoins}), k);
    setBy(scene, &Coins::gainTxt, literal({kLargestGain}), k);
    setBy(scene, &FailToTry::txt, literal({"1", "2", "3"}), k);
    setBy(scene, &DailyRewardItem::day,
          formatted("Day", {std::to_string(DialogDailyReward::kDays)}), k);
    for (DailyRewardItem* item : scene.findObjectsOfType<DailyRewardItem>(true)) {
        fz::GameObject* value = item->valueObj.get();
        if (auto* text = value ? value->getComponent<fz::Text>() : nullptr) {
            k[text] = literal({"20000", "8"});  // the most coins or hints a day gives
        }
    }
    setBy(scene, &DialogDailyReward::nextClaimTxt, formatted("daily_reward_next", {kLongestClock}),
          k);
    setBy(scene, &TimeGold::value, literal({"24.0k"}), k);  // a day's pile at one fill a day
    setBy(scene, &TimeGold::time, both(literal({kLongestClock}), key("full")), k);
    int slotCoins = DialogLottery::kManSlotCoins;  // the largest coin slot of the wheel
    setBy(scene, &DialogLottery::prizeTxt, literal({"+" + std::to_string(slotCoins)}), k);
    setBy(scene, &DialogLotteryTripple::coinTxt,
          literal({std::to_string(slotCoins * DialogLotteryTripple::kVideoFactor)}), k);
    setBy(scene, &CharactorItemPromoteTop::timeLeft, literal({kLongestPromotion}), k);
    setBy(scene, &CharactorItemPromoteTop::price,
          literal({highestUnlock(ManConfig::TYPE_PROMOTE, 0)}), k);
    setBy(scene, &CharactorItemCoin::priceTxt, literal({highestUnlock(ManConfig::TYPE_COIN, 0)}),
          k);
    setBy(scene, &CharactorItemLevel::progressTxt, levelsPassed, k);
    setBy(scene, &CharactorItemVideo::progressTxt, videosWatched, k);
    setBy(scene, &DialogManUnlock::levelDescTxt, formatted("level_unlock_man_des", {levelsToPass}),
          k);
    setBy(scene, &DialogManUnlock::videoDescTxt, formatted("video_unlock_man_des", {videosToWatch}),
          k);
    setBy(scene, &DialogManUnlock::levelProgressTxt, levelsPassed, k);
    setBy(scene, &DialogManUnlock::videoProgressTxt, videosWatched, k);
    setBy(scene, &DialogSetting::language, languageNames(), k);
    setBy(scene, &AdOverlay::countdownText, literal({"5"}), k);  // a video's seconds
    setBy(scene, &MyInterstitialAdUI::titleText, houseAds("title"), k);
    setBy(scene, &MyInterstitialAdUI::contentText, houseAds("content"), k);
    setBy(scene, &MyInterstitialAdUI::sponsoredNameText, houseAds("sponsoredName"), k);
    setBy(scene, &MyInterstitialAdUI::callToActionText, houseAds("callToAction"), k);
    setBy(scene, &MyInterstitialAdUI::starRatingText, houseAds("starRating"), k);
    return k;
}

// Texts no code sets and no table names, by the end of their object path: they show what
// their file gives them (a template's empty caption is given its key where it is used).
const char* const kShownAsFiled[] = {
    "Wheel/Slot0",
    "Wheel/Slot1",
    "Wheel/Slot2",
    "Wheel/Slot3",
    "Wheel/Slot4",
    "Wheel/Slot5",
    "Wheel/Slot6",
    "Slot7Coins/Amount",
    "Badge/Label",
    "DialogShop/Panel/Amount",
    "AdBanner/Strip/Label",
    "AdOverlay/Label",
    "Dialog/Panel/Ribbon/Title",
    "Button/Label",
};

bool isShownAsFiled(const std::string& path) {
    return std::any_of(std::begin(kShownAsFiled), std::end(kShownAsFiled), [&](const char* end) {
        return path == end || path.ends_with(std::string("/") + end);
    });
}

// One text of a built file, and what it can show.
struct Label {
    std::string file;
    std::string path;
    fz::Ref<fz::Text> text;
    Shows shows;            // null: its key's text, or its file's
    std::string localized;  // its LocalizationText key
    std::string filed;      // the text it was built with
};

// Keys a localized label is given in code in place of its own: the notice template's title and
// text carry the damaged-resource and the saved-progress messages.
const std::map<std::string, Shows>& keysGivenInCode() {
    static const std::map<std::string, Shows> given = {
        {"no_internet_title",
         both(key(ResourceNotice::kTitleKey.data()), key(ProgressNotice::kTitleKey))},
        {"no_internet_des",
         both(both(key(ResourceNotice::kSceneKey.data()), key(ResourceNotice::kCatalogKey.data())),
              both(both(key(ProgressNotice::kSalvagedAllKey),
                        formatted(ProgressNotice::kSalvagedShareKey, {"99%"})),
                   both(key(ProgressNotice::kSalvagedSomeKey),
                        both(key(ProgressNotice::kMemoryOnlyKey),
                             key(ProgressNotice::kNotSavedKey)))))},
    };
    return given;
}

Strings stringsOf(const Label& label) {
    if (!label.localized.empty()) {
        Strings shown{tables().getLocalizeString(label.localized)};
        if (auto it = keysGivenInCode().find(label.localized); it != keysGivenInCode().end()) {
            Strings more = it->second();
            shown.insert(shown.end(), more.begin(), more.end());
        }
        return shown;
    }
    if (label.shows) return label.shows();
    return {label.filed};
}

// The canvas the parts of screens are built on.
constexpr const char* kScreen = "Screen";

// An object's path from the root of the file it was built from.
std::string pathInFile(const fz::GameObject& object) {
    std::string path = textfit::pathOf(object);
    std::string under = std::string(kScreen) + "/";
    return path.starts_with(under) ? path.substr(under.size()) : path;
}

// Whether the path is the object `end` names or lies below it.
bool isUnder(const std::string& path, const char* end) {
    std::string branch = std::string("/") + end;
    std::string wrapped = "/" + path + "/";
    return wrapped.find(branch + "/") != std::string::npos;
}

// Whether the image is in a branch the code shows instead of the label's.
bool shownInstead(const std::string& label, const fz::Image& image) {
    std::string path = pathInFile(image.gameObject());
    return std::any_of(std::begin(kShownInstead), std::end(kShownInstead), [&](const auto& pair) {
        auto [a, b] = pair;
        return (isUnder(label, a) && isUnder(path, b)) || (isUnder(label, b) && isUnder(path, a));
    });
}

// An image that cannot frame the label: light, or a state shown instead of its own.
bool passedOver(const std::string& label, const fz::Image& image) {
    return textfit::shows(image, kLight) || shownInstead(label, image);
}

// A graphic the label may meet: light, a hand pointing over it, a pop-up drawn over it, or a
// branch shown instead of the label's.
bool mayMeet(const std::string& label, const fz::Image& image) {
    if (passedOver(label, image) || textfit::shows(image, kMayCover)) return true;
    std::string path = pathInFile(image.gameObject());
    return std::any_of(std::begin(kDrawnOver), std::end(kDrawnOver), [&](const char* over) {
        return isUnder(path, over) && !isUnder(label, over);
    });
}

std::string nameOf(const fz::Image& image) {
    const auto& sprite = image.activeSprite();
    return pathInFile(image.gameObject()) + " (" + (sprite ? sprite->name() : "colour") + ")";
}

std::string describe(const textfit::Placed& place) {
    textfit::Box b = place.bounds();
    return fmt::format("[{:.0f}, {:.0f}]-[{:.0f}, {:.0f}]", b.left, b.bottom, b.right, b.top);
}

fz::Image* frameFor(fz::Text& text, const std::string& path) {
    return textfit::frameOf(text, [&](const fz::Image& image) { return passedOver(path, image); });
}

// What is wrong with a text laid out with one string; empty when nothing is.
std::vector<std::string> faultsOf(fz::Text& text, const std::string& path,
                                  const textfit::LaidOut& laid, fz::Image* frame,
                                  const std::vector<fz::Image*>& neighbours) {
    std::vector<std::string> faults;
    if (laid.ink.empty()) return faults;
    textfit::Placed inside = textfit::insideOf(text, frame);
    if (!textfit::holds(inside, laid.ink.grown(kEndPadding, kEdgePadding))) {
        faults.push_back(
            fmt::format("glyphs {} do not keep {} px from the ends and {} px from "
                        "the edges of the inside of {}: {}",
                        describe(laid.ink), kEndPadding, kEdgePadding,
                        frame ? nameOf(*frame) : "the screen", describe(inside)));
    }
    for (fz::Image* other : neighbours) {
        textfit::Placed seen = textfit::opaquePart(*other);
        if (seen.empty() || textfit::holds(seen, laid.ink) || mayMeet(path, *other)) continue;
        if (textfit::touches(*other, laid.ink.grown(kIconGap, kIconGap))) {
            faults.push_back(fmt::format("glyphs {} come within {} px of {} at {}",
                                         describe(laid.ink), kIconGap, nameOf(*other),
                                         describe(seen)));
        }
    }
    for (const auto& lines : laid.paragraphs) {
        if (lines.size() < 2) continue;
        const std::string& last = lines.back();
        if (textfit::hasCjk(last) && textfit::visibleLength(last) <= kWidowLength) {
            faults.push_back("leaves \"" + last + "\" alone on its last line");
        }
    }
    return faults;
}

class TextFitTest : public fz::test::EngineTest {
protected:
    TextFitTest() {
        fz::Resources::setRoot(kAssetDir);
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        LocalizationManager::resetForTests();
    }
    ~TextFitTest() override {
        scene().destroyAll();
        LocalizationManager::resetForTests();
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }

    static bool isLevelScene(const std::string& name) {
        for (const auto& section : LevelManager::levelData()) {
            for (int level = 0; level < section.levelCount(); ++level) {
                if (section.levelSceneName(level) == name) return true;
            }
        }
        return false;
    }

    // Every template, and every scene that is not a level (a level's texts are its
    // templates').
    std::vector<std::string> shippedFiles() const {
        std::vector<std::string> files;
        for (const char* folder : {"Prefabs", "Scenes"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kAssetDir / folder)) {
                if (entry.path().extension() != ".json") continue;
                std::string resource =
                    fs::relative(entry.path(), kAssetDir).replace_extension().generic_string();
                if (resource.starts_with("Scenes/Base/")) continue;
                if (resource.starts_with("Scenes/") && isLevelScene(resource.substr(7))) continue;
                files.push_back(resource);
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Builds a file and lays it out as its canvas would on the reference screen. A template
    // without a canvas in it is a part of a screen: it goes on one of its own.
    void build(const std::string& resource) {
        if (resource.starts_with("Prefabs/")) {
            fz::GameObject* root = fz::SceneLoader::instantiate(scene(), resource, {0, 0});
            if (root && root->getComponentsInChildren<fz::Canvas>(true).empty()) {
                fz::GameObject* screen = scene().createObject(kScreen);
                screen->addComponent<fz::Canvas>();
                root->transform().setParent(&screen->transform(), false);
                if (auto* rect = root->getComponent<fz::RectTransform>()) {
                    rect->discardTransformOffset();
                }
            }
        } else if (auto json = fz::Resources::loadJson(resource)) {
            fz::SceneLoader::buildScene(scene(), *json, resource);
        }
        // Canvases shown later (an ad's, inside its keeper) too.
        for (fz::Canvas* canvas : scene().findObjectsOfType<fz::Canvas>(true)) {
            if (canvas->isRootCanvas()) canvas->updateLayout();
        }
        for (fz::GameObject* root : scene().roots()) {
            fz::RectTransform::applyLayoutTree(root->transform());
        }
    }

    // The texts of every shipped file; a text the table does not know fails here.
    std::vector<Label> shippedLabels() {
        std::vector<Label> labels;
        std::set<const fz::Text*> seen;
        for (const std::string& file : shippedFiles()) {
            build(file);
            Known known = textsSetInCode(scene());
            for (fz::Text* text : scene().findObjectsOfType<fz::Text>(true)) {
                if (!seen.insert(text).second) continue;
                Label label{file, pathInFile(text->gameObject()), text, {}, {}, text->text()};
                auto code = known.find(text);
                if (auto* localized = text->gameObject().getComponent<LocalizationText>()) {
                    label.localized = localized->key;
                } else if (code != known.end()) {
                    label.shows = code->second;
                } else if (!isShownAsFiled(label.path)) {
                    ADD_FAILURE() << file << ": " << label.path
                                  << " has no key, and no behaviour this test knows sets it: add "
                                     "what it shows to textsSetInCode()";
                    continue;
                }
                labels.push_back(std::move(label));
            }
        }
        return labels;
    }

    // Checks every label in every language; the faults found, one line each.
    static std::vector<std::string> check(std::vector<Label>& labels) {
        std::vector<std::string> found;
        for (const Language& language : LocalizationManager::languages()) {
            tables().setLanguage(language.identifier);
            for (Label& label : labels) {
                fz::Text* text = label.text.get();
                if (!text) continue;
                fz::Image* frame = frameFor(*text, label.path);
                std::vector<fz::Image*> neighbours = textfit::neighboursOf(*text, frame);
                for (const std::string& shown : stringsOf(label)) {
                    text->setText(shown);
                    textfit::LaidOut laid = textfit::layOut(*text);
                    for (const std::string& fault :
                         faultsOf(*text, label.path, laid, frame, neighbours)) {
                        found.push_back(fmt::format("{}: {} in {}: \"{}\" at size {}: {}",
                                                    label.file, label.path, language.identifier,
                                                    shown, laid.fontSize, fault));
                    }
                }
            }
        }
        return found;
    }
};

TEST_F(TextFitTest, EveryShippedLabelStaysInsideItsFrameInEveryLanguage) {
    std::vector<Label> labels = shippedLabels();
    ASSERT_GT(labels.size(), 100u);
    for (const std::string& fault : check(labels)) ADD_FAILURE() << fault;
}

// A sprite a label is drawn on says where its inside is; without that the test could only
// guess at its outline and decoration.
TEST_F(TextFitTest, EverySpriteALabelSitsOnDeclaresItsContent) {
    std::vector<Label> labels = shippedLabels();
    std::set<std::string> reported;
    for (Label& label : labels) {
        fz::Text* text = label.text.get();
        fz::Image* frame = text ? frameFor(*text, label.path) : nullptr;
        if (!frame || !frame->activeSprite()) continue;
        const auto& sprite = frame->activeSprite();
        if (sprite->content().any() || !reported.insert(sprite->name()).second) continue;
        ADD_FAILURE() << sprite->file().generic_string() << " frames " << label.file << ": "
                      << label.path << " but its .sprite.json declares no \"content\"";
    }
}

}  // namespace
}  // namespace fizzle
