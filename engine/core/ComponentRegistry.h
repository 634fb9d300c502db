#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace fz {

// One component type as scene files know it: its name, how to add it to an object,
// and how to set each named field from JSON.
struct ComponentType {
    using FieldReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<Component*(const GameObject&)> get;
    std::map<std::string, FieldReader, std::less<>> fields;
};

// The one table through which loading, instantiating and editing see components.
// Each type is added at start-up, by a ComponentRegistration beside its class.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : type_(type) {}
        template <class F>
        Builder& field(const std::string& name, F T::*member) {
            type_.fields[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
            };
            return *this;
        }
        // For fields that need more than a plain read (a setter with side effects).
        Builder& custom(const std::string& name,
                        std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
            type_.fields[name] = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                read(static_cast<T&>(c), j, ctx);
            };
            return *this;
        }

    private:
        ComponentType& type_;
    };

    template <class T>
    Builder<T> add(const std::string& name) {
        ComponentType& type = types_[name];
        type.name = name;
        type.fields.clear();
        type.add = [](GameObject& o) -> Component* { return o.addComponent<T>(); };
        type.get = [](const GameObject& o) -> Component* { return o.getComponent<T>(); };
        return Builder<T>(type);
    }

    const ComponentType* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

private:
    std::map<std::string, ComponentType, std::less<>> types_;
};

// Adds T to the global registry at start-up, so that a component is declared in one place: its
// class, and beside its definitions the name and field table scene files know it by.
//   const fz::ComponentRegistration<TimeLimit> registration("TimeLimit", [](auto& type) {
//       type.field("Time1", &TimeLimit::Time1);
//   });
// Every module is linked whole, so the registration runs even where nothing else of its
// file is used.
template <class T>
struct ComponentRegistration {
    using Describe = void (*)(ComponentRegistry::Builder<T>&);
    explicit ComponentRegistration(const std::string& name, Describe describe = nullptr) {
        auto builder = ComponentRegistry::global().add<T>(name);
        if (describe) describe(builder);
    }
};

}  // namespace fz
