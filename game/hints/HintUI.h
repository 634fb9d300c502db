#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"

namespace fz {
class Button;
class Image;
class Text;
}  // namespace fz

namespace fizzle {

class GameController;

// The level's hint button. It decides how the next hint is paid for and then asks the level
// controller for a replay: free while the player has passed fewer levels than the remote
// level_hint_free, else one hint from the stored count, else a rewarded video (ADS_HINT).
// Its badges follow the stored count through HINT_UPDATE.
//
// The third start in a row of the same level draws attention to the button: a pointing
// hand for newer players, a repeating shake for the others; never during a replay.
class HintUI : public fz::Behaviour {
public:
    // How the next hint is paid.
    static constexpr int kStatusFree = 0;
    static constexpr int kStatusCount = 1;
    static constexpr int kStatusVideo = 2;

    // The attention cue from this many restarts of the same level in a row.
    static constexpr int kCueSameLevelCount = 2;
    // The shake, in seconds of real time; scales are of the button, angles of its picture.
    static constexpr float kSquashScale = 0.8f;
    static constexpr float kSquashTime = 0.1f;
    static constexpr float kStretchScale = 1.2f;
    static constexpr float kStretchTime = 0.1f;
    static constexpr float kSettleTime = 0.067f;
    static constexpr float kRockAngle = 30.0f;
    static constexpr float kRockHalfTime = 0.05f;
    static constexpr float kRockTime = 0.1f;
    // Seconds of running game time between two shakes.
    static constexpr float kShakeRest = 3.0f;

    // Scene settings.
    fz::Ref<GameController> controller;   // the level's controller when left empty
    fz::Ref<fz::GameObject> hintVideo;    // badge: the next hint costs a video
    fz::Ref<fz::GameObject> hintNum;      // badge: the next hint is paid from the count
    fz::Ref<fz::Image> hintImg;           // the button's picture, rocked by the shake
    fz::Ref<fz::Text> hintTxt;            // the caption
    fz::Ref<fz::GameObject> hintUseHand;  // points at the button as the attention cue
    fz::TemplateRef hintImgPartical;      // burst at the picture during the shake

    int status = kStatusFree;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Recomputes status and badges (also on HINT_UPDATE).
    void updateStatus();
    // The button's click: pays for the hint and asks for the replay.
    void onHint();
    // Arms the rewarded video whose reward is this hint, and shows it.
    void onVideoHint();
    // ADS_HINT: the video was watched to the end.
    void onRewardVideoComplete();
    // One attention shake; it repeats every kShakeRest while the button lives.
    void shake();

    // A replay of this level was asked for from this scene; further presses wait for it.
    bool hintRequested() const { return requested_; }

private:
    fz::Routine realShake();
    // Asks the controller for the replay; false when it was not asked (no controller, or the
    // very first level, where the controller gives no hint).
    bool requestHint();
    bool hintsRefusedHere() const;
    GameController* findController();

    fz::Ref<fz::Button> button_;
    fz::ClickEvent::Id clickListener_ = 0;
    bool requested_ = false;
};

}  // namespace fizzle
