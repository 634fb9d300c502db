#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace fizzle {

// One character in the gallery: its thumbnail and one of three looks (locked, owned, in
// use). Tapping an owned one selects it; a locked one is unlocked where its kind allows
// (canClickUnlock / unlock of the subclass).
class CharactorItemBase : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Image> manImg;
    fz::Ref<fz::GameObject> lockedObj;
    fz::Ref<fz::GameObject> unlockedObj;
    fz::Ref<fz::GameObject> inUseObj;
    std::shared_ptr<const fz::Sprite> normal;    // background while locked
    std::shared_ptr<const fz::Sprite> unlocked;  // owned
    std::shared_ptr<const fz::Sprite> inUse;     // selected

    // Set by the gallery right after the item is made.
    std::string manID;
    int32_t unlockValue = 0;

    fz::Ref<fz::Image> bg;  // this object's image, taken on creation

    void awake() override;
    void start() override;
    void onDestroy() override;

    // MAN_CHANGE: the look follows the owned list and the selection.
    void onManSelected();
    // The item's button.
    void onClick();

    // Unlocks the character where this kind can; true when it now is owned.
    virtual bool unlock() { return false; }
    // Whether a tap on the locked item tries to unlock it (and plays the button sound).
    virtual bool canClickUnlock() = 0;

    bool isOwned() const;

    template <class T>
    static void addFields(fz::ComponentRegistry::Builder<T>& builder) {
        baseField(builder, "manImg", &CharactorItemBase::manImg);
        baseField(builder, "lockedObj", &CharactorItemBase::lockedObj);
        baseField(builder, "unlockedObj", &CharactorItemBase::unlockedObj);
        baseField(builder, "inUseObj", &CharactorItemBase::inUseObj);
        baseField(builder, "normal", &CharactorItemBase::normal);
        baseField(builder, "unlocked", &CharactorItemBase::unlocked);
        baseField(builder, "inUse", &CharactorItemBase::inUse);
    }

protected:
    // Owned, not in use: after an unlock made by a tap.
    void showOwnedLook();

private:
    // A field of this base class, registered for the subclass T.
    template <class T, class F>
    static void baseField(fz::ComponentRegistry::Builder<T>& builder, const char* name,
                          F CharactorItemBase::*member) {
        builder.custom(name, [member](T& item, const nlohmann::json& j, fz::LoadContext& ctx) {
            fz::FieldCodec<F>::read(j, item.*member, ctx);
        });
    }

    void showLook(bool owned, bool selected);

    fz::Ref<fz::Button> button_;
    fz::Event<>::Id clickListener_ = 0;
};

}  // namespace fizzle
