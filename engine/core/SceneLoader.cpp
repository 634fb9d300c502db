/*
 * Builds game objects from JSON scene files and templates. buildScene and instantiate open a build
 * scope and a LoadContext, then recurse through buildObject, buildInstance and buildChildren,
 * while applyObjectKeys and applyComponent write the values. References are resolved by the
 * context's fixups before the scope closes, so lifecycle callbacks see finished trees. Bad input
 * is logged and passed over, and the rest of the file still loads. Parsed templates stay in a
 * cache shared by all loads until it is cleared.
 */
#include "engine/core/SceneLoader.h"

#include <map>
#include <vector>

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
    // Declared before the context and closed after the fixups have run; otherwise awake could see
    // references that are not yet filled in.
    Scene::BuildScope scope(scene);
    LoadContext ctx(fileName);
    // The base shares the file's context, so objects of the scene can refer to ids declared in the
    // base. If both declare the same id, the later one, from the scene, replaces it.
    if (auto base = file.find("base"); base != file.end()) buildBase(scene, *base, file, ctx);
    for (const auto& entry : file["objects"]) buildObject(scene, entry, nullptr, ctx, 0);
    ctx.runFixups();
}

// Builds the objects of another scene file first, then changes them by path. An override
// "Level/Door" finds the object Door below the root Level, merges the given keys into it and
// appends any "children" listed there.
void SceneLoader::buildBase(Scene& scene, const nlohmann::json& base, const nlohmann::json& file,
                            LoadContext& ctx) {
    std::string path = base.is_string() ? base.get<std::string>() : "";
    const nlohmann::json* body = loadTemplate(path);
    if (!body || !body->contains("objects") || !(*body)["objects"].is_array()) {
        logError("{}: scene base '{}' is missing or has no \"objects\" array", ctx.fileName(),
                 path);
        return;
    }
    // Only reported: the objects of this base are still built, but the one it names is not loaded.
    if (body->contains("base")) logError("{}: a scene base has no base of its own", path);
    std::vector<GameObject*> roots;
    for (const auto& entry : (*body)["objects"]) {
        // Entries that could not be built return null and are left out, so the path search below
        // needs no null checks.
        if (GameObject* root = buildObject(scene, entry, nullptr, ctx, 1)) roots.push_back(root);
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
        // Merging makes a listed component change the one the object already has instead of adding
        // a second.
        applyObjectKeys(target->gameObject(), changes, ctx, true);
        buildChildren(scene, changes, *target, ctx, 1);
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

// Wraps the path in a minimal entry so that buildInstance does all the work. Returns null if the
// template cannot be built.
GameObject* SceneLoader::instantiate(Scene& scene, std::string_view templatePath, Vec2 position,
                                     float rotation, Transform* parent) {
    nlohmann::json entry = {{"template", std::string(templatePath)}};
    GameObject* object = nullptr;
    {
        // The inner block closes the scope before the return, so awake and onEnable have run by
        // the time the caller gets the object, unless an outer scope is still open.
        Scene::BuildScope scope(scene);
        LoadContext ctx{std::string(templatePath)};
        object = buildInstance(scene, entry, parent, ctx, 0);
        if (object) {
            // Placed while the scope is still open, so awake already sees the final position and
            // rotation. These replace whatever the template itself set.
            object->transform().setPosition(position);
            object->transform().setRotation(rotation);
        }
        ctx.runFixups();
    }
    return object;
}

// Builds one entry and everything below it. An entry with a "template" key goes to buildInstance,
// which comes back here with the template's body; depth is passed to plain children unchanged, so
// only template nesting counts towards the limit.
GameObject* SceneLoader::buildObject(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                     LoadContext& ctx, int depth) {
    if (!entry.is_object()) {
        logError("{}: an object entry is not a JSON object", ctx.fileName());
        return nullptr;
    }
    if (entry.contains("template")) return buildInstance(scene, entry, parent, ctx, depth);
    // A name of the wrong type is logged by applyObjectKeys; the object keeps the default one.
    auto name = entry.find("name");
    GameObject* object = scene.createObject(
        name != entry.end() && name->is_string() ? name->get<std::string>() : "GameObject", parent);
    if (entry.contains("id") && entry["id"].is_string()) ctx.addObject(entry["id"], object);
    applyObjectKeys(*object, entry, ctx, false);
    buildChildren(scene, entry, object->transform(), ctx, depth);
    return object;
}

// Layers an instance in a fixed order: the template's body, the entry's own keys, the overrides of
// its descendants, and last the extra children. Later layers win, and the overrides can only reach
// descendants that came from the template.
GameObject* SceneLoader::buildInstance(Scene& scene, const nlohmann::json& entry, Transform* parent,
                                       LoadContext& ctx, int depth) {
    std::string path = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
    // An instance in a scene's "objects" starts at depth 0 and its body is built at 1. A template
    // that contains itself is thus built at depths 0 to 15 and refused at 16, which ends the
    // recursion.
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
    // Runs before the entry's keys are applied, so that references set by the instance are not
    // overwritten by the template's own.
    inner.runFixups();
    if (!object) return nullptr;
    // The outer file knows the instance under the id given in its entry, whatever id the
    // template's root has inside.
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
            // Uses the outer context, because the overrides are written in that file and their
            // references name its ids.
            applyObjectKeys(target->gameObject(), childEntry, ctx, true);
            buildChildren(scene, childEntry, *target, ctx, depth + 1);
        }
    }
    buildChildren(scene, entry, object->transform(), ctx, depth + 1);
    return object;
}

