#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// A bare scene for the level's moving parts, at 60 frames a second, with resources from a
// private folder holding one rock template ("Prefabs/Rock": saved inactive, as rocks are).
class MotionTest : public fz::test::EngineTest {
protected:
    MotionTest() {
        std::filesystem::create_directories(resources_.path() / "Prefabs");
        std::ofstream(resources_.path() / "Prefabs" / "Rock.json")
            << R"({"name": "Rock", "active": false})";
        fz::Resources::setRoot(resources_.path());
        fz::SceneLoader::clearTemplateCache();
    }
    ~MotionTest() override {
        scene().destroyAll();
        fz::SceneLoader::clearTemplateCache();
    }

    fz::GameObject* point(const std::string& name, fz::Vec2 at) {
        fz::GameObject* object = scene().createObject(name);
        object->transform().setPosition(at);
        return object;
    }
    // Game time since the fixture began, at 60 frames a second of real time.
    void runUntil(float seconds) {
        int target = static_cast<int>(std::lround(seconds * 60.0f));
        frames(std::max(0, target - framesRun_));
    }
    void frames(int count) {
        fz::test::EngineTest::frames(count);
        framesRun_ += count;
    }
    int rootsNamed(const std::string& name) {
        int count = 0;
        for (fz::GameObject* root : scene().roots()) count += root->name() == name ? 1 : 0;
        return count;
    }
    static int linesWith(const fz::LogCapture& log, const std::string& fragment) {
        const auto& lines = log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    // An angle folded into (-180, 180].
    static float folded(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a > 180.0f) a -= 360.0f;
        if (a <= -180.0f) a += 360.0f;
        return a;
    }

private:
    fz::test::TempDir resources_;
    int framesRun_ = 0;
};

}  // namespace fizzle::test
