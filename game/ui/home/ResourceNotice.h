#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace fz {
class Scene;
class SceneManager;
}  // namespace fz

namespace fizzle {

class Dialog;

// Tells the player that a resource the game cannot do without is missing or damaged: a scene
// that does not load, a level catalog with no level in it, or the saved progress (see
// ProgressNotice). The message opens on the screen
// the player is on (the cover opens on it again when a scene failed); with no screen yet (the
// first scene failed) the home screen loads and shows it. A catalog level that loads without
// the parts play needs (its skeleton, hero or HUD were damaged) counts as failed too, and gives
// way to the home screen. It reuses the notice dialog's template with texts of its own.
class ResourceNotice {
public:
    static constexpr std::string_view kTitleKey = "resource_damaged_title";
    static constexpr std::string_view kSceneKey = "game_data_damaged_des";
    static constexpr std::string_view kCatalogKey = "level_list_damaged_des";
    static constexpr const char* kFallbackScene = "Home";

    // Whether a level scene holds what play needs; wired by the program, since the play
    // behaviours are out of this module's reach. Unset, every level counts as whole.
    static inline std::function<bool(const fz::Scene&)> levelIsWhole;

    // Listens for scenes that fail to load, or load without their parts. Once per manager.
    static void watch(fz::SceneManager& scenes);
    static void onSceneLoadFailed(fz::SceneManager& scenes, const std::string& scene);
    static void onSceneLoaded(fz::SceneManager& scenes, fz::Scene& scene, const std::string& name);

    // A message: its title's and its text's keys, and the value the text's "{0}" shows.
    struct Message {
        std::string titleKey{kTitleKey};
        std::string textKey;
        std::string value;
    };

    // Asks for the message with this text key: shown now if the scene has its dialogs, else
    // on the next home screen (the last one asked for, when several wait).
    static void raise(std::string_view messageKey, std::string_view titleKey = kTitleKey);
    static void raise(Message message);
    // The home screen shows what is waiting, and tells of an empty catalog. True when a
    // message opened.
    static bool showOnHome();

    // A message is on screen now.
    static bool isShowing();
    // The text key of the last message shown in this run ("" for none): for the run report.
    static const std::string& lastShown() { return lastShown_; }
    static void reset();

private:
    static bool show(const Message& message);

    static inline std::optional<Message> pending_;
    static inline fz::Ref<Dialog> shown_;
    static inline std::string lastShown_;
};

}  // namespace fizzle
