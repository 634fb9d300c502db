#pragma once

namespace fz {
class Behaviour;
class GameObject;
}  // namespace fz

namespace fizzle {

// The lottery button shared by the level-complete and level-fail dialogs. The lottery is free
// once in the player's life; after that, with freePrize_status 0, the button asks for a
// rewarded video (its video button plays one), and with any other value it stays free (the
// lottery asks for the video at its spin instead).
class ResultLottery {
public:
    // The used lottery costs a video at this button.
    static bool needsVideo();
    // Shows the video mark and enables the video button exactly when a video is needed.
    static void showCost(fz::GameObject* adIcon, fz::Behaviour* btnVideo);
    // A press: true when the lottery opens now (the hand hint goes). The one free press of
    // the player's life marks the lottery used and makes later presses need a video; a press
    // that needs a video opens nothing here (the video button handles it).
    static bool press(fz::GameObject* adIcon, fz::GameObject* hand, fz::Behaviour* btnVideo);
};

}  // namespace fizzle
