#include "game/ui/characters/CharactorItemBase.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/DeveloperMode.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

void CharactorItemBase::awake() {
    bg = getComponent<fz::Image>();
    MessageManager::instance().Subscribe(MessageManager::Event::MAN_CHANGE, this,
                                         &CharactorItemBase::onManSelected);
}

// Both registrations refer to this item, so they must go before it does. The button is reached
// through its Ref because it may be gone already, and the Ref is empty if start never found one.
void CharactorItemBase::onDestroy() {
    MessageManager::instance().Unsubscribe(MessageManager::Event::MAN_CHANGE, this,
                                           &CharactorItemBase::onManSelected);
    if (fz::Button* button = button_.get()) button->onClick.remove(clickListener_);
}

void CharactorItemBase::start() {
    if (fz::Image* image = manImg.get()) {
        image->setOverrideSprite(
            ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, manID));
    }
    // Draws the first look without waiting for an event.
    onManSelected();
    if (auto* button = getComponent<fz::Button>()) {
        button_ = button;
        clickListener_ = button->onClick.add([this] { onClick(); });
    }
}

bool CharactorItemBase::isOwned() const {
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    return std::find(owned.begin(), owned.end(), manID) != owned.end();
}

void CharactorItemBase::onManSelected() {
    showLook(isOwned(), PrefManager::getManStyle() == manID);
}

void CharactorItemBase::showOwnedLook() {
    showLook(true, false);
}

// Being locked wins over being selected: (false, true) still shows lockedObj and the normal
// background. Exactly one of the three states is on for any input.
void CharactorItemBase::showLook(bool owned, bool selected) {
    fz::setActive(lockedObj, !owned);
    fz::setActive(unlockedObj, owned && !selected);
    fz::setActive(inUseObj, owned && selected);
    if (fz::Image* image = bg.get())
        image->setSprite(!owned ? normal : selected ? inUse : unlocked);
}

void CharactorItemBase::onClick() {
    fz::GameObject* locked = lockedObj.get();
    if (!locked || !locked->activeSelf()) {
        SoundManager::Instance().playSound(SoundManager::Sound::button);
        ManStyleManager::instance().changeManStyle(manID);
        return;
    }
    // A purchase or a second video now could take the place of what a video is about to earn
    // (the promoted hero).
    if (Dialog::waitsForVideo()) return;
    if (DeveloperMode::openEdit) {
        SoundManager::Instance().playSound(SoundManager::Sound::button);
        PrefManager::unlockMan(manID);
        DialogManUnlock::show(manID);
        showOwnedLook();
        return;
    }
    if (!canClickUnlock()) return;
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    if (unlock()) showOwnedLook();
}

}  // namespace fizzle
