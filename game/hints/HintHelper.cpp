#include "game/hints/HintHelper.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/hints/HintTapProbe.h"
#include "game/hints/HintTargets.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/play/devices/GenBalloon.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

constexpr const char* kGeneratorType = "GenBalloon";
// The line a developer copies from the log: tag, index, ":" and time.
constexpr const char* kRecordTag = "hint step ";
// An autoplayed tap that has not taken after this many frames is sent again, a few times.
constexpr long kAutoplayRetryFrames = 30;
constexpr int kAutoplayAttempts = 3;

bool sectionHolds(const LevelManager::Section& section, const std::string& scene) {
    for (int i = 0; i < section.levelCount(); ++i) {
        if (section.levelSceneName(i) == scene) return true;
    }
    return false;
}

std::filesystem::path& recordRootSetting() {
    // Holds the asset folder until setRecordRoot replaces it; as a local static it is set up at
    // first use.
    static std::filesystem::path root = FIZZLE_ASSET_DIR;
    return root;
}

// The balloon generator on an object, if any, found by its registered type name (hint tests
// register a stand-in under that name; only a real GenBalloon reports the balloons it makes).
fz::Component* generatorOn(const fz::GameObject& object) {
    const fz::ComponentType* type = fz::ComponentRegistry::global().find(kGeneratorType);
    // Null also when no component type is registered under that name, in which case the level
    // simply has no generators.
    return type ? type->get(object) : nullptr;
}

}  // namespace

void HintHelper::setRecordRoot(std::filesystem::path root) {
    recordRootSetting() = std::move(root);
}

const std::filesystem::path& HintHelper::recordRoot() {
    return recordRootSetting();
}

// Builds the path without an extension, as the resource loader is given it; writeHintFile appends
// ".json" for the file on disk. Section "A" and scene "B" give the hint folder followed by "/A/B".
std::string HintHelper::hintResourcePath(std::string_view section, std::string_view scene) {
    std::string path = kHintFolder;
    path.append("/").append(section).append("/").append(scene);
    return path;
}

void HintHelper::awake() {
    fz::setActive(hintHand, false);
    fz::setActive(hintMask, false);
    // Must come before startReplay, which checks the file's indexes against these lists and
    // resolves its targets from them.
    buildLists();
    // The probe must watch from the first frame to see the first recorded tap.
    if (recording()) gameObject().scene().engine().system<HintTapProbe>();
    if (reloadFromHintClick) startReplay();
}

void HintHelper::update() {
    if (autoplay && stepShowing_) {
        autoplayDragOn();
        autoplayRetry();
    }
    if (stepShowing_) sweepHand();
    if (recording()) recordTap();
}

void HintHelper::buildLists() {
    fz::Scene& scene = gameObject().scene();
    fz::GameObject* root = findLevelRoot(scene);
    if (!root) {
        fz::logError("scene '{}' has no \"sprites\" root: nothing for hints to point at",
                     scene.engine().sceneManager().activeSceneName());
        // The lists stay empty, so misfit then refuses any hint file that has steps.
        return;
    }
    for (fz::GameObject* object : collectClickables(*root)) clickableObjs.emplace_back(object);
    for (fz::GameObject* object : collectMovables(*root)) movableObjs.emplace_back(object);
    auto generators = collectHintObjects(
        *root, [](fz::GameObject& object) { return generatorOn(object) != nullptr; });
    for (fz::GameObject* object : generators) {
        fz::Component* generator = generatorOn(*object);
        genBalloonObjs.emplace_back(generator);
        // A step that names a generator points at its balloon once it is made.
        if (auto* device = dynamic_cast<GenBalloon*>(generator)) {
            // The generator keeps this callback, so it captures a checked reference rather than
            // this, in case the helper goes first.
            fz::Ref<HintHelper> self = this;
            device->onGenBalloon.add([self](fz::GameObject& genBalloon, fz::GameObject& balloon) {
                if (HintHelper* hints = self.get()) hints->onGenBalloon(genBalloon, balloon);
            });
        }
    }
    // Slot i holds the balloon made by generator i, so the two lists must keep the same length and
    // order.
    genedBalloonObjs.assign(genBalloonObjs.size(), nullptr);
}

