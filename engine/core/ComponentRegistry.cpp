/*
 * Finds component types by name, resolves object references once loading has gathered the objects,
 * and reads colours.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/io/Log.h"

namespace fz {

ComponentRegistry& ComponentRegistry::global() {
    // Built on first call, so registrations running during static initialisation find it ready
    // whatever order their files are initialised in.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

GameObject* LoadContext::lookup(std::string_view reference) const {
    // "door/handle/knob" looks up the object "door", then the path "handle/knob" below its
    // transform. Without a slash the whole text is the id.
    size_t slash = reference.find('/');
    auto it = objects_.find(std::string(reference.substr(0, slash)));
    if (it == objects_.end()) return nullptr;
    if (slash == std::string_view::npos) return it->second;
    Transform* t = it->second->transform().find(reference.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void LoadContext::runFixups() {
    // Moved out first, so a fixup that queues another cannot disturb this loop; the new one waits
    // for the next run.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& fixup : fixups) fixup();
}

void reportUnresolved(const LoadContext& ctx, const std::string& reference) {
    logError("{}: reference '{}' names no object of the file (or lacks the component)",
             ctx.fileName(), reference);
}

namespace {

float hexByte(const std::string& text, size_t at) {
    // Two hex digits scale to 0..1: "80" is 128, giving about 0.502.
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

}  // namespace

void FieldCodec<Color>::read(const nlohmann::json& j, Color& field, LoadContext&) {
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        if (text.size() != 7 && text.size() != 9) throw std::invalid_argument("colour " + text);
        if (text[0] != '#') throw std::invalid_argument("colour " + text);
        field = {hexByte(text, 1), hexByte(text, 3), hexByte(text, 5),
                 text.size() == 9 ? hexByte(text, 7) : 1.0f};
        return;
    }
    field = {readNumber<float>(j.at(0)), readNumber<float>(j.at(1)), readNumber<float>(j.at(2)),
             j.size() > 3 ? readNumber<float>(j.at(3)) : 1.0f};
}

}  // namespace fz
