#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {

// The shipped device templates, built from scene-file entries as a level places them, above a
// flat floor whose top is at y = kFloorTop, with the level's tap handler.
class DeviceSceneTest : public HeroTest {
protected:
    static constexpr float kFloorTop = -4.0f;

    // Builds the entries; nothing may be logged as wrong.
    void build(const nlohmann::json& objects) {
        nlohmann::json file = {{"objects", nlohmann::json::array()}};
        file["objects"].push_back({{"name", "Taps"}, {"components", {{{"type", "ClickDismiss"}}}}});
        file["objects"].push_back(
            {{"name", "floor"},
             {"position", {0, kFloorTop - 1}},
             {"components", {{{"type", "BoxCollider2D"}, {"size", {20, 2}}}}}});
        for (const auto& object : objects) file["objects"].push_back(object);
        fz::LogCapture log;
        fz::SceneLoader::buildScene(scene(), file, "devices");
        frames(1);
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
    // A root object by name, or an object by its path below a root ("catapult/arm").
    fz::GameObject* find(const std::string& path) {
        for (fz::GameObject* root : scene().roots()) {
            if (root->name() == path) return root;
            if (fz::Transform* t = root->transform().find(path)) return &t->gameObject();
        }
        return nullptr;
    }
    fz::Rigidbody2D* body(const std::string& path) {
        fz::GameObject* object = find(path);
        return object ? object->getComponent<fz::Rigidbody2D>() : nullptr;
    }
    // What the tap handler does with a tapped clickable object that has no handler of its own.
    void tapAway(const std::string& path) {
        fz::GameObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_EQ(object->tag(), Constants::Tag::Tag_Clickable) << path << " can be tapped";
        object->setActive(false);
        scene().findObjectOfType<ClickDismiss>()->onDismiss.invoke(*object);
    }
    // An instance of a template at a world point.
    static nlohmann::json placed(const std::string& templatePath, const std::string& name,
                                 fz::Vec2 at) {
        return {{"template", templatePath}, {"name", name}, {"position", {at.x, at.y}}};
    }
    static nlohmann::json box(const std::string& name, fz::Vec2 at) {
        return placed("Prefabs/Level/Box", name, at);
    }
    static nlohmann::json ball(const std::string& name, fz::Vec2 at) {
        return placed("Prefabs/Level/Ball", name, at);
    }
};

}  // namespace fizzle::test
