#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace fz

namespace fizzle {

// The character gallery (kind charactor): every character of the catalog as an item, owned
// ones first, and on top, while the promotion is advertised, the promoted character's panel.
class DialogCharactor : public Dialog {
public:
    // Template settings.
    // Item template per unlock kind 0..4 (the promoted kind uses the coin template, 0).
    std::vector<fz::TemplateRef> itemTemplates;
    fz::Ref<fz::GameObject> parent;      // the list that receives the items
    fz::Ref<fz::GameObject> promoteObj;  // the promotion section; hidden unless advertised
    fz::Ref<fz::GameObject> promoteMan;  // figure dressed as the promoted character
    fz::Ref<fz::Canvas> topCanvas;       // over the list: the dialog's order + 9
    // Without the promotion section the panel is this much shorter (px), so no empty band
    // stays where the section would be.
    fz::Ref<fz::RectTransform> panelRect;
    float compactBy = 0.0f;

    std::vector<std::string> unlockMans;  // owned characters, read once on start

    using Button = ActionButton<DialogCharactor>;
    static std::span<const Button::Entry> buttonHandlers();  // onCoinClick, onRewardVideoComplete

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Owned characters first; both groups keep their order.
    void reOrderMan(std::vector<std::string>& manOrder) const;
    // Shows or hides the promotion section; without it the panel is compactBy shorter.
    void showPromotion(bool shown);
    // MAN_PROMOTE_COIN_UNLOCK: the promoted character is owned now.
    void onPromoteManCoinUnlock();
    void onCoinClick();
    // A watched video grants the promoted character (bound in a layout, if any).
    void onRewardVideoComplete();

private:
    bool compact_ = false;  // the panel is compactBy shorter
};

}  // namespace fizzle
