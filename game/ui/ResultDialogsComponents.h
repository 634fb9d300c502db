#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the level's result and pause dialogs for scene and template files:
//   {"type": "DialogWin", <the fields of "Dialog">, "title", "starCountTxt" (Text refs),
//    "stars", "manEffects" (arrays of object refs), "videoBtn", "adIcon", "hand", "timeGold",
//    "manBtn", "promoteBtn", "retryBtn", "nextBtn", "levelBtn" (object refs),
//    "btnVideo" (the lottery button's ButtonVideo)}
//   {"type": "DialogFail", <the fields of "Dialog">, "title", "starCountTxt", "adIcon",
//    "btnVideo", "hand"}
//   {"type": "DialogPause", <the fields of "Dialog">, "title", "sound", "music" (Image refs),
//    "soundOn", "soundOff", "musicOn", "musicOff" (sprite paths)}
//   {"type": "DialogWinButton", "onClick": "onNext"}   (onRetry, onLevel, onHome, onVideoClick)
//   {"type": "DialogFailButton", "onClick": "onReplay"}  (onLevel, onHome, onVideoClick)
//   {"type": "DialogPauseButton", "onClick": "onResume"}
//       (onRestart, onLevel, onHome, onSound, onMusic)
//   {"type": "ButtonShake"}
// A button runs the handler on the nearest dialog of its kind above it, or on "dialog".
// The templates need fz::registerUiComponents, fz::registerAnimComponents,
// registerUiGameComponents, registerLocalizationComponents and (for "ButtonVideo")
// registerAdsComponents as well.
void registerResultDialogsComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
