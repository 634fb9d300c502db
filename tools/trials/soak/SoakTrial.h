#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/trials/soak/SoakCounts.h"

namespace fz {
class Button;
class Engine;
class Renderer2D;
}  // namespace fz

namespace fizzle::trials {

// A level of the catalog: its scene and where the catalog keeps it.
struct SoakLevel {
    std::string scene;
    int section = 0;
    int level = 0;
};

// Every level of the catalog, in catalog order.
std::vector<SoakLevel> catalogLevels();
// The catalog levels whose scene is named; a name the catalog lacks is left out.
std::vector<SoakLevel> catalogLevels(const std::vector<std::string>& scenes);

// What one round did, and what the game held at its end.
struct SoakRound {
    int played = 0;
    int won = 0;
    std::vector<std::string> faults;  // one line each: what went wrong, where
    int errorsLogged = 0;             // lines the game logged at its error level
    int popupsClosed = 0;             // dialogs the game put up unasked (news, rewards), closed
    int houseAdsClosed = 0;           // house ads shown for an unfilled interstitial, closed
    SoakCounts counts;
    long residentBytes = 0;
};

// Plays levels by their hints in the running game as a player moves between them: into the
// level, pause and resume, retry, the hint's replay to its win, then out by one of three
// routes (home and the settings, the level list and back, retry and home from the pause
// dialog). A round ends on the home screen, where the counts are taken.
class SoakTrial {
public:
    // Textures are counted on `renderer`, which draws one frame at each screen the trial
    // reaches; null: nothing drawn, no textures counted.
    SoakTrial(fz::Engine& engine, fz::Renderer2D* renderer);

    // From wherever the game is (the first call: any scene, typically none yet).
    SoakRound playRound(const std::vector<SoakLevel>& levels);
    // The game's log goes to stderr as usual instead of being read for errors (to look into
    // a fault); errors are then not counted.
    void showLog(bool shown) { logShown_ = shown; }

    // Frames of 1/60 s a screen change, a dialog or a hint's replay may take, at most.
    static constexpr int kSceneFrameCap = 60 * 10;
    static constexpr int kPlayFrameCap = 60 * 180;

private:
    void playLevel(const SoakLevel& level, int route, SoakRound& round);
    bool goTo(const std::string& scene, SoakRound& round);
    bool arrive(const std::string& scene, SoakRound& round);
    bool reloadBy(const std::function<void()>& action, const std::string& scene, SoakRound& round);
    bool click(const std::string& name, SoakRound& round);
    bool openAndClose(const std::string& opener, int dialogType, const std::string& closer,
                      SoakRound& round);
    void dismissPopups();
    void closeTopDialog();
    bool stepUntil(const std::function<bool()>& done, int frameCap);
    void closeHouseAd();
    void steps(int frames);
    void draw();
    void settleTextures();
    std::vector<fz::Button*> reachableButtons() const;
    fz::Button* findButton(const std::string& name) const;
    std::string buttonNames() const;
    void fault(SoakRound& round, const std::string& what) const;

    fz::Engine& engine_;
    fz::Renderer2D* renderer_;
    long sceneLoads_ = 0;  // scenes loaded since the trial began
    int loadedListener_ = 0;
    bool logShown_ = false;
    int houseAdsClosed_ = 0;
    int popupsClosed_ = 0;
};

}  // namespace fizzle::trials
