#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace fizzle {

// The base of every scene controller. When its scene is created it makes sure the
// keep-alive object exists (made once, from the DontDestroy template) and sets the
// background music. Subclasses that override awake() call BaseController::awake() first.
class BaseController : public fz::Behaviour {
public:
    // Scene field "DontDestroy": the keep-alive template.
    fz::TemplateRef dontDestroyTemplate;
    // Scene field "enableSound": whether this scene sets the music on creation.
    bool enableSound = true;

    // The keep-alive object once made; null before, or if it was ever destroyed.
    static inline fz::Ref<fz::GameObject> dontDestroyInstance;

    void awake() override;

    // Registers the fields above for a subclass T, whose own registration calls this.
    template <class T>
    static void addFields(fz::ComponentRegistry::Builder<T>& builder) {
        builder
            .custom("DontDestroy",
                    [](T& c, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<fz::TemplateRef>::read(j, c.dontDestroyTemplate, ctx);
                    })
            .custom("enableSound", [](T& c, const nlohmann::json& j, fz::LoadContext& ctx) {
                fz::FieldCodec<bool>::read(j, c.enableSound, ctx);
            });
    }

private:
    void ensureKeepAlive();
    void applyBackgroundMusic();
};

}  // namespace fizzle