void SceneLoader::buildChildren(Scene& scene, const nlohmann::json& entry, Transform& parent,
                                LoadContext& ctx, int depth) {
    auto children = entry.find("children");
    if (children == entry.end()) return;
    if (!children->is_array()) {
        logError("{}: object '{}': \"children\" is not an array", ctx.fileName(),
                 parent.gameObject().name());
        return;
    }
    for (const auto& child : *children) buildObject(scene, child, &parent, ctx, depth);
}

// Applies the keys in the order coded here, whatever their order in the file. The name comes
// first, so later log messages carry the new one.
void SceneLoader::applyObjectKeys(GameObject& object, const nlohmann::json& entry, LoadContext& ctx,
                                  bool merge) {
    // Each key on its own: one of the wrong type is logged and the others still apply.
    auto key = [&](const char* name, auto&& apply) {
        auto it = entry.find(name);
        if (it == entry.end()) return;
        try {
            apply(*it);
        } catch (const std::exception& e) {
            logError("{}: object '{}': {}: {}", ctx.fileName(), object.name(), name, e.what());
        }
    };
    Transform& t = object.transform();
    key("name", [&](const nlohmann::json& j) { object.setName(j.get<std::string>()); });
    key("tag", [&](const nlohmann::json& j) { object.setTag(j.get<std::string>()); });
    key("position", [&](const nlohmann::json& j) {
        // Read into a temporary, so a value that throws leaves the old position untouched.
        Vec2 p;
        FieldCodec<Vec2>::read(j, p, ctx);
        t.setLocalPosition(p);
    });
    key("rotation", [&](const nlohmann::json& j) { t.setLocalRotation(readNumber<float>(j)); });
    key("scale", [&](const nlohmann::json& j) {
        Vec2 s;
        FieldCodec<Vec2>::read(j, s, ctx);
        t.setLocalScale(s);
    });
    key("active", [&](const nlohmann::json& j) { object.setActive(j.get<bool>()); });
    key("dontDestroyOnLoad", [&](const nlohmann::json& j) {
        // Only true has an effect; an override with false does not take the mark back.
        if (j.get<bool>()) object.scene().setDontDestroyOnLoad(object);
    });
    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            logError("{}: object '{}': \"components\" is not an array", ctx.fileName(),
                     object.name());
            return;
        }
        // In a build scope the behaviours added here stay pending, so their fields are set before
        // awake runs.
        for (const auto& component : *components) applyComponent(object, component, ctx, merge);
    }
}

// Without merging, each entry adds a component, so two entries of one type give two. When merging,
// the entry changes the existing component, and one is added only if the object has none of that
// type.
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
        // Handled apart from the registered fields because it goes through setEnabled; for
        // components that are not behaviours, or values that are not booleans, it does nothing.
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
            // A value that throws costs only its own field; the loop goes on with the next key.
            field->second(*component, value, ctx);
        } catch (const std::exception& e) {
            logError("{}: object '{}': {}.{}: {}", ctx.fileName(), object.name(), typeName, key,
                     e.what());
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
