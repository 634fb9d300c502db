#include "game/ui/characters/DialogCharactor.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstantiate.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/characters/CharactorItemBase.h"
#include "game/ui/characters/CharactorItemPromoteTop.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
// redeal puts a renderer of the promoted figure at the dialog's order + 1 + its own order, so
// figure parts with an own order below 8 stay under this canvas.
constexpr int kTopCanvasLift = 9;
}  // namespace

std::span<const DialogCharactor::Button::Entry> DialogCharactor::buttonHandlers() {
    // Static because the returned span only points at the entries; a local array would be gone
    // when the caller reads them.
    static const std::array<Button::Entry, 2> handlers{{
        {"onCoinClick", &DialogCharactor::onCoinClick},
        {"onRewardVideoComplete", &DialogCharactor::onRewardVideoComplete},
    }};
    return handlers;
}

void DialogCharactor::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                         &DialogCharactor::onPromoteManCoinUnlock);
}

void DialogCharactor::onDestroy() {
    // Takes the same event, object and method as the Subscribe in awake, so the bus does not keep
    // a handler on a destroyed dialog.
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                           &DialogCharactor::onPromoteManCoinUnlock);
}

void DialogCharactor::start() {
    Dialog::start();
    int order0 = sortingOrder();
    ManStyleManager& styles = ManStyleManager::instance();
    auto promoted = styles.getPromoteMan();
    if (promoted) DialogManUnlock::redeal(promoteMan.get(), order0, promoted->manID);
    if (fz::Canvas* top = topCanvas.get()) top->setSortingOrder(order0 + kTopCanvasLift);
    unlockMans = PrefManager::getUnlockedMan();
    bool advertised =
        PrefManager::getManPromoteShowCount() > 0 && ManStyleManager::isHaveManPromote();
    showPromotion(advertised);

    std::vector<std::string> ids = styles.getManOrder();
    reOrderMan(ids);
    auto config = styles.getManConfig();
    fz::GameObject* list = parent.get();
    if (!list) return;
    for (const std::string& id : ids) {
        const auto& entry = config.at(id);
        int kind =
            entry->unlockType == ManConfig::TYPE_PROMOTE ? ManConfig::TYPE_COIN : entry->unlockType;
        if (kind < 0 || static_cast<size_t>(kind) >= itemTemplates.size() ||
            itemTemplates[static_cast<size_t>(kind)].empty()) {
            fz::logError("{}: no item template for kind {} (character {})", gameObject().name(),
                         kind, id);
            continue;
        }
        fz::GameObject* copy =
            fz::instantiateUi(itemTemplates[static_cast<size_t>(kind)].path, list->transform());
        auto* item = copy ? copy->getComponent<CharactorItemBase>() : nullptr;
        if (!item) {
            fz::logError("{}: item template of kind {} has no CharactorItemBase",
                         gameObject().name(), kind);
            continue;
        }
        item->manID = id;
        item->unlockValue = entry->unlockValue;
        copy->setName("Charactor_" + id);  // one name per hero in logs and button lists
        copy->transform().setLocalScale({1.0f, 1.0f});
    }
}

void DialogCharactor::reOrderMan(std::vector<std::string>& manOrder) const {
    std::vector<std::string> owned;
    // The test compares before it decrements, so an empty list ends at once without wrapping the
    // unsigned index. Walking backward also means an erase moves only entries already visited.
    // Example: with A B C D and B, D owned, owned becomes D, B and A C remain; inserting D and
    // then B at the front gives B D A C.
    for (size_t i = manOrder.size(); i-- > 0;) {
        if (std::find(unlockMans.begin(), unlockMans.end(), manOrder[i]) == unlockMans.end()) {
            continue;
        }
        owned.push_back(manOrder[i]);
        manOrder.erase(manOrder.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Walked from the back, each inserted at the front: the owned keep their order.
    for (const std::string& id : owned) manOrder.insert(manOrder.begin(), id);
}

void DialogCharactor::showPromotion(bool shown) {
    fz::setActive(promoteObj, shown);
    fz::RectTransform* rect = panelRect.get();
    if (!rect || compact_ == !shown) return;
    compact_ = !shown;
    // The section goes with its band: the panel closes up around the list (and grows back).
    rect->setSizeDelta(rect->sizeDelta() + fz::Vec2{0.0f, compact_ ? -compactBy : compactBy});
}

void DialogCharactor::onPromoteManCoinUnlock() {
    showPromotion(false);
}

void DialogCharactor::onCoinClick() {
    if (DialogController* dialogs = DialogController::instance.get()) {
        dialogs->ShowDialog(dialogs->GetDialog(DialogType::shop, "click"),
                            DialogShow::OVER_CURRENT);
    }
}

void DialogCharactor::onRewardVideoComplete() {
    if (CharactorItemPromoteTop::grantPromotedMan()) showPromotion(false);
}

namespace {

constexpr const char* kButtonType = "DialogCharactorButton";

const fz::ComponentRegistration<DialogCharactor> registration("DialogCharactor", [](auto& type) {
    Dialog::addFields(type);
    type.field("itemTemplates", &DialogCharactor::itemTemplates)
        .field("parent", &DialogCharactor::parent)
        .field("promoteObj", &DialogCharactor::promoteObj)
        .field("promoteMan", &DialogCharactor::promoteMan)
        .field("topCanvas", &DialogCharactor::topCanvas)
        .field("panelRect", &DialogCharactor::panelRect)
        .field("compactBy", &DialogCharactor::compactBy);
});

const fz::ComponentRegistration<DialogCharactor::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogCharactor::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
