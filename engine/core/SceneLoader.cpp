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
    for (const auto& entry : file["objects"]) buildObject(scene, entry, nullptr, ctx, 0);
    ctx.runFixups();
}

GameObject* SceneLoader::instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                     float rotation, Transform* parent) {
    nlohmann::json entry = {{"template", std::string(templatePath)}};
    GameObject* object = nullptr;
    {
        Scene::BuildScope scope(scene);
        LoadContext ctx{std::string(templatePath)};
        object = buildInstance(scene, entry, parent, ctx, 0);
        if (object) {
            object->transform().setPosition(position);
            object->transform().setRotation(rotation);
        }
        ctx.runFixups();
    }
    return object;
}

GameObject* SceneLoader::buildObject(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                     LoadContext& ctx, int depth) {
    if (!entry.is_object()) {
        logError("{}: an object entry is not a JSON object", ctx.fileName());
        return nullptr;
    }
    if (entry.contains("template")) return buildInstance(scene, entry, parent, ctx, depth);
    GameObject* object = scene.createObject(entry.value("name", std::string("GameObject")), parent);
    if (entry.contains("id") && entry["id"].is_string()) ctx.addObject(entry["id"], object);
    applyObjectKeys(*object, entry, ctx, false);
    if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
        for (const auto& child : *children)
            buildObject(scene, child, &object->transform(), ctx, depth);
    }
    return object;
}

GameObject* SceneLoader::buildInstance(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                       LoadContext& ctx, int depth) {
    std::string path = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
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
    if (entry.contains("id") && entry["id"].is_string()) ctx.addObject(entry["id"], object);
    applyObjectKeys(*object, entry, ctx, true);
    if (auto overrides = entry.find("overrides");
        overrides != entry.end() && overrides->is_object()) {
        for (const auto& [childPath, childEntry] : overrides->items()) {
            Transform* target = object->transform().find(childPath);
            if (!target) {
                logError("{}: template '{}' has no child '{}' to override", ctx.fileName(), path,
                         childPath);
                continue;
            }
            applyObjectKeys(target->gameObject(), childEntry, ctx, true);
        }
    }
    if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
        for (const auto& child : *children) {
            buildObject(scene, child, &object->transform(), ctx, depth + 1);
        }
    }
    return object;
}

void SceneLoader::applyObjectKeys(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                  bool merge) {
    try {
        if (entry.contains("name")) object.setName(entry["name"].get<std::string>());
        if (entry.contains("tag")) object.setTag(entry["tag"].get<std::string>());
        Transform& t = object.transform();
        if (entry.contains("position")) {
            Vec2 p;
            FieldCodec<Vec2>::read(entry["position"], p, ctx);
            t.setLocalPosition(p);
        }
        if (entry.contains("rotation")) t.setLocalRotation(entry["rotation"].get<float>());
        if (entry.contains("scale")) {
            Vec2 s;
            FieldCodec<Vec2>::read(entry["scale"], s, ctx);
            t.setLocalScale(s);
        }
        if (entry.contains("active")) object.setActive(entry["active"].get<bool>());
        if (entry.value("dontDestroyOnLoad", false)) object.scene().setDontDestroyOnLoad(object);
    } catch (const std::exception& e) {
        logError("{}: object '{}': {}", ctx.fileName(), object.name(), e.what());
    }
    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            logError("{}: object '{}': \"components\" is not an array", ctx.fileName(),
                     object.name());
            return;
        }
        for (const auto& component : *components) applyComponent(object, component, ctx, merge);
    }
}

void SceneLoader::applyComponent(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                 bool merge) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        logError("{}: object '{}': a component entry needs a \"type\"", ctx.fileName(),
                 object.name());
        return;
    }
    std::string typeName = entry["type"];
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    if (!type) {
        logError("{}: object '{}': unknown component type '{}'", ctx.fileName(), object.name(),
                 typeName);
        return;
    }
    // Overrides of a template instance set fields on the component it already has.
    Component* component = merge ? type->get(object) : nullptr;
    if (!component) component = type->add(object);
    for (const auto& [key, value] : entry.items()) {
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