void HintHelper::onHint() {
    // A reload asked for during a scene change would be dropped, and the flag would then
    // turn some later, unrelated level start into a replay.
    if (SceneAnimCoverManager::isChangingScene()) {
        fz::logInfo("hint asked for during a scene change: ignored");
        return;
    }
    // Set before the restart, because the helper of the newly loaded scene reads it in awake.
    reloadFromHintClick = true;
    LevelManager::playGame();
}

void HintHelper::startReplay() {
    // Cleared before anything can fail, so a missing or unfit file does not turn the next start of
    // a level into another replay attempt.
    reloadFromHintClick = false;
    std::string scene = gameObject().scene().engine().sceneManager().activeSceneName();
    std::string resource = hintResourcePath(LevelManager::getCurrentSection().name, scene);
    std::optional<HintBeanList> list = loadHintFile(resource);
    if (!list) return;
    // Checked before any replay state is set, so a refused file leaves the level in normal play.
    if (std::string why = misfit(*list); !why.empty()) {
        fz::logError("hint file {} does not fit scene '{}' ({}): playing without the hint",
                     resource, scene, why);
        return;
    }
    fz::setActive(hintMask, true);
    isInHint = true;
    replayList_ = list;
    hintObj.emplace();
    stepDue_.assign(list->hints.size(), false);
    for (size_t k = 0; k < list->hints.size(); ++k) {
        const HintBean& bean = list->hints[k];
        hintObj->emplace_back(stepTarget(bean));
        // Scaled time stands still while a step waits, so each step comes due after the
        // same running time that followed the previous tap in the recording.
        stepTimers_.push_back(
            fz::Timer::delay(bean.time, [this, k] { onStepDue(k); }, {.owner = this}));
    }
}

std::optional<HintBeanList> HintHelper::loadHintFile(const std::string& resource) const {
    std::optional<std::string> text =
        fz::Resources::loadText(resource, HintBeanList::kLimits.maxBytes);
    if (!text) {
        fz::logError("no hint file {}: playing without the hint", resource);
        return std::nullopt;
    }
    std::string error;
    std::optional<HintBeanList> list = HintBeanList::parse(*text, &error);
    if (!list)
        fz::logError("hint file {} is unreadable ({}): playing without the hint", resource, error);
    return list;
}

// Returns the reason why the list cannot be replayed in this level, or an empty string if it can.
// stepTarget indexes the lists without checks and relies on this, so both must test drag,
// clickable and generator in the same order. With 3 clickables, indexes 0 to 2 pass and 3 is
// reported as "clickable 3 of 3".
std::string HintHelper::misfit(const HintBeanList& list) const {
    int clickables = static_cast<int>(clickableObjs.size());
    int generators = static_cast<int>(genBalloonObjs.size());
    for (size_t k = 0; k < list.hints.size(); ++k) {
        const HintBean& bean = list.hints[k];
        if (bean.time < 0.0f) return fmt::format("step {} has a negative time", k);
        if (bean.drag) {
            int movables = static_cast<int>(movableObjs.size());
            if (bean.drag->index < 0 || bean.drag->index >= movables) {
                return fmt::format("step {} drags movable {} of {}", k, bean.drag->index, movables);
            }
        } else if (bean.index != UNDEFINEOBJ) {
            if (bean.index < 0 || bean.index >= clickables) {
                return fmt::format("step {} names clickable {} of {}", k, bean.index, clickables);
            }
        } else if (bean.indexBalloonGen == UNDEFINEOBJ) {
            // Such a step could never be tapped: the game would stay frozen.
            return fmt::format("step {} names no object", k);
        } else if (bean.indexBalloonGen < 0 || bean.indexBalloonGen >= generators) {
            return fmt::format("step {} names balloon generator {} of {}", k, bean.indexBalloonGen,
                               generators);
        }
    }
    return {};
}

