#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DeveloperMode.h"
#include "game/hints/HintBean.h"
#include "game/play/ClickDismiss.h"

namespace fizzle {

// The level's recorded solution, replayed one guided tap at a time, and the recorder that
// writes such solutions. One lives in every level scene.
//
// Replay: when the scene is created after onHint(), every step of the level's hint file is
// scheduled at its recorded time of scaled game time. When a step comes due the game freezes
// (time scale 0), the hand points at the step's object, and only a tap on that object is let
// through (check()); it lets time run again until the next step. A step that comes due while
// an earlier one still waits shows as soon as that one is tapped, so steps always show in
// file order, one at a time. A hint file that is missing, is not a hint file or names objects
// the level does not have is logged, and the attempt plays as a normal one.
//
// A drag step names a movable object and where to let it go: the hand sweeps from the object
// to that point, only that object can be picked up, and the step ends when it is let go within
// kDragArrival of the point.
//
// Recording (while openEdit or recordingEnabled is set): every press on a clickable object,
// with no dialog open and not over a widget, appends a step, and so does every drag of a
// movable object (at the time of its press, to where it was let go); the whole list is written
// after each step to <recordRoot>/Hints/Release/<section>/<scene>.json, where the replay
// reads it.
class HintHelper : public HintReplay {
public:
    static constexpr int UNDEFINEOBJ = -1;
    static constexpr const char* kHintFolder = "Hints/Release";
    // A drag step is done when its object is let go this close to the step's point (world units).
    static constexpr float kDragArrival = 0.3f;
    // One sweep of the hand along a drag step, real seconds.
    static constexpr float kHandSweepSeconds = 1.2f;
    // Frames an autoplayed drag takes from its press to its release.
    static constexpr int kAutoplayDragFrames = 12;

    // The next load of a level scene starts a replay; cleared when it starts.
    static inline bool reloadFromHintClick = false;
    // Developer edit mode (the settings screen's test mode); it records hint files.
    static inline bool& openEdit = DeveloperMode::openEdit;
    // Records hint files without the rest of edit mode (--record-hint).
    static inline bool recordingEnabled = false;
    // The replay taps each step's object itself, through the input, when the step shows
    // (--autoplay-hint).
    static inline bool autoplay = false;

    static bool recording() { return openEdit || recordingEnabled; }
    // Where recorded files go: FIZZLE_ASSET_DIR unless set (tests write to a temp dir).
    static void setRecordRoot(std::filesystem::path root);
    static const std::filesystem::path& recordRoot();
    // "Hints/Release/<section>/<scene>": the resource a level's hint is read from.
    static std::string hintResourcePath(std::string_view section, std::string_view scene);

    // Scene settings.
    fz::Ref<fz::GameObject> hintHand;  // shown on the object to tap while a step waits
    fz::Ref<fz::GameObject> hintMask;  // shown for the rest of a replay attempt

    // The objects hint indices count, built on creation (see HintTargets.h).
    std::vector<fz::Ref<fz::GameObject>> clickableObjs;
    // The objects drag steps count: those tagged "clickable_movable", in the same order.
    std::vector<fz::Ref<fz::GameObject>> movableObjs;
    // The balloon generators of the level (components registered as "GenBalloon"); an entry
    // is cleared once its generator has made its balloon.
    std::vector<fz::Ref<fz::Component>> genBalloonObjs;
    // The balloon each generator made, at the generator's position; empty until then.
    std::vector<fz::Ref<fz::GameObject>> genedBalloonObjs;
    // The solution being recorded in this scene; made at the first recorded tap.
    std::optional<HintBeanList> hintList;

    bool isInHint = false;  // from the start of a replay to the end of the attempt
    // The object to tap at each step, in file order; only during a replay.
    std::optional<std::vector<fz::Ref<fz::GameObject>>> hintObj;
    int hintIndex = 0;  // the step whose tap is expected next

    void awake() override;
    void update() override;

    bool inHint() const override { return isInHint; }
    bool check(fz::GameObject& clickedObj) override;
    bool allowsDrag(const fz::GameObject& movable) const override;
    void onDragEnd(fz::GameObject& movable, bool dragged, float pressTime) override;
    // Reloads the level in replay mode.
    void onHint() override;
    // A generator made its balloon: a step that names the generator points at the balloon.
    void onGenBalloon(fz::GameObject& genBalloon, fz::GameObject& balloon);

    // A step is showing: the game is frozen until its object is tapped.
    bool stepShowing() const { return stepShowing_; }

private:
    void buildLists();
    void startReplay();
    std::optional<HintBeanList> loadHintFile(const std::string& resource) const;
    // Why the file does not fit this level, or empty when it does.
    std::string misfit(const HintBeanList& list) const;
    fz::GameObject* stepTarget(const HintBean& bean) const;
    void onStepDue(size_t step);
    bool showStep(size_t step);
    void endStep();
    void abandonReplay(std::string_view reason);
    // The step on show when it is a drag, else null.
    const HintDrag* showingDrag() const;
    void sweepHand();
    void autoplayStep();
    void autoplayTap();
    void autoplayDragOn();
    void autoplayRetry();
    void recordTap();
    void recordDrag(const fz::GameObject& movable, float pressTime);
    void addRecordedStep(const HintBean& bean);
    int clickableIndex(const fz::GameObject& target) const;
    int generatedBalloonIndex(const fz::GameObject& target) const;
    void writeHintFile();

    std::vector<bool> stepDue_;
    bool stepShowing_ = false;
    std::vector<fz::TimerHandle> stepTimers_;
    std::optional<HintBeanList> replayList_;  // the file being replayed
    double stepShownAt_ = 0.0;                // unscaled seconds
    long autoplayTapFrame_ = 0;
    int autoplayAttempts_ = 0;
    int autoplayDragFrame_ = -1;  // frames into the autoplayed drag; -1 while none
    fz::Vec2 autoplayDragFrom_;   // where it pressed, world units
};

}  // namespace fizzle
