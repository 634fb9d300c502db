#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the level-attempt components for scene and template files:
//   {"type": "GameController", "DontDestroy": "Prefabs/DontDestroy", "timeLeft": {"ref": ..},
//    "progress": {"ref": ..}, "stars": [{"ref": ..}, ..], "spark": .., "sparkEnd": ..,
//    "failTry": ..}
//   {"type": "TimeLimit", "Time1": 10, "Time2": 10, "Time3": 7}
//   {"type": "FailToTry", "txt": {"ref": ..}}
//   {"type": "ClickDismiss", "uselessClickHint": {"ref": ..}, "particles": "Prefabs/.."}
//   {"type": "UselessClickHint"}
//   {"type": "FailDetector", "rigid": [..], "clickableCount": 1, "checkManInScreen": true,
//    "activateOnFirstTap": true}, and every FailDetector_<level> with the same fields plus
//   its own (FailDetectorLevels.h), e.g. {"type": "FailDetector_fan_7", "minY": -9,
//   "rightTop": [5, 8]}.
void registerPlayComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
