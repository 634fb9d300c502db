// What a shipped level costs, each figure beside the limit it is judged against: a frame of
// play against raw Box2D stepping the same world, a drawn frame against SDL_Renderer making the
// same calls itself, a level load against parsing its JSON files, and a hint replay against
// real time. One benchmark of each kind per catalog level; tools/bench.sh makes the table.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Display.h"
#include "engine/render/DrawRecording.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "game/play/LevelResult.h"

namespace {

using fizzle::app::GameApp;
constexpr float kFrame = GameApp::kHeadlessFrameSeconds;
// Frames of a level a frame benchmark plays before it starts the level again: the first five
// seconds, where every shipped level moves.
constexpr int kFramesPerRun = 300;

// A static behind an accessor, so main() can destroy the app at a chosen moment without creating
// it through game().
std::unique_ptr<GameApp>& running() {
    static std::unique_ptr<GameApp> app;
    return app;
}

// One app serves all the benchmarks, so they set the state they need through startLevel(). It
// keeps a data folder of its own under the temp directory, and a failed start aborts, as nothing
// could be measured.
GameApp& game() {
    std::unique_ptr<GameApp>& app = running();
    if (!app) {
        fizzle::app::Options options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "fizzle-bench").string();
        app = std::make_unique<GameApp>(options);
        if (!app->start()) std::abort();
    }
    return *app;
}

// The result must be cleared: one left from the last run would make attemptEnded() true at once,
// and LevelFrame would reload after every frame. Both hint flags are written each time, false too,
// so LevelLoad does not inherit a replay from the benchmark before it.
void startLevel(const std::string& scene, bool byHint) {
    fizzle::LevelResult::clear();
    fizzle::HintHelper::reloadFromHintClick = byHint;
    fizzle::HintHelper::autoplay = byHint;
    game().engine().sceneManager().loadNow(scene);
}

bool attemptEnded() {
    return fizzle::LevelResult::last().outcome != fizzle::LevelResult::Outcome::none;
}

// A frame of the level played by its hint, not drawn.
void LevelFrame(benchmark::State& state, std::string scene) {
    fz::Engine& engine = game().engine();
    int frame = 0;
    startLevel(scene, true);
    for (auto _ : state) {
        engine.step(kFrame);
        // Goes on until 300 frames are played or the attempt ends, whichever comes first, so a
        // finished level is not timed as if it were in play. The reload below is kept out of the
        // figure.
        if (++frame < kFramesPerRun && !attemptEnded()) continue;
        state.PauseTiming();
        startLevel(scene, true);
        frame = 0;
        state.ResumeTiming();
    }
}

// The level's physics world as a bare b2World: every body, fixture and joint copied.
std::unique_ptr<b2World> copyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::vector<std::pair<b2Body*, b2Body*>> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            // The original's shape can be handed over directly: CreateFixture() clones it, so the
            // copy does not depend on the game's world.
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            copy->CreateFixture(&fixture);
        }
        // CreateFixture() recomputes the mass from the densities, so the original's mass, centre
        // and inertia go in after the fixtures, or a mass set by hand would be lost. For bodies
        // that are not dynamic SetMassData() does nothing.
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
        bodies.emplace_back(b, copy);
    }
    // Every body of the source world was copied above, so both ends of a joint are found. The
    // linear search runs during setup, outside the timing.
    auto copyOf = [&](b2Body* b) {
        for (auto& [original, copy] : bodies) {
            if (original == b) return copy;
        }
        return static_cast<b2Body*>(nullptr);
    };
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = copyOf(j->GetBodyA());
        b2Body* b = copyOf(j->GetBodyB());
        if (j->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            // Initialize() derives the anchors and the reference angle from the present pose, but
            // the bodies may have turned since the joint was made. The next lines put the joint's
            // own values back; after a turn of 10 degrees the limits would otherwise sit 10
            // degrees off.
            def.Initialize(a, b, r->GetAnchorA());
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.collideConnected = j->GetCollideConnected();
            to->CreateJoint(&def);
        } else if (j->GetType() == e_distanceJoint) {
            auto* d = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = d->GetLocalAnchorA();
            def.localAnchorB = d->GetLocalAnchorB();
            // The rest length, not the present distance between the anchors, so a stretched joint
            // pulls in the copy as it does in the original.
            def.length = d->GetLength();
            def.minLength = d->GetMinLength();
            def.maxLength = d->GetMaxLength();
            def.stiffness = d->GetStiffness();
            def.damping = d->GetDamping();
            def.collideConnected = j->GetCollideConnected();
            to->CreateJoint(&def);
        } else if (j->GetType() == e_weldJoint) {
            auto* w = static_cast<b2WeldJoint*>(j);
            b2WeldJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = w->GetLocalAnchorA();
            def.localAnchorB = w->GetLocalAnchorB();
            def.referenceAngle = w->GetReferenceAngle();
            def.stiffness = w->GetStiffness();
            def.damping = w->GetDamping();
            def.collideConnected = j->GetCollideConnected();
            to->CreateJoint(&def);
        }
    }
    return to;
}

