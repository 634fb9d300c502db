#pragma once

namespace fz {

// Registers Camera, SpriteRenderer, LineRenderer and ParticleSystem with the component
// registry, with their scene-file fields. Call once at start-up; calling again is harmless.
void registerRenderComponents();

}  // namespace fz
