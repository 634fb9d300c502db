#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the hero and the goal and hazard components for scene and template files:
//   {"type": "Man", "head": {"ref": "head"}, "link": .., "lead": .., "leadEnd": ..,
//    "explodeAnchor": .., "boomParticleTemplate": "Prefabs/Effects/Explosion",
//    "smokeWaterParticle": "Prefabs/Effects/Smoke"}
//   {"type": "ManBodyItem", "hingeConnectToMe": [{"ref": "arm_lower_l"}]}
//   {"type": "ManHead", "hingeConnectToMe": []}
//   {"type": "ManReDeal", "baseOrder": 100}
//   {"type": "ManSortLayer", "baseLayer": 10, "ps": [{"ref": ..}]}
//   {"type": "ManFuse", "lead": {"ref": ..}, "root": [0.17, 0.21], "layerOf": {"ref": "head"},
//    "orderOffset": -1}
//   {"type": "Water", "particleTemplate": "Prefabs/Effects/Splash", "delay": 0.3}
//   {"type": "Balloon"}
//   {"type": "Glass", "brokenForce": 60, "shardsTemplate": "Prefabs/Effects/GlassShards"}
// The hero template also needs the physics, render and character components registered.
void registerHeroComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