// The same world stepped by Box2D alone, with the steps a frame of the game takes.
void RawBox2DFrame(benchmark::State& state, std::string scene) {
    fz::PhysicsWorld& physics = game().engine().system<fz::PhysicsWorld>();
    // Restarts the level and steps it once before copying, since the first frame starts the
    // behaviours. The game's own world then stands still until the next restart; the timed loop
    // steps the copy alone.
    auto fresh = [&] {
        startLevel(scene, true);
        game().engine().step(kFrame);
        return copyWorld(physics.world());
    };
    std::unique_ptr<b2World> world = fresh();
    double accumulator = 0.0;
    int frame = 0;
    state.counters["bodies"] = world->GetBodyCount();
    state.counters["joints"] = world->GetJointCount();
    for (auto _ : state) {
        accumulator += kFrame;
        // Time is paid out in fixed steps and the rest is carried to the next frame, so a frame
        // may take no step, one or several. With a 0.02 s step, a 0.05 s frame would take two and
        // carry 0.01 s over.
        while (accumulator >= fz::Time::fixedDeltaTime) {
            world->Step(fz::Time::fixedDeltaTime, physics.velocityIterations,
                        physics.positionIterations);
            accumulator -= fz::Time::fixedDeltaTime;
        }
        if (++frame < kFramesPerRun) continue;
        state.PauseTiming();
        world = fresh();
        frame = 0;
        state.ResumeTiming();
    }
}

// A drawn frame of the level a second into its hint replay.
void startDrawnMoment(const std::string& scene) {
    startLevel(scene, true);
    for (int i = 0; i < 60; ++i) game().engine().step(kFrame);
}

// The engine is not stepped between iterations, so the same moment is drawn again and again.
// DirectSdlFrame starts from the same moment, which makes the two figures comparable.
void DrawnFrame(benchmark::State& state, std::string scene) {
    startDrawnMoment(scene);
    fz::Renderer2D& renderer = game().display().renderer();
    fz::RenderQueue& queue = game().engine().system<fz::RenderQueue>();
    for (auto _ : state) queue.drawFrame(renderer);
}

void DirectSdlFrame(benchmark::State& state, std::string scene) {
    startDrawnMoment(scene);
    fz::Renderer2D& renderer = game().display().renderer();
    fz::RenderQueue& queue = game().engine().system<fz::RenderQueue>();
    queue.drawFrame(renderer);  // textures made and cached
    fz::DrawRecording recording;
    // The second draw is the one recorded, so work done once, on the first, is not replayed. The
    // recorder is detached before the timing because `recording` is a local that the renderer must
    // not keep.
    renderer.setRecording(&recording);
    queue.drawFrame(renderer);
    renderer.setRecording(nullptr);
    state.counters["calls"] = static_cast<double>(recording.calls.size());
    for (auto _ : state) recording.replay(renderer.sdl());
}

