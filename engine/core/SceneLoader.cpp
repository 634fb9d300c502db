#include "engine/core/SceneLoader.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fz {

namespace {

// An empty optional records a template that failed to load, so the file is not tried again for
// each instance. The transparent comparison lets a string_view be looked up without building a
// string.
std::map<std::string, std::optional<nlohmann::json>, std::less<>>& templateCache() {
    static std::map<std::string, std::optional<nlohmann::json>, std::less<>> cache;
    return cache;
}

// The pointer leads into the cache and stays good while other templates are added, since map nodes
// do not move. clearTemplateCache invalidates it, so it must not be called during a build.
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

void logTooDeep(const std::string& fileName, const nlohmann::json& entry) {
    auto name = entry.find("name");
    std::string shown = name == entry.end() ? "GameObject"
                        : name->is_string() ? textExcerpt(name->get_ref<const std::string&>())
                                            : excerpt(*name);
    logError("{}: object '{}' nests too deep (more than {} levels of children and templates)",
             fileName, shown, SceneLoader::kMaxNestingDepth);
}

// A position or scale; one past kMaxSceneMagnitude throws, so the object keeps its own.
Vec2 readPlacement(const nlohmann::json& j, LoadContext& ctx) {
    Vec2 v;
    FieldCodec<Vec2>::read(j, v, ctx);
    if (!(std::abs(v.x) <= kMaxSceneMagnitude && std::abs(v.y) <= kMaxSceneMagnitude)) {
        throw std::out_of_range(
            fmt::format("{} is beyond the {:g} a scene may give", excerpt(j), kMaxSceneMagnitude));
    }
    return v;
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
    Budget budget{fileName};
    const Nesting top{&budget};
    if (auto base = file.find("base"); base != file.end()) buildBase(scene, *base, file, ctx, top);
    for (const auto& entry : file["objects"]) buildObject(scene, entry, nullptr, ctx, top);
    ctx.runFixups();
}

bool SceneLoader::takeObject(const Nesting& nesting) {
    int left = --nesting.budget->objectsLeft;
    if (left >= 0) return true;
    if (left == -1) {
        logError("{}: more than {} objects to build (templates included); the rest is left out",
                 nesting.budget->fileName, kMaxObjects);
    }
    return false;
}

bool SceneLoader::fitsLimits(const nlohmann::json& file, const std::string& fileName) {
    if (!file.is_object()) return true;  // buildScene tells what else is wrong with it
    Budget budget{fileName};
    const Nesting inBase = Nesting{&budget}.inTemplate();
    if (auto base = file.find("base"); base != file.end() && base->is_string()) {
        const nlohmann::json* body = loadTemplate(base->get<std::string>());
        if (body && body->contains("objects") && (*body)["objects"].is_array()) {
            for (const auto& entry : (*body)["objects"]) {
                if (!entryFits(entry, inBase, base->get<std::string>())) return false;
            }
        }
        if (auto overrides = file.find("overrides");
            overrides != file.end() && overrides->is_object()) {
            for (const auto& changes : *overrides) {
                if (!childrenFit(changes, inBase, fileName)) return false;
            }
        }
    }
    auto objects = file.find("objects");
    if (objects == file.end() || !objects->is_array()) return true;
    for (const auto& entry : *objects) {
        if (!entryFits(entry, {&budget}, fileName)) return false;
    }
    return true;
}

// Walks what buildObject and buildInstance would build, and no more.
bool SceneLoader::entryFits(const nlohmann::json& entry, Nesting nesting, const std::string& file) {
    if (!entry.is_object()) return true;
    if (nesting.levels >= kMaxNestingDepth) {
        logTooDeep(file, entry);
        return false;
    }
    auto templatePath = entry.find("template");
    if (templatePath == entry.end())
        return takeObject(nesting) && childrenFit(entry, nesting, file);
    // Past the template limit the build leaves the instance out: nothing more nests there.
    if (nesting.templates >= kMaxTemplateDepth || !templatePath->is_string()) return true;
    const nlohmann::json* body = loadTemplate(templatePath->get<std::string>());
    if (!body) return true;
    const Nesting root = nesting.inTemplate();
    if (!entryFits(*body, root, templatePath->get<std::string>())) return false;
    if (auto overrides = entry.find("overrides");
        overrides != entry.end() && overrides->is_object()) {
        for (const auto& changes : *overrides) {
            if (!childrenFit(changes, root, file)) return false;
        }
    }
    return childrenFit(entry, root, file);
}

bool SceneLoader::childrenFit(const nlohmann::json& entry, Nesting parent,
                              const std::string& file) {
    if (!entry.is_object()) return true;
    auto children = entry.find("children");
    if (children == entry.end() || !children->is_array()) return true;
    for (const auto& child : *children) {
        if (!entryFits(child, parent.child(), file)) return false;
    }
    return true;
}

void SceneLoader::buildBase(Scene& scene, const nlohmann::json& base, const nlohmann::json& file,
                            LoadContext& ctx, Nesting top) {
    std::string path = base.is_string() ? base.get<std::string>() : "";
    const nlohmann::json* body = loadTemplate(path);
    if (!body || !body->contains("objects") || !(*body)["objects"].is_array()) {
        logError("{}: scene base '{}' is missing or has no \"objects\" array", ctx.fileName(),
                 path);
        return;
    }
    if (body->contains("base")) logError("{}: a scene base has no base of its own", path);
    std::vector<GameObject*> roots;
    const Nesting inBase = top.inTemplate();
    for (const auto& entry : (*body)["objects"]) {
        if (GameObject* root = buildObject(scene, entry, nullptr, ctx, inBase)) {
            roots.push_back(root);
        }
    }
    auto overrides = file.find("overrides");
    if (overrides == file.end() || !overrides->is_object()) return;
    for (const auto& [objectPath, changes] : overrides->items()) {
        Transform* target = findBelowRoots(roots, objectPath);
        if (!target) {
            logError("{}: scene base '{}' has no object '{}' to override", ctx.fileName(), path,
                     objectPath);
            continue;
        }
        applyObjectKeys(target->gameObject(), changes, ctx, true);
        buildChildren(scene, changes, *target, ctx, inBase);
    }
}

// The first root with the right name decides the result, even if the rest of the path is not found
// below it. Names are read as they are now, so an override that renames a root changes the path
// later overrides must use.
Transform* SceneLoader::findBelowRoots(const std::vector<GameObject*>& roots,
                                       std::string_view path) {
    size_t slash = path.find('/');
    // Without a slash the length is npos and substr returns the whole path, so "Level" is compared
    // as it stands.
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return &root->transform();
        return root->transform().find(path.substr(slash + 1));
    }
    return nullptr;
}