// Null if the object behind a valid index no longer exists; showStep deals with that when the
// step's turn comes.
fz::GameObject* HintHelper::stepTarget(const HintBean& bean) const {
    if (bean.drag) return movableObjs[static_cast<size_t>(bean.drag->index)].get();
    if (bean.index != UNDEFINEOBJ) return clickableObjs[static_cast<size_t>(bean.index)].get();
    fz::Component* generator = genBalloonObjs[static_cast<size_t>(bean.indexBalloonGen)].get();
    return generator ? &generator->gameObject() : nullptr;
}

// Steps show strictly in list order. If step 1 comes due at 3 s and step 0 at 5 s, step 1 is only
// marked at 3 s and shows when step 0 has ended.
void HintHelper::onStepDue(size_t step) {
    stepDue_[step] = true;
    // A step due while an earlier one waits shows when that one is tapped.
    if (!stepShowing_ && step == static_cast<size_t>(hintIndex)) showStep(step);
}

// Returns false if the target is gone and the replay was dropped, which tells endStep to let the
// game run on.
bool HintHelper::showStep(size_t step) {
    fz::GameObject* target = (*hintObj)[step].get();
    if (!target) {
        abandonReplay(fmt::format("the object of step {} is gone", step));
        return false;
    }
    stepShowing_ = true;
    stepShownAt_ = fz::Time::unscaledTime();
    // Besides holding the level and the remaining step timers still, zero is the state that check
    // and allowsDrag require before they accept an action.
    fz::Time::timeScale = 0.0f;
    if (fz::GameObject* hand = hintHand.get()) {
        hand->setActive(true);
        hand->transform().setPosition(target->transform().position());
    }
    autoplayAttempts_ = 0;
    // Has to follow the setting of stepShowing_: showingDrag returns null before that, and a drag
    // step would be played as a tap.
    if (autoplay) autoplayStep();
    return true;
}

// The drag of the step now waiting, or null when no step waits or the step is a tap.
const HintDrag* HintHelper::showingDrag() const {
    if (!stepShowing_ || !replayList_) return nullptr;
    auto step = static_cast<size_t>(hintIndex);
    if (step >= replayList_->hints.size() || !replayList_->hints[step].drag) return nullptr;
    return &*replayList_->hints[step].drag;
}

// The hand slides from the object to where it goes, over and over, while the step waits.
void HintHelper::sweepHand() {
    const HintDrag* drag = showingDrag();
    fz::GameObject* hand = hintHand.get();
    fz::GameObject* target = (*hintObj)[static_cast<size_t>(hintIndex)].get();
    if (!drag || !hand || !target) return;
    // Uses unscaled time, since scaled time is stopped. Dropping the whole sweeps leaves the
    // position within the current one: 2.25 sweeps put the hand a quarter of the way along.
    double sweeps = (fz::Time::unscaledTime() - stepShownAt_) / kHandSweepSeconds;
    auto along = static_cast<float>(sweeps - std::floor(sweeps));
    fz::Vec2 from = target->transform().position();
    hand->transform().setPosition(from + (drag->to - from) * along);
}

// Outside a replay any object may be dragged. During one, just the object of a waiting drag step
// may move, so drags are refused both between steps and while a tap is awaited.
bool HintHelper::allowsDrag(const fz::GameObject& movable) const {
    if (!isInHint) return true;
    if (!showingDrag() || fz::Time::timeScale != 0.0f) return false;
    return (*hintObj)[static_cast<size_t>(hintIndex)].get() == &movable;
}