// Scene file to first frame, every template read and parsed again as on the first load.
void LevelLoad(benchmark::State& state, std::string scene) {
    for (auto _ : state) {
        // Part of each iteration: with the templates still cached, the second and later loads
        // would not have to parse them.
        fz::SceneLoader::clearTemplateCache();
        startLevel(scene, false);
        game().engine().step(kFrame);
    }
}

// The JSON files a scene is built from: the scene, its base and every template and resource
// named in them that is a JSON file, followed to the end.
std::vector<std::string> jsonFilesOf(const std::string& scene) {
    std::vector<std::string> texts;
    std::set<std::string> seen;
    std::vector<std::string> pending{"Scenes/" + scene};
    static constexpr std::array<std::string_view, 1> kJson{".json"};
    while (!pending.empty()) {
        std::string path = pending.back();
        pending.pop_back();
        // A file named twice, or two files naming each other, is taken once; without this check
        // the walk could go on forever.
        if (!seen.insert(path).second) continue;
        auto file = fz::Resources::find(path, kJson);
        if (!file) continue;
        auto text = fz::Resources::loadText(path);
        if (!text) continue;
        texts.push_back(*text);
        // A std::function, because the lambda has to call itself. No key is consulted: every
        // string value in the tree is tried as a path, while the keys themselves are not visited.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_string()) {
                const std::string& s = j.get_ref<const std::string&>();
                // isSafePath() goes first, so text it rejects is not looked up. Asking for .json
                // alone drops names that lead to other kinds of resource.
                if (fz::Resources::isSafePath(s) && fz::Resources::find(s, kJson)) {
                    pending.push_back(s);
                }
            } else if (j.is_structured()) {
                for (const auto& item : j) walk(item);
            }
        };
        walk(nlohmann::json::parse(*text));
    }
    return texts;
}

void ParseSceneJson(benchmark::State& state, std::string scene) {
    // The files are read before the timing starts, so the figure is parsing alone, while LevelLoad
    // also pays for reading and building the scene.
    std::vector<std::string> files = jsonFilesOf(scene);
    state.counters["files"] = static_cast<double>(files.size());
    for (auto _ : state) {
        for (const std::string& text : files) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}

// The whole hint replay, not drawn; "realTimes" is game seconds played per wall second.
void HintReplay(benchmark::State& state, std::string scene) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        startLevel(scene, true);
        int frames = 0;
        // The cap of 10800 frames ends a replay whose hint does not finish the level.
        while (!attemptEnded() && frames < 60 * 180) {
            game().engine().step(kFrame);
            ++frames;
        }
        gameSeconds += frames * static_cast<double>(kFrame);
    }
    // kIsRate divides the sum by the measured time: 20 game seconds played in 0.1 s give 200. The
    // level loads are timed too but add no game seconds, so they lower the rate.
    state.counters["realTimes"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

}  // namespace

// Benchmarks are registered at run time because the levels come from the catalog. game() runs
// before any timing, so the app's start is charged to no benchmark. The scene is part of each
// name, so a filter can pick one level.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    game();
    for (const auto& section : fizzle::LevelManager::levelData()) {
        for (int level = 0; level < section.levelCount(); ++level) {
            std::string scene = section.levelSceneName(level);
            benchmark::RegisterBenchmark(("LevelFrame/" + scene).c_str(), LevelFrame, scene);
            benchmark::RegisterBenchmark(("RawBox2DFrame/" + scene).c_str(), RawBox2DFrame, scene);
            benchmark::RegisterBenchmark(("DrawnFrame/" + scene).c_str(), DrawnFrame, scene);
            benchmark::RegisterBenchmark(("DirectSdlFrame/" + scene).c_str(), DirectSdlFrame,
                                         scene);
            benchmark::RegisterBenchmark(("LevelLoad/" + scene).c_str(), LevelLoad, scene);
            benchmark::RegisterBenchmark(("ParseSceneJson/" + scene).c_str(), ParseSceneJson,
                                         scene);
            benchmark::RegisterBenchmark(("HintReplay/" + scene).c_str(), HintReplay, scene)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running().reset();  // before the statics it uses go
    return 0;
}