GameObject* SceneLoader::instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                     float rotation, Transform* parent) {
    nlohmann::json entry = {{"template", std::string(templatePath)}};
    GameObject* object = nullptr;
    {
        Scene::BuildScope scope(scene);
        LoadContext ctx{std::string(templatePath)};
        Budget budget{templatePath};
        object = buildInstance(scene, entry, parent, ctx, {&budget});
        if (object) {
            object->transform().setPosition(position);
            object->transform().setRotation(rotation);
        }
        ctx.runFixups();
    }
    return object;
}

GameObject* SceneLoader::buildObject(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                     LoadContext& ctx, Nesting nesting) {
    if (!entry.is_object()) {
        logError("{}: an object entry is not a JSON object", ctx.fileName());
        return nullptr;
    }
    if (nesting.levels >= kMaxNestingDepth) {
        logTooDeep(ctx.fileName(), entry);
        return nullptr;
    }
    if (entry.contains("template")) return buildInstance(scene, entry, parent, ctx, nesting);
    if (!takeObject(nesting)) return nullptr;
    // A name of the wrong type is logged by applyObjectKeys; the object keeps the default one.
    auto name = entry.find("name");
    GameObject* object = scene.createObject(
        name != entry.end() && name->is_string() ? name->get<std::string>() : "GameObject", parent);
    if (entry.contains("id") && entry["id"].is_string()) ctx.addObject(entry["id"], object);
    applyObjectKeys(*object, entry, ctx, false);
    buildChildren(scene, entry, object->transform(), ctx, nesting);
    return object;
}

GameObject* SceneLoader::buildInstance(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                       LoadContext& ctx, Nesting nesting) {
    std::string path = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
    if (nesting.templates >= kMaxTemplateDepth) {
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
    const Nesting root = nesting.inTemplate();
    GameObject* object = buildObject(scene, *body, parent, inner, root);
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
            buildChildren(scene, childEntry, *target, ctx, root);
        }
    }
    buildChildren(scene, entry, object->transform(), ctx, root);
    return object;
}

void SceneLoader::buildChildren(Scene& scene, const nlohmann::json& entry, Transform& parent,
                                LoadContext& ctx, Nesting nesting) {
    auto children = entry.find("children");
    if (children == entry.end()) return;
    if (!children->is_array()) {
        logError("{}: object '{}': \"children\" is not an array", ctx.fileName(),
                 parent.gameObject().name());
        return;
    }
    for (const auto& child : *children) buildObject(scene, child, &parent, ctx, nesting.child());
}

void SceneLoader::applyObjectKeys(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                  bool merge) {
    // Each key on its own: one of the wrong type is logged and the others still apply.
    auto key = [&](const char* name, auto&& apply) {
        auto it = entry.find(name);
        if (it == entry.end()) return;
        try {
            apply(*it);
        } catch (const std::exception& e) {
            logError("{}: object '{}': {}: {}", ctx.fileName(), object.name(), name,
                     textExcerpt(e.what(), kReasonExcerptBytes));
        }
    };
    Transform& t = object.transform();
    key("name", [&](const nlohmann::json& j) { object.setName(j.get<std::string>()); });
    key("tag", [&](const nlohmann::json& j) { object.setTag(j.get<std::string>()); });
    key("position", [&](const nlohmann::json& j) { t.setLocalPosition(readPlacement(j, ctx)); });
    key("rotation", [&](const nlohmann::json& j) { t.setLocalRotation(readNumber<float>(j)); });
    key("scale", [&](const nlohmann::json& j) { t.setLocalScale(readPlacement(j, ctx)); });
    key("active", [&](const nlohmann::json& j) { object.setActive(j.get<bool>()); });
    key("dontDestroyOnLoad", [&](const nlohmann::json& j) {
        if (j.get<bool>()) object.scene().setDontDestroyOnLoad(object);
    });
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
                     textExcerpt(e.what(), kReasonExcerptBytes));
        }
    }
}

// Shorthand for game code that has no scene at hand: it builds into the scene of the current
// engine.
GameObject* instantiate(std::string_view templatePath, Vec2 position, float rotation,
                        Transform* parent) {
    return SceneLoader::instantiate(Engine::current().scene(), templatePath, position, rotation,
                                    parent);
}

}  // namespace fz