void HintHelper::onDragEnd(fz::GameObject& movable, bool dragged, float pressTime) {
    // A press that did not move the object is not a drag, and the drags of a replay are not
    // recorded again.
    if (recording() && dragged && !isInHint) recordDrag(movable, pressTime);
    const HintDrag* drag = showingDrag();
    if (!drag || (*hintObj)[static_cast<size_t>(hintIndex)].get() != &movable) return;
    // An object let go farther from the goal than this leaves the step waiting, and the player can
    // drag again from where it now lies.
    if ((movable.transform().position() - drag->to).length() <= kDragArrival) endStep();
}

// More than a query: a true result has already ended the step, so call it once per tap. A tap that
// comes while no step waits, or that hits another object, returns false and changes nothing.
bool HintHelper::check(fz::GameObject& clickedObj) {
    if (!stepShowing_ || fz::Time::timeScale != 0.0f) return false;
    if (!hintObj || hintIndex >= static_cast<int>(hintObj->size())) return false;
    if ((*hintObj)[static_cast<size_t>(hintIndex)].get() != &clickedObj) return false;
    endStep();
    return true;
}

void HintHelper::endStep() {
    ++hintIndex;
    stepShowing_ = false;
    auto next = static_cast<size_t>(hintIndex);
    // If the next step came due during the wait, it shows at once and time stays frozen. If it is
    // not due, does not exist or has lost its object, the lines below hide the hand and start time
    // again.
    if (next < hintObj->size() && stepDue_[next] && showStep(next)) return;
    fz::setActive(hintHand, false);
    fz::Time::timeScale = 1.0f;
}

void HintHelper::abandonReplay(std::string_view reason) {
    fz::logError("hint replay stopped: {}; the rest of the attempt plays without it", reason);
    // A timer left running would reach showStep and index the target list that is emptied below.
    for (fz::TimerHandle& timer : stepTimers_) timer.cancel();
    stepTimers_.clear();
    hintObj.reset();
    isInHint = false;
    stepShowing_ = false;
    fz::setActive(hintHand, false);
    fz::setActive(hintMask, false);
}

// Called when a generator makes a balloon. The balloon is stored in the generator's slot for
// recording, and a replay step that pointed at the generator is redirected to the balloon.
void HintHelper::onGenBalloon(fz::GameObject& genBalloon, fz::GameObject& balloon) {
    size_t slot = genBalloonObjs.size();
    for (size_t i = 0; i < genBalloonObjs.size(); ++i) {
        fz::Component* generator = genBalloonObjs[i].get();
        if (generator && &generator->gameObject() == &genBalloon) {
            slot = i;
            break;
        }
    }
    if (slot == genBalloonObjs.size()) {
        fz::logError("balloon from generator '{}', which the hint does not know",
                     genBalloon.name());
        return;
    }
    genedBalloonObjs[slot] = &balloon;
    if (hintObj) {
        for (size_t k = 0; k < hintObj->size(); ++k) {
            if ((*hintObj)[k].get() != &genBalloon) continue;
            (*hintObj)[k] = &balloon;
            // If that step is already waiting, the hand must jump to the balloon, because check
            // now expects the balloon and no longer the generator.
            bool pointedAt = stepShowing_ && k == static_cast<size_t>(hintIndex);
            if (pointedAt && hintHand)
                hintHand->transform().setPosition(balloon.transform().position());
            break;
        }
    }
    // Empties the slot without erasing it, so the later generators keep their indexes. Another
    // balloon from this generator finds no slot and is logged above.
    genBalloonObjs[slot].reset();
}

