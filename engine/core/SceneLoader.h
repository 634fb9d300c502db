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
//
// Objects nest at most kMaxNestingDepth levels deep, counting each level of children and each
// template alike, templates at most kMaxTemplateDepth, and one scene file or template instance
// builds at most kMaxObjects: past any of them the loader logs and builds nothing more there. A
// scene file past kMaxNestingDepth or kMaxObjects is damaged; fitsLimits says so before the
// scene is built.
class SceneLoader {
public:
    // The deepest shipped object sits 7 levels down (templates included); recursion past 64
    // levels only comes from a broken or hostile file, and 64 stays far from any stack limit.
    static constexpr int kMaxNestingDepth = 64;
    // Bounds a template that (by mistake) contains itself.
    static constexpr int kMaxTemplateDepth = 16;
    // The largest shipped scene builds 112 objects. Templates multiply what a file of a given
    // size builds (a hero of dozens of objects placed thousands of times), and taking a scene
    // down costs the square of its objects.
    static constexpr int kMaxObjects = 5000;

    // Builds a scene file into the scene; bad entries are logged and skipped.
    static void buildScene(Scene& scene, const nlohmann::json& file, const std::string& fileName);
    // False, with the reason logged, when building the scene file would nest objects past
    // kMaxNestingDepth or make more than kMaxObjects (its templates followed as the build would).
    static bool fitsLimits(const nlohmann::json& file, const std::string& fileName);
    // A template instance, awake once the whole tree is built; null (and a log line)
    // when the template is missing or malformed.
    static GameObject* instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                   float rotation = 0.0f, Transform* parent = nullptr);
    static void clearTemplateCache();

private:
    // What one build (a scene file, a template instance) may still make.
    struct Budget {
        std::string_view fileName;
        int objectsLeft = kMaxObjects;
    };
    // Where an entry sits: levels of objects (children and templates) and templates above it,
    // in the build of `budget`.
    struct Nesting {
        Budget* budget = nullptr;
        int levels = 0;
        int templates = 0;
        Nesting child() const { return {budget, levels + 1, templates}; }
        Nesting inTemplate() const { return {budget, levels + 1, templates + 1}; }
    };
    // Counts one more object against the build; false (logged once) past kMaxObjects.
    static bool takeObject(const Nesting& nesting);

    static GameObject* buildObject(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                   LoadContext& ctx, Nesting nesting);
    static GameObject* buildInstance(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                     LoadContext& ctx, Nesting nesting);
    static void buildBase(Scene& scene, const nlohmann::json& base, const nlohmann::json& file,
                          LoadContext& ctx, Nesting top);
    static Transform* findBelowRoots(const std::vector<GameObject*>& roots, std::string_view path);
    static void buildChildren(Scene& scene, const nlohmann::json& entry, Transform& parent,
                              LoadContext& ctx, Nesting nesting);
    // fitsLimits for one entry and what it nests.
    static bool entryFits(const nlohmann::json& entry, Nesting nesting, const std::string& file);
    static bool childrenFit(const nlohmann::json& entry, Nesting nesting, const std::string& file);
    static void applyObjectKeys(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                bool merge);
    static void applyComponent(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                               bool merge);
};

// Instantiates a template into the current engine's scene.
GameObject* instantiate(std::string_view templatePath, Vec2 position, float rotation = 0.0f,
                        Transform* parent = nullptr);

}  // namespace fz
