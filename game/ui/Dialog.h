#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/ui/DialogType.h"

namespace fz {
class Canvas;
class GameObject;
}  // namespace fz

namespace fizzle {

// A pop-up: a behaviour on an object that carries its own canvas and an animator with the
// default state "Idle" and the triggers "show" and "hide". Made from its kind's template by
// DialogController::GetDialog and shown through DialogController::ShowDialog. From its first
// show to its close it holds the game's time scale at 0, so its animator and tweens must run
// in unscaled time.
//
// Subclasses that override awake() or start() call the base first; one that overrides
// update() calls the base too, which handles the back key.
class Dialog : public fz::Behaviour {
public:
    // Wired at start-up by the modules above this one: a rewarded video is on screen, or its
    // result is still to come. Unset, none ever is.
    static inline std::function<bool()> isRewardedVideoPending;
    // While a rewarded video's result is due, the dialogs' buttons and the back key do nothing:
    // a plain choice taken then would close or pay the dialog before the reward it waits for.
    static bool waitsForVideo();

    // Template settings.
    fz::Ref<fz::Animator> anim;   // the animator of this object when left empty
    std::string hidingAnimation;  // the animator state of the hide clip; empty: no hide clip
    bool closeOnBack = true;
    // What hides while another dialog is over this one, so that one title ribbon and one close
    // button show. Left empty: the animated panel's children named "Ribbon" and "Close".
    std::vector<fz::Ref<fz::GameObject>> header;

    // Raised by Close with this dialog; the controller attaches itself when it pushes it.
    fz::Event<Dialog&> onDialogClosed;
    // Raised by DoClose, once the dialog is deactivated after its hide clip.
    fz::Event<> onDialogCompleteClosed;

    DialogType dialogType = DialogType::shop;  // written by GetDialog
    std::string from;                          // who opened it; written by GetDialog

    bool showedAnim = false;    // the "show" trigger was set once
    float TimeScalePre = 1.0f;  // the time scale the first Show found
    bool showCalled = false;    // Show has run once

    void awake() override;
    void start() override;
    void update() override;

    // Activates the dialog, triggers its show animation once, and on the first call plays
    // the pop-up sound (most kinds) and stands game time still.
    virtual void Show();
    // The back key went down while a dialog of this kind is on top; the base closes.
    virtual void OnBackPressed();
    // Gives back the time scale, plays the hide clip (or deactivates at once) and tells the
    // controller. A second Close before the dialog is shown again does nothing.
    virtual void Close();
    // Deactivates the dialog and raises onDialogCompleteClosed.
    virtual void DoClose();
    // Runs once the dialog has finished closing; the base detaches itself.
    virtual void OnDialogCompleteClosed();

    // Deactivates the dialog, which stays on the controller's stack (STACK).
    void Hide();
    // Another dialog is over this one (true) or no longer is: the header hides, or shows again
    // as it was.
    void setCovered(bool covered);
    bool isCovered() const { return covered_; }
    // The animator rests in "Idle": no show or hide clip is playing.
    bool IsIdle() const;
    // Close ran and Show has not run since.
    bool isClosed() const { return closed_; }
    // Shown and done with its show animation: what it shows stays until the player acts.
    // Dialogs that reveal more after their animation wait for that too.
    virtual bool isSettled() const;

    // The canvas the dialog draws on: on its own object, else the first one below it.
    fz::Canvas* canvas() const;
    int sortingOrder() const;
    void setSortingOrder(int order);

    // Registers the template settings above for a subclass T, whose own registration
    // calls this.
    template <class T>
    static void addFields(fz::ComponentRegistry::Builder<T>& builder) {
        builder
            .custom("anim",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<fz::Ref<fz::Animator>>::read(j, d.anim, ctx);
                    })
            .custom("hidingAnimation",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<std::string>::read(j, d.hidingAnimation, ctx);
                    })
            .custom("closeOnBack",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<bool>::read(j, d.closeOnBack, ctx);
                    })
            .custom("header", [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                fz::FieldCodec<std::vector<fz::Ref<fz::GameObject>>>::read(j, d.header, ctx);
            });
    }

private:
    std::vector<fz::GameObject*> headerParts() const;
    bool playsPopupSound() const;
    bool canPlayHideClip() const;
    void startHideClip();

    fz::Event<>::Id selfCompleteListener_ = 0;
    bool closed_ = false;
    bool covered_ = false;
    std::vector<fz::Ref<fz::GameObject>> hiddenHeader_;  // what setCovered(true) hid
};

}  // namespace fizzle
