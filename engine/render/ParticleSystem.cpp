/*
 * Simulates particles in world space and draws them as one batch. Each frame lateUpdate() passes
 * the elapsed time to advance(), which cuts it into short steps; simulate() enters at the same
 * point by hand. A step carries, ages and moves the living particles, emits new ones, drops the
 * dead and lets the collision handler kill more. Emission reads the cycle clock and the fractional
 * debt, and both restart together with the random generator.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFieldReaders.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"

namespace fz {

namespace {

// Long advances are cut into steps this short, so fast particles still fall in arcs.
constexpr float kMaxStep = 1.0f / 30.0f;
// Keeps the cycle length above zero, since the looping clock is wrapped with fmod by it.
constexpr float kShortestDuration = 0.01f;

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

template <class F>
void ParticleSystem::forSelfAndChildren(bool withChildren, F&& call) {
    call(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>()) {
        // The search may return this system too, which has already been handled above.
        if (child != this) call(*child);
    }
}

void ParticleSystem::restartClock() {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Reseeding at each restart makes a replay draw the same random sequence.
    random_.seed(randomSeed ? randomSeed
                            : static_cast<unsigned>(creationIndex() * 2654435761u + 1u));
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A system paused while playing just resumes, with its clock and particles as they were.
        // One that was paused but not playing starts from a fresh clock.
        if (s.paused_) {
            s.paused_ = false;
            if (s.playing_) return;
        }
        if (s.playing_) return;
        s.playing_ = true;
        s.emitting_ = true;
        s.restartClock();
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forSelfAndChildren(withChildren, [clearParticles](ParticleSystem& s) {
        // Particles left alive keep moving, because lateUpdate() goes on until the list is empty.
        // Dropping the pause lets those of a paused system finish as well.
        s.playing_ = s.emitting_ = s.paused_ = false;
        if (clearParticles) s.particles_.clear();
    });
}

void ParticleSystem::pause(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::simulate(float seconds, bool withChildren, bool restart) {
    forSelfAndChildren(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            s.hasLastEmitter_ = false;
        }
        // Without restart, a playing system continues from its present clock; a stopped one is
        // started first, or it would emit nothing.
        if (restart || !s.playing_) {
            s.playing_ = s.emitting_ = true;
            s.restartClock();
        }
        s.advance(seconds);
        // advance() ignores the pause, but lateUpdate() obeys it, so the result holds still
        // between calls to simulate().
        s.paused_ = true;
    });
}

void ParticleSystem::kill(int index) {
    // The particle is marked, not erased, so indices stay valid while the handler loops over the
    // list.
    if (index >= 0 && index < particleCount()) particles_[static_cast<size_t>(index)].alive = false;
}

void ParticleSystem::emit(int count) {
    emit(count, 0.0f);
}

void ParticleSystem::emit(int count, float headStart) {
    const Transform& t = transform();
    Affine2 emitter = Affine2::trs(t.position(), t.rotation(), t.lossyScale());
    // Births beyond maxParticles are dropped, not saved for later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        emitOne(emitter);
        // A head start longer than the particle's lifetime kills it at once, and the step then
        // removes it.
        if (headStart > 0.0f) moveParticle(particles_.back(), headStart);
    }
}

void ParticleSystem::awake() {
    // Seeds the generator for systems that are fed through emit() without ever being played.
    restartClock();
}

void ParticleSystem::onEnable() {
    joinRenderQueue(gameObject().scene().engine());
    // Children are left out because each starts from its own onEnable().
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    leaveRenderQueue();
    stop(false, true);
}

void ParticleSystem::lateUpdate() {
    if (paused_ || (!playing_ && particles_.empty())) return;
    advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::advance(float seconds) {
    // 0.05 s becomes one step of 1/30 and one of 1/60. The small threshold stops rounding
    // leftovers from costing an extra step.
    while (seconds > 1e-6f) {
        float dt = std::min(seconds, kMaxStep);
        step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::step(float dt) {
    // The order matters: emission comes after the move because newborns get their own partial
    // move, and would otherwise travel twice. The dead go before the handler runs, so it sees
    // living particles.
    carryWithEmitter();
    ageAndMove(dt);
    if (emitting_) runEmission(dt);
    std::erase_if(particles_, [](const Particle& p) { return !p.alive; });
    if (collision) {
        auto* events = gameObject().scene().engine().findSystem<ParticleEvents>();
        if (events && events->onParticleMoved) {
            events->onParticleMoved(*this);
            std::erase_if(particles_, [](const Particle& p) { return !p.alive; });
        }
    }
    // A system that does not loop stops playing once its emission has ended and its last particle
    // is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::carryWithEmitter() {
    const Transform& t = transform();
    Affine2 emitter = Affine2::trs(t.position(), t.rotation(), t.lossyScale());
    // Particles are stored in world units, so local space means applying the emitter's change
    // since the last step. An emitter that slid from (0, 0) to (2, 0) takes a particle at (1, 3)
    // to (3, 3). A flattened last transform has no inverse, so that step carries nothing.
    bool carry = simulationSpace == SimulationSpace::Local && hasLastEmitter_ &&
                 lastEmitter_.determinant() != 0.0f;
    if (carry) {
        Affine2 moved = emitter * lastEmitter_.inverse();
        for (auto& p : particles_) {
            p.position = moved.apply(p.position);
            p.previousPosition = moved.apply(p.previousPosition);
            p.velocity = moved.applyVector(p.velocity);
        }
    }
    // Recorded in world space too, so a later switch to local does not apply old motion in one
    // jump.
    lastEmitter_ = emitter;
    hasLastEmitter_ = true;
}

void ParticleSystem::ageAndMove(float dt) {
    for (auto& p : particles_) moveParticle(p, dt);
}

void ParticleSystem::moveParticle(Particle& p, float dt) {
    p.age += dt;
    if (p.age >= p.lifetime) {
        p.alive = false;
        return;
    }
    p.previousPosition = p.position;
    // Velocity is updated before position, so gravity already bends the path within this step.
    p.velocity += gravity * (gravityModifier * dt);
    p.position += p.velocity * dt;
}

void ParticleSystem::runEmission(float dt) {
    // Particles born inside the step are moved on by the part of it left after their birth.
    float rate = std::max(rateOverTime, 0.0f);
    // The debt stays in [0, 1) between steps. With debt 0.8, rate 10 and dt 0.03 it reaches 1.1:
    // one particle is owed, born 0.02 s into the step and moved on by 0.01 s, and 0.1 is kept. A
    // rate of 0 owes nothing, so the division below is not reached.
    float debtAfter = emitDebt_ + rate * dt;
    int owed = static_cast<int>(debtAfter) - static_cast<int>(emitDebt_);
    for (int i = 1; i <= owed; ++i) {
        float born = (std::floor(emitDebt_) + static_cast<float>(i) - emitDebt_) / rate;
        emit(1, dt - born);
    }
    emitDebt_ = debtAfter - std::floor(debtAfter);
    float length = std::max(duration, kShortestDuration);
    float from = time_, to = time_ + dt;
    if (to < length) {
        fireBursts(from, to, to);
        time_ = to;
        return;
    }
    // The step crosses the cycle's end. With length 1, time 0.98 and dt 0.03, bursts in [0.98, 1)
    // fire first, then a looping clock wraps to 0.01 and those in [0, 0.01) follow.
    fireBursts(from, length, to);
    if (!looping) {
        time_ = length;
        emitting_ = false;
        return;
    }
    time_ = std::fmod(to - length, length);
    fireBursts(0.0f, time_, time_);
}

void ParticleSystem::fireBursts(float from, float to, float stepEnd) {
    for (const auto& burst : bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // Half-open ranges keep a burst on a step boundary from firing twice. Time 0.5,
            // interval 0.25 and 3 cycles give 0.5, 0.75 and 1.0; in a cycle of length 1 the last
            // one does not fire.
            if (at >= from && at < to) emit(burst.count, stepEnd - at);
        }
    }
}

float ParticleSystem::random01() {
    // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::emitOne(const Affine2& emitter) {
    Vec2 local, direction{0.0f, 1.0f};
    switch (shape) {
        case ParticleShape::Point: {
            float angle = random01() * 2.0f * kPi;
            direction = {std::cos(angle), std::sin(angle)};
            break;
        }
        case ParticleShape::Circle: {
            float angle = random01() * 2.0f * kPi;
            direction = {std::cos(angle), std::sin(angle)};
            // The square root spreads births evenly by area: a draw of 0.25 lands at half the
            // radius, which encloses a quarter of the disc.
            local = direction * (shapeRadius * std::sqrt(random01()));
            break;
        }
        case ParticleShape::Box:
            local = {(random01() - 0.5f) * shapeBoxSize.x, (random01() - 0.5f) * shapeBoxSize.y};
            break;
        case ParticleShape::Cone: {
            // Directions fan out with the position on the base, like rays from an apex.
            float u = random01() * 2.0f - 1.0f;
            local = {u * shapeRadius, 0.0f};
            // With shapeAngle 25 the two edges of the base turn by 25 in opposite senses and the
            // centre goes straight up.
            direction = rotated({0.0f, 1.0f}, -u * shapeAngle);
            break;
        }
    }
    // Normalizing keeps the emitter's scale out of the speed. If the scale flattens the direction
    // to zero, the shape's own direction is used.
    Vec2 worldDirection = emitter.applyVector(direction).normalized();
    if (worldDirection == Vec2{}) worldDirection = direction;
    Particle p;
    p.position = p.previousPosition = emitter.apply(local);
    // All random draws share one generator, so changing their order changes what a given seed
    // produces.
    p.velocity = worldDirection * startSpeed.at(random01());
    // The floor keeps the age / lifetime division in draw() away from zero.
    p.lifetime = std::max(startLifetime.at(random01()), 1e-3f);
    p.startSize = startSize.at(random01());
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::draw(RenderContext& context) {
    if (particles_.empty() || !context.camera()) return;
    Vec2 shapeOf{1.0f, 1.0f};
    if (sprite) {
        Vec2 px = sprite->pixelSize();
        float largest = std::max({px.x, px.y, 1.0f});
        // The longer side becomes 1, so a 64 x 32 sprite gives (1, 0.5) and the particle's size is
        // that of its longer side.
        shapeOf = px / largest;
    }
    std::vector<BatchQuad> quads;
    quads.reserve(particles_.size());
    float ppu = context.pixelsPerUnit();
    for (const auto& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Half the size in pixels: size 1 at factor 0.5 and 100 pixels per unit gives 25.
        float half = 0.5f * p.startSize * sizeOverLifetime.at(t) * ppu;
        Color color = multiply(p.startColor, colorOverLifetime.at(t));
        if (half <= 0.0f || color.a <= 0.0f) continue;
        quads.push_back({context.worldToScreen().apply(p.position), shapeOf * half, color});
    }
    context.renderer().drawBatch(sprite.get(), quads);
}

template <>
struct RenderComponentFields<ParticleSystem> {
    static void describe(ComponentRegistry::Builder<ParticleSystem>& type) {
        using P = ParticleSystem;
        type.field("duration", &P::duration)
            .field("looping", &P::looping)
            .field("playOnAwake", &P::playOnAwake)
            .field("startLifetime", &P::startLifetime)
            .field("startSpeed", &P::startSpeed)
            .field("startSize", &P::startSize)
            .field("startColor", &P::startColor)
            .field("gravityModifier", &P::gravityModifier)
            .field("rateOverTime", &P::rateOverTime)
            .field("bursts", &P::bursts)
            .custom("shape",
                    [](P& p, const nlohmann::json& j, LoadContext&) {
                        p.shape =
                            detail::enumValue<ParticleShape>(j, {{"Point", ParticleShape::Point},
                                                                 {"Circle", ParticleShape::Circle},
                                                                 {"Box", ParticleShape::Box},
                                                                 {"Cone", ParticleShape::Cone}});
                    })
            .field("shapeRadius", &P::shapeRadius)
            .field("shapeBoxSize", &P::shapeBoxSize)
            .field("shapeAngle", &P::shapeAngle)
            .field("sizeOverLifetime", &P::sizeOverLifetime)
            .field("colorOverLifetime", &P::colorOverLifetime)
            .field("maxParticles", &P::maxParticles)
            .field("useUnscaledTime", &P::useUnscaledTime)
            .custom("simulationSpace",
                    [](P& p, const nlohmann::json& j, LoadContext&) {
                        p.simulationSpace = detail::enumValue<SimulationSpace>(
                            j,
                            {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
                    })
            .field("collision", &P::collision)
            .field("sprite", &P::sprite)
            .field("randomSeed", &P::randomSeed)
            .field("sortingOrder", &P::sortingOrder_);
    }
};

namespace {
const ComponentRegistration<ParticleSystem> registration(
    "ParticleSystem", RenderComponentFields<ParticleSystem>::describe);
}  // namespace

}  // namespace fz