void HintHelper::autoplayStep() {
    const HintDrag* drag = showingDrag();
    fz::GameObject* target = (*hintObj)[static_cast<size_t>(hintIndex)].get();
    fz::Camera* camera = fz::Camera::main();
    if (!drag) {
        autoplayTap();
    } else if (target && camera) {
        autoplayDragFrom_ = hintTapPoint(*target);
        fz::logInfo("autoplay: step {} drags from ({}, {}) to ({}, {}) at {:.3f} s", hintIndex,
                    autoplayDragFrom_.x, autoplayDragFrom_.y, drag->to.x, drag->to.y,
                    fz::Time::timeSinceLevelLoad());
        fz::Input::injectPointer(fz::TouchPhase::Began, camera->worldToScreen(autoplayDragFrom_));
        // Zero marks a drag in progress, which autoplayDragOn continues once per update; a
        // negative value means none.
        autoplayDragFrame_ = 0;
        autoplayTapFrame_ = fz::Time::frameCount();
        ++autoplayAttempts_;
    }
}

void HintHelper::autoplayDragOn() {
    const HintDrag* drag = showingDrag();
    fz::Camera* camera = fz::Camera::main();
    if (autoplayDragFrame_ < 0 || !drag || !camera) return;
    ++autoplayDragFrame_;
    // Keeps the retry delay from running out in the middle of a drag; it counts from the drag's
    // latest frame.
    autoplayTapFrame_ = fz::Time::frameCount();
    // The release comes one update after the last move. With a limit of 10, update 10 moves the
    // pointer exactly to the goal and update 11 lifts it there.
    if (autoplayDragFrame_ > kAutoplayDragFrames) {
        fz::Input::injectPointer(fz::TouchPhase::Ended, camera->worldToScreen(drag->to));
        autoplayDragFrame_ = -1;
        return;
    }
    float along = static_cast<float>(autoplayDragFrame_) / kAutoplayDragFrames;
    fz::Vec2 at = autoplayDragFrom_ + (drag->to - autoplayDragFrom_) * along;
    fz::Input::injectPointer(fz::TouchPhase::Moved, camera->worldToScreen(at));
}

void HintHelper::autoplayTap() {
    fz::GameObject* target = (*hintObj)[static_cast<size_t>(hintIndex)].get();
    fz::Camera* camera = fz::Camera::main();
    if (!target || !camera) {
        fz::logError("autoplay: no {} to tap step {} through", target ? "camera" : "object",
                     hintIndex);
        // Leaves before the attempt is counted; if none was made yet, the count stays 0 and
        // autoplayRetry does nothing.
        return;
    }
    fz::Vec2 point = hintTapPoint(*target);
    fz::logInfo("autoplay: step {} taps ({}, {}) at {:.3f} s", hintIndex, point.x, point.y,
                fz::Time::timeSinceLevelLoad());
    fz::Input::injectTap(camera->worldToScreen(point));
    autoplayTapFrame_ = fz::Time::frameCount();
    ++autoplayAttempts_;
}

void HintHelper::autoplayRetry() {
    // For a tap that never takes, taps go out at about frames 0, 30 and 60. At 90 the count equals
    // the limit, the error is logged once, and the extra increment makes this test end the
    // retries.
    if (autoplayAttempts_ == 0 || autoplayAttempts_ > kAutoplayAttempts) return;
    if (fz::Time::frameCount() - autoplayTapFrame_ < kAutoplayRetryFrames) return;
    if (autoplayAttempts_ == kAutoplayAttempts) {
        fz::logError("autoplay: step {} did not take its tap after {} tries", hintIndex,
                     kAutoplayAttempts);
        ++autoplayAttempts_;
        return;
    }
    fz::logInfo("autoplay: step {} did not take its tap, tapping again", hintIndex);
    autoplayStep();
}

