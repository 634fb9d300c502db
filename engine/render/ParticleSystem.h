#pragma once

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/System.h"
#include "engine/render/Affine2.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/RenderItem.h"

namespace fz {

class ParticleSystem;
class Sprite;

// The physics seam of particle collisions: with collision on, a system reports every
// simulation step here (positions in world units, previousPosition..position the path of
// the step); the handler queries the world, kills what hit (kill) and tells the hit objects.
class ParticleEvents : public System {
public:
    std::function<void(ParticleSystem&)> onParticleMoved;
};

// Emits and moves simple particles: born from a shape at a rate and in bursts, pulled by
// gravity, fading in colour and size over their lives, drawn as a sprite or a soft dot.
// Runs in game time unless useUnscaledTime; simulate() moves it on by any time, which keeps
// effects alive while the game is frozen.
class ParticleSystem : public Behaviour, public RenderItem {
public:
    // The pull gravityModifier multiplies; the physics side may set it to its world's.
    static inline Vec2 gravity{0.0f, -9.81f};

    // Tunables.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    Color startColor;
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    Vec2 shapeBoxSize{1.0f, 1.0f};
    float shapeAngle = 25.0f;
    SizeOverLifetime sizeOverLifetime;
    ColorOverLifetime colorOverLifetime;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool collision = false;
    std::shared_ptr<const Sprite> sprite;  // null: a soft round dot
    // 0 picks a seed from the system's creation order, so runs repeat exactly.
    unsigned randomSeed = 0;

    ParticleSystem();

    void play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives unless clear is asked for.
    void stop(bool withChildren = true, bool clearParticles = false);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Moves the system on by seconds now, whatever the time scale, and leaves it paused
    // (play() resumes it). restart first puts it back to its start.
    void simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // For the collision handler: the particle dies at the end of the step.
    void kill(int index);
    // Emits count particles now, as a burst would.
    void emit(int count);

    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void draw(RenderContext& context) override;

private:
    template <class T>
    friend struct RenderComponentFields;
    template <class F>
    void forSelfAndChildren(bool withChildren, F&& call);
    void advance(float seconds);
    void step(float dt);
    void carryWithEmitter();
    void ageAndMove(float dt);
    void moveParticle(Particle& particle, float dt);
    void runEmission(float dt);
    // Bursts due in [from, to) of the cycle, moved on to the step's end.
    void fireBursts(float from, float to, float stepEnd);
    void emit(int count, float headStart);
    void emitOne(const Affine2& emitter);
    float random01();
    void restartClock();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    int sortingOrder_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;  // fraction of a particle owed by the rate
    Affine2 lastEmitter_;
    bool hasLastEmitter_ = false;
};

}  // namespace fz
