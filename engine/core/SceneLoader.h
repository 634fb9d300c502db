#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace fz {

class GameObject;
class LoadContext;
class Scene;
class Transform;

// Builds objects from scene and template JSON.
//
// An object: {"id", "name", "tag", "active", "position": [x, y], "rotation": degrees,
// "scale": [x, y], "components": [{"type": "Name", "enabled": bool, <fields>...}],
// "children": [...]}. An instance of a template: {"template": "Prefabs/Name", ...}
// where the other keys override the template's root (components of a type the root
// already has get their fields set, others are added), and "overrides" maps a child
// path of the template ("arm/hand") to the same kind of overrides for that child. "children"
// of an instance or of an override are added below the template's objects; their references
// are the instance's file's own.
// A scene file is {"objects": [...]}; a template file is one object. A scene may name a
// "base", a scene-shaped file whose objects are built first (the skeleton every level or
// menu screen shares); the scene's "overrides" then map a base object's name, or a child path
// below it ("HUD/pause"), to changes of that object. Base and scene share one id space.
class SceneLoader {
public:
    // Builds a scene file into the scene; bad entries are logged and skipped.
    static void buildScene(Scene& scene, const nlohmann::json& file, const std::string& fileName);
    // A template instance, awake once the whole tree is built; null (and a log line)
    // when the template is missing or malformed.
    static GameObject* instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                   float rotation = 0.0f, Transform* parent = nullptr);
    static void clearTemplateCache();

private:
    static GameObject* buildObject(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                   LoadContext& ctx, int depth);
    static GameObject* buildInstance(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                     LoadContext& ctx, int depth);
    static void buildBase(Scene& scene, const nlohmann::json& base, const nlohmann::json& file,
                          LoadContext& ctx);
    static Transform* findBelowRoots(const std::vector<GameObject*>& roots, std::string_view path);
    static void buildChildren(Scene& scene, const nlohmann::json& entry, Transform& parent,
                              LoadContext& ctx, int depth);
    static void applyObjectKeys(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                bool merge);
    static void applyComponent(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                               bool merge);
};

// Instantiates a template into the current engine's scene.
GameObject* instantiate(std::string_view templatePath, Vec2 position, float rotation = 0.0f,
                        Transform* parent = nullptr);

}  // namespace fz