void HintHelper::recordTap() {
    if (!fz::Input::getMouseButtonDown(0)) return;
    // Taps on dialogs and other UI are not part of the level's solution.
    if (DialogController::isAnyDialogShowing() || fz::EventSystem::isPointerOverUI()) return;
    auto& probe = gameObject().scene().engine().system<HintTapProbe>();
    fz::GameObject* target = probe.pressed() ? probe.target() : nullptr;
    if (!target) return;
    HintBean bean;
    bean.time = static_cast<float>(fz::Time::timeSinceLevelLoad());
    // Both lookups run for each tap, so one of them is expected to miss and log it. A listed
    // clickable gives an index and no generator; a generated balloon gives the reverse.
    bean.index = clickableIndex(*target);
    bean.indexBalloonGen = generatedBalloonIndex(*target);
    fz::logInfo("Object Click index is {}", bean.index);
    fz::logInfo("Object Click Time is {}", bean.time);
    fz::logError("{}{}:{}", kRecordTag, bean.index, bean.time);
    addRecordedStep(bean);
}

void HintHelper::recordDrag(const fz::GameObject& movable, float pressTime) {
    HintBean bean;
    // The time of the press, not of the release, so that the replay stops where the player began
    // the drag.
    bean.time = pressTime;
    bean.index = UNDEFINEOBJ;
    for (size_t i = 0; i < movableObjs.size(); ++i) {
        if (movableObjs[i].get() == &movable) bean.drag = HintDrag{static_cast<int>(i), {}};
    }
    if (!bean.drag) {
        fz::logError("drag of '{}', which the hint does not know: not recorded", movable.name());
        return;
    }
    // Takes where the object came to rest, not where the pointer was, since onDragEnd compares the
    // object's own position with this point.
    bean.drag->to = movable.transform().position();
    fz::logInfo("hint step drags movable {} to ({}, {}) at {}", bean.drag->index, bean.drag->to.x,
                bean.drag->to.y, bean.time);
    addRecordedStep(bean);
}

// Saves the whole list after each step, so a recording needs no closing action to be complete on
// disk.
void HintHelper::addRecordedStep(const HintBean& bean) {
    if (!hintList) hintList.emplace();
    hintList->hints.push_back(bean);
    writeHintFile();
}

// A linear search by identity. Entries of destroyed objects stay in the list as empty references,
// so indexes do not shift during an attempt.
int HintHelper::clickableIndex(const fz::GameObject& target) const {
    for (size_t i = 0; i < clickableObjs.size(); ++i) {
        if (clickableObjs[i].get() == &target) return static_cast<int>(i);
    }
    fz::logError("查找对象出错!");
    return UNDEFINEOBJ;
}

int HintHelper::generatedBalloonIndex(const fz::GameObject& target) const {
    for (size_t i = 0; i < genedBalloonObjs.size(); ++i) {
        if (genedBalloonObjs[i].get() == &target) return static_cast<int>(i);
    }
    fz::logError("查找balloon出错!");
    return UNDEFINEOBJ;
}

void HintHelper::writeHintFile() {
    const std::string& section = LevelManager::getCurrentSection().name;
    const std::string& scene = gameObject().scene().engine().sceneManager().activeSceneName();
    std::string relative = hintResourcePath(section, scene) + ".json";
    // The names come from the level catalog; they must stay file names under the root. A scene
    // the catalog does not place in the current section has no hint file of its own.
    if (section.empty() || scene.empty() || !fz::Resources::isSafePath(relative) ||
        !sectionHolds(LevelManager::getCurrentSection(), scene)) {
        fz::logError("no hint file name for scene '{}' of section '{}': not written", scene,
                     section);
        return;
    }
    std::filesystem::path file = recordRoot() / relative;
    // The write is tried only if the folder exists or could be made; on failure the steps stay in
    // hintList.
    if (!fz::files::createDirectories(file.parent_path()) ||
        !fz::files::writeAllText(file, hintList->toText())) {
        fz::logError("hint file {} not written; the next recorded tap writes it again",
                     file.string());
    }
}

namespace {

const fz::ComponentRegistration<HintHelper> registration("HintHelper", [](auto& type) {
    type.field("hintHand", &HintHelper::hintHand).field("hintMask", &HintHelper::hintMask);
});

}  // namespace

}  // namespace fizzle
