#include "engine/core/SceneLoader.h"

#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fz {

namespace {

// Templates nest; this bounds a template that (by mistake) contains itself.
constexpr int kMaxTemplateDepth = 16;

std::map<std::string, std::optional<nlohmann::json>, std::less<>>& templateCache() {
    static std::map<std::string, std::optional<nlohmann::json>, std::less<>> cache;
    return cache;
}

const nlohmann::json* loadTemplate(std::string_view path) {
    auto& cache = templateCache();
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto file = Resources::loadJson(path);
        if (file && !file->is_object()) {
            logError("template '{}' is not a JSON object", path);
            file.reset();
        }
        it = cache.emplace(std::string(path), std::move(file)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

void SceneLoader::clearTemplateCache() {
    templateCache().clear();
}

void SceneLoader::buildScene(Scene& scene, const nlohmann::json& file,
                             const std::string& fileName) {
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        logError("{}: a scene file is an object with an \"objects\" array", fileName);
        return;
    }
    Scene::BuildScope scope(scene);
    LoadContext ctx(fileName);
    for (const auto& spec : file["objects"]) buildObject(scene, spec, nullptr, ctx, 0);
    ctx.runFixups();
}

GameObject* SceneLoader::instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                     float rotation, Transform* parent) {
    nlohmann::json spec = {{"template", std::string(templatePath)}};
    GameObject* object = nullptr;
    {
        Scene::BuildScope scope(scene);
        LoadContext ctx{std::string(templatePath)};
        object = buildInstance(scene, spec, parent, ctx, 0);
        if (object) {
            object->transform().setPosition(position);
            object->transform().setRotation(rotation);
        }
        ctx.runFixups();
    }
    return object;
}

GameObject* SceneLoader::buildObject(Scene& scene, const nlohmann::json& spec, Transform* parent,
                                     LoadContext& ctx, int depth) {
    if (!spec.is_object()) {
        logError("{}: an object entry is not a JSON object", ctx.fileName());
        return nullptr;
    }
    if (spec.contains("template")) return buildInstance(scene, spec, parent, ctx, depth);
    GameObject* object = scene.createObject(spec.value("name", std::string("GameObject")), parent);
    if (spec.contains("id") && spec["id"].is_string()) ctx.addObject(spec["id"], object);
    applyObjectKeys(*object, spec, ctx, false);
    if (auto children = spec.find("children"); children != spec.end() && children->is_array()) {
        for (const auto& child : *children)
            buildObject(scene, child, &object->transform(), ctx, depth);
    }
    return object;
}

GameObject* SceneLoader::buildInstance(Scene& scene, const nlohmann::json& spec, Transform* parent,
                                       LoadContext& ctx, int depth) {
    std::string path = spec["template"].is_string() ? spec["template"].get<std::string>() : "";
    if (depth >= kMaxTemplateDepth) {
        logError("{}: template '{}' nests too deep (does it contain itself?)", ctx.fileName(),
                 path);
        return nullptr;
    }
    const nlohmann::json* body = loadTemplate(path);
    if (!body) {
        logError("{}: template '{}' is missing or malformed", ctx.fileName(), path);
        return nullptr;
    }
    // The template's own ids and references stay inside it.
    LoadContext inner(path);
    GameObject* object = buildObject(scene, *body, parent, inner, depth + 1);
    inner.runFixups();
    if (!object) return nullptr;
    if (spec.contains("id") && spec["id"].is_string()) ctx.addObject(spec["id"], object);
    applyObjectKeys(*object, spec, ctx, true);
    if (auto overrides = spec.find("overrides");
        overrides != spec.end() && overrides->is_object()) {
        for (const auto& [childPath, childSpec] : overrides->items()) {
            Transform* target = object->transform().find(childPath);
            if (!target) {
                logError("{}: template '{}' has no child '{}' to override", ctx.fileName(), path,
                         childPath);
                continue;
            }
            applyObjectKeys(target->gameObject(), childSpec, ctx, true);
        }
    }
    if (auto children = spec.find("children"); children != spec.end() && children->is_array()) {
        for (const auto& child : *children) {
            buildObject(scene, child, &object->transform(), ctx, depth + 1);
        }
    }
    return object;
}

void SceneLoader::applyObjectKeys(GameObject& object, const nlohmann::json& spec, LoadContext& ctx,
                                  bool merge) {
    try {
        if (spec.contains("name")) object.setName(spec["name"].get<std::string>());
        if (spec.contains("tag")) object.setTag(spec["tag"].get<std::string>());
        Transform& t = object.transform();
        if (spec.contains("position")) {
            Vec2 p;
            FieldCodec<Vec2>::read(spec["position"], p, ctx);
            t.setLocalPosition(p);
        }
        if (spec.contains("rotation")) t.setLocalRotation(spec["rotation"].get<float>());
        if (spec.contains("scale")) {
            Vec2 s;
            FieldCodec<Vec2>::read(spec["scale"], s, ctx);
            t.setLocalScale(s);
        }
        if (spec.contains("active")) object.setActive(spec["active"].get<bool>());
        if (spec.value("dontDestroyOnLoad", false)) object.scene().setDontDestroyOnLoad(object);
    } catch (const std::exception& e) {
        logError("{}: object '{}': {}", ctx.fileName(), object.name(), e.what());
    }
    if (auto components = spec.find("components"); components != spec.end()) {
        if (!components->is_array()) {
            logError("{}: object '{}': \"components\" is not an array", ctx.fileName(),
                     object.name());
            return;
        }
        for (const auto& component : *components) applyComponent(object, component, ctx, merge);
    }
}

void SceneLoader::applyComponent(GameObject& object, const nlohmann::json& spec, LoadContext& ctx,
                                 bool merge) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
        logError("{}: object '{}': a component entry needs a \"type\"", ctx.fileName(),
                 object.name());
        return;
    }
    std::string typeName = spec["type"];
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    if (!type) {
        logError("{}: object '{}': unknown component type '{}'", ctx.fileName(), object.name(),
                 typeName);
        return;
    }
    // Overrides of a template instance set fields on the component it already has.
    Component* component = merge ? type->get(object) : nullptr;
    if (!component) component = type->add(object);
    for (const auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (auto* b = dynamic_cast<Behaviour*>(component); b && value.is_boolean()) {
                b->setEnabled(value.get<bool>());
            }
            continue;
        }
        auto field = type->fields.find(key);
        if (field == type->fields.end()) {
            logError("{}: object '{}': {} has no field '{}'", ctx.fileName(), object.name(),
                     typeName, key);
            continue;
        }
        try {
            field->second(*component, value, ctx);
        } catch (const std::exception& e) {
            logError("{}: object '{}': {}.{}: {}", ctx.fileName(), object.name(), typeName, key,
                     e.what());
        }
    }
}

GameObject* instantiate(std::string_view templatePath, Vec2 position, float rotation,
                        Transform* parent) {
    return SceneLoader::instantiate(Engine::current().scene(), templatePath, position, rotation,
                                    parent);
}

}  // namespace fz
